#pragma once

#include "core/json.h"

#include <QString>

#include <optional>
#include <stdexcept>

// One executed tool call of a turn, as stored under "tool_steps" of a reply.
struct ToolExecutionStep
{
    QString tool;
    Json parameters = Json::object();  // a map from text to any value
    bool success = false;
    Json data;  // any value, may be null
    std::optional<QString> error;
    QString timestamp;  // ISO 8601 date-time text
    std::optional<QString> toolCategory;

    bool operator==(const ToolExecutionStep &) const = default;

    // Throws ToolStepFormatError when a required key is missing or a key has
    // the wrong type.
    static ToolExecutionStep fromJson(const Json &map);
    // The seven keys tool, parameters, success, data, error, timestamp,
    // tool_category, in that order.
    Json toJson() const;
};

class ToolStepFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// "ToolExecutionStep(tool: …, parameters: …, success: …, data: …, error: …,
// timestamp: …, toolCategory: …)".
QString textForm(const ToolExecutionStep &step);
