/*
 * Turns an executed tool call into a flat record, and that record into JSON and back. Reading is
 * strict: a required key that is missing or a typed key of the wrong kind throws, so no partly
 * filled step is returned. Optional fields are written as null when absent and read back as
 * absent.
 */
#include "assistant/tool_execution_step.h"

#include "assistant/tool_dispatcher.h"

namespace {

// Never returns, so callers may use the iterator straight after their check. For a required key,
// missing and mistyped give the same message, such as "tool step key 'success' is not a truth
// value".
[[noreturn]] void refuse(const char *key, const char *expected)
{
    throw ToolStepFormatError(std::string("tool step key '") + key + "' is not " + expected);
}

QString requiredText(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || !it->is_string())
        refuse(key, "a text");
    return json::toQString(it->get<std::string>());
}

// A missing key and a null both give nullopt, while an empty text is kept as a text.
std::optional<QString> optionalText(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        refuse(key, "a text or null");
    return json::toQString(it->get<std::string>());
}

}  // namespace

ToolExecutionStep ToolExecutionStep::fromCall(const ToolCallOutcome &call, const QDateTime &timestamp)
{
    // Initialised by position: the values must stay in the order in which the struct declares its
    // fields.
    return {call.name,
            call.arguments,
            call.result.success,
            call.result.data,
            call.result.error,
            timestamp.toString(Qt::ISODateWithMs),
            call.category.isEmpty() ? std::nullopt : std::optional<QString>(call.category)};
}

ToolExecutionStep ToolExecutionStep::fromJson(const Json &map)
{
    if (!map.is_object())
        throw ToolStepFormatError("tool step is not a map");
    ToolExecutionStep step;
    step.tool = requiredText(map, "tool");
    const auto parameters = map.find("parameters");
    if (parameters == map.end() || !parameters->is_object())
        refuse("parameters", "a map");
    step.parameters = *parameters;
    const auto success = map.find("success");
    if (success == map.end() || !success->is_boolean())
        refuse("success", "a truth value");
    step.success = success->get<bool>();
    // Data may be of any JSON type, so there is no type to refuse here; a null leaves the optional
    // empty.
    if (const auto data = map.find("data"); data != map.end() && !data->is_null())
        step.data = *data;
    step.error = optionalText(map, "error");
    step.timestamp = requiredText(map, "timestamp");
    step.toolCategory = optionalText(map, "tool_category");
    return step;
}

Json ToolExecutionStep::toJson() const
{
    // A default Json is null, so absent data still gets its key.
    return {
        {"tool", json::toStd(tool)},
        {"parameters", parameters},
        {"success", success},
        {"data", data.value_or(Json())},
        {"error", json::orNull(error)},
        {"timestamp", json::toStd(timestamp)},
        {"tool_category", json::orNull(toolCategory)},
    };
}

QString ToolExecutionStep::toString() const
{
    return QStringLiteral("ToolExecutionStep(tool: ") + tool + QStringLiteral(", parameters: ") +
           json::textForm(parameters) + QStringLiteral(", success: ") +
           (success ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(", data: ") +
           json::textForm(data.value_or(Json())) + QStringLiteral(", error: ") +
           error.value_or(QStringLiteral("null")) + QStringLiteral(", timestamp: ") + timestamp +
           QStringLiteral(", toolCategory: ") + toolCategory.value_or(QStringLiteral("null")) + QLatin1Char(')');
}
