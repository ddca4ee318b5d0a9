/*
 * Renders one tool parameter as a JSON Schema property, described by its Chinese text. The `enum`
 * and `default` keys appear only when the parameter has them.
 */
#include "tools/tool_parameter.h"

Json toSchemaProperty(const ToolParameter &parameter)
{
    Json property = {{"type", json::toStd(parameter.type)}, {"description", json::toStd(parameter.descriptionZh)}};
    if (parameter.enumValues) {
        Json values = Json::array();
        for (const QString &value : *parameter.enumValues)
            values.push_back(json::toStd(value));
        property["enum"] = values;
    }
    if (parameter.defaultValue)
        property["default"] = json::toStd(*parameter.defaultValue);
    return property;
}
