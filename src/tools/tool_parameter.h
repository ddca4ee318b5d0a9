#pragma once

#include "core/json.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// One parameter of a tool as the model is told about it.
struct ToolParameter
{
    QString type;  // "string", "integer", "number", "boolean" or "array"
    QString descriptionZh;
    std::optional<QString> descriptionEn;
    bool required = false;
    std::optional<QString> defaultValue;
    std::optional<QStringList> enumValues;
};

// A tool's parameters in catalogue order.
using ParameterSpec = std::vector<std::pair<QString, ToolParameter>>;

// The JSON-schema property of a parameter: "type", "description", then
// "enum" and "default" when present.
Json toSchemaProperty(const ToolParameter &parameter);
