#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

struct ToolCallOutcome;

// One executed tool call as the turn records it.
struct ToolExecutionStep
{
    QString tool;
    Json parameters;
    bool success = false;
    std::optional<Json> data;
    std::optional<QString> error;
    QDateTime timestamp;
    QString toolCategory;

    static ToolExecutionStep fromCall(const ToolCallOutcome &call, const QDateTime &timestamp);

    // "tool", "parameters", "success", "data", "error", "timestamp" (ISO
    // 8601), "tool_category"; absent data and error are null.
    Json toJson() const;
    QString toString() const;
};
