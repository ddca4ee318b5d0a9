/*
 * Pairs each outcome with its own optional: ok fills the data and leaves the error unset, failure
 * does the reverse, so JSON made from either holds one of the two keys.
 */
#include "tools/tool_result.h"

ToolResult ToolResult::ok(Json data, const QString &toolName)
{
    return ToolResult{true, std::move(data), std::nullopt, toolName};
}

ToolResult ToolResult::failure(const QString &error, const QString &toolName)
{
    return ToolResult{false, std::nullopt, error, toolName};
}

Json ToolResult::toJson() const
{
    Json out = {{"success", success}};
    if (data)
        out["data"] = *data;
    if (error)
        out["error"] = json::toStd(*error);
    if (toolName)
        out["tool"] = json::toStd(*toolName);
    return out;
}
