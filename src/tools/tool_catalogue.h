#pragma once

#include "core/json.h"
#include "tools/tool_parameter.h"

#include <QString>

#include <optional>
#include <vector>

struct ToolSpec
{
    QString name;
    QString description;
    ParameterSpec parameters;
};

// Every tool the model may be offered, in catalogue order. Built once.
const std::vector<ToolSpec> &toolCatalogue();
// The tool of that name; a tool outside the catalogue is a programming error.
const ToolSpec &toolSpec(const QString &name);

// {"type": "function", "function": {name, description, parameters}}.
Json functionDefinition(const ToolSpec &tool);

// The chart system a tool belongs to ("bazi", "qizheng", …); none for the
// tools that are always offered (place lookup, time conversion).
std::optional<QString> toolSystem(const QString &toolName);
