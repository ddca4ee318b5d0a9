#include "assistant/tool_execution_step.h"

#include "assistant/tool_dispatcher.h"

namespace {

QString timestampText(const QDateTime &timestamp)
{
    return timestamp.toString(Qt::ISODateWithMs);
}

}  // namespace

ToolExecutionStep ToolExecutionStep::fromCall(const ToolCallOutcome &call, const QDateTime &timestamp)
{
    return {call.name, call.arguments, call.result.success, call.result.data, call.result.error, timestamp,
            call.category};
}

Json ToolExecutionStep::toJson() const
{
    return {
        {"tool", json::toStd(tool)},
        {"parameters", parameters},
        {"success", success},
        {"data", data.value_or(Json())},
        {"error", error ? Json(json::toStd(*error)) : Json()},
        {"timestamp", json::toStd(timestampText(timestamp))},
        {"tool_category", json::toStd(toolCategory)},
    };
}

QString ToolExecutionStep::toString() const
{
    return QStringLiteral("ToolExecutionStep(tool: ") + tool + QStringLiteral(", parameters: ") +
           json::textForm(parameters) + QStringLiteral(", success: ") +
           (success ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(", data: ") +
           json::textForm(data.value_or(Json())) + QStringLiteral(", error: ") +
           error.value_or(QStringLiteral("null")) + QStringLiteral(", timestamp: ") + timestampText(timestamp) +
           QStringLiteral(", toolCategory: ") + toolCategory + QLatin1Char(')');
}
