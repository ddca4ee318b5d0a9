/*
 * Builds the success and failure results of the time conversions, both under one tool name so that
 * callers need not pass it.
 */
#pragma once

#include "tools/tool_result.h"

// Results of the time-conversion tool "time_convert".
inline const QString kTimeConvertTool = QStringLiteral("time_convert");

inline ToolResult timeConvertOk(Json data)
{
    return ToolResult::ok(std::move(data), kTimeConvertTool);
}

inline ToolResult timeConvertFailure(const QString &error)
{
    return ToolResult::failure(error, kTimeConvertTool);
}
