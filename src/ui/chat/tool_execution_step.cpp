/*
 * Converts a tool step to and from JSON and writes it as one line of text. fromJson() checks key
 * after key and throws at the first mismatch, so a caller never receives a half-filled step. Keys
 * it does not know are ignored and therefore not written back by toJson().
 */
#include "ui/chat/tool_execution_step.h"

namespace {

// Being [[noreturn]], it lets callers use the iterator right after their check without an else
// branch.
[[noreturn]] void refuse(const char *key, const char *expected)
{
    throw ToolStepFormatError(std::string("tool step key '") + key + "' is not " + expected);
}

QString requiredText(const Json &map, const char *key)
{
    const auto it = map.find(key);
    // Missing, null and wrongly typed values all fail alike; an empty text passes.
    if (it == map.end() || !it->is_string())
        refuse(key, "a text");
    return json::toQString(it->get<std::string>());
}

std::optional<QString> optionalText(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        refuse(key, "a text or null");
    return json::toQString(it->get<std::string>());
}

Json textOrNull(const std::optional<QString> &text)
{
    // An unset text is written as null, so the key stays present, and optionalText() reads it back
    // as unset.
    return text ? Json(json::toStd(*text)) : Json(nullptr);
}

}  // namespace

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
    // A missing "data" key becomes null, so after reading it cannot be told from an explicit null.
    step.data = map.value("data", Json());
    step.error = optionalText(map, "error");
    step.timestamp = requiredText(map, "timestamp");
    step.toolCategory = optionalText(map, "tool_category");
    return step;
}

Json ToolExecutionStep::toJson() const
{
    // Json turns this list into a map because each element is a pair that starts with a string.
    return Json{
        {"tool", json::toStd(tool)},
        {"parameters", parameters},
        {"success", success},
        {"data", data},
        {"error", textOrNull(error)},
        {"timestamp", json::toStd(timestamp)},
        {"tool_category", textOrNull(toolCategory)},
    };
}

QString textForm(const ToolExecutionStep &step)
{
    const auto shown = [](const std::optional<QString> &text) { return text.value_or(QStringLiteral("null")); };
    return QStringLiteral("ToolExecutionStep(tool: ") + step.tool + QStringLiteral(", parameters: ")
        + json::textForm(step.parameters) + QStringLiteral(", success: ")
        + (step.success ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(", data: ")
        + json::textForm(step.data) + QStringLiteral(", error: ") + shown(step.error)
        + QStringLiteral(", timestamp: ") + step.timestamp + QStringLiteral(", toolCategory: ")
        + shown(step.toolCategory) + QLatin1Char(')');
}
