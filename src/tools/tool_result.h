#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

// What one tool call gives back: a data map on success, a text for the model
// on failure, and the name of the tool that produced it.
struct ToolResult
{
    bool success = false;
    std::optional<Json> data;
    std::optional<QString> error;
    std::optional<QString> toolName;

    static ToolResult ok(Json data, const QString &toolName);
    static ToolResult failure(const QString &error, const QString &toolName);

    // {"success", "data", "error", "tool"}; the last three only when set.
    Json toJson() const;
};
