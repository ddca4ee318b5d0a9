#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <stdexcept>

struct ToolCallOutcome;

// One executed tool call as the turn records it.
struct ToolExecutionStep
{
    QString tool;
    Json parameters;
    bool success = false;
    std::optional<Json> data;
    std::optional<QString> error;
    // ISO 8601 as recorded; a stored text that does not parse is kept as it is.
    QString timestamp;
    std::optional<QString> toolCategory;

    // An empty category (a tool outside the registry) is absent.
    static ToolExecutionStep fromCall(const ToolCallOutcome &call, const QDateTime &timestamp);
    // A stored step. Throws ToolStepFormatError when "tool", "parameters",
    // "success" or "timestamp" is missing or any key has the wrong type; null
    // data, error and category read as absent.
    static ToolExecutionStep fromJson(const Json &map);

    // "tool", "parameters", "success", "data", "error", "timestamp" (ISO
    // 8601), "tool_category"; absent data, error and category are null.
    Json toJson() const;
    QString toString() const;
};

class ToolStepFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
