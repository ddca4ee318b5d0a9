/*
 * Carries one tool call from the model through to one outcome: the arguments are parsed, completed
 * from the preferences and given to the tool that the registry finds. An unknown name ends in a
 * failure result through the same callback, before dispatch returns.
 */
#include "assistant/tool_dispatcher.h"

#include "assistant/tool_registry.h"
#include "core/clock.h"

QString toolCallId(const ToolCallRequest &call, const Clock &clock)
{
    if (!call.id.isEmpty())
        return call.id;
    return QStringLiteral("call_") + call.name + QLatin1Char('_') + QString::number(clock.now().toMSecsSinceEpoch());
}

ToolDispatcher::ToolDispatcher(const ToolRegistry &registry, const Clock &clock, ApplyPreferences applyPreferences)
    : registry_(registry), clock_(clock), applyPreferences_(std::move(applyPreferences))
{
}

void ToolDispatcher::dispatch(const ToolCallRequest &call, QObject *context,
                              std::function<void(ToolCallOutcome)> done) const
{
    ToolCallOutcome outcome{QString(), call.name, Json::object(), ToolResult(), toolCallId(call, clock_)};
    if (const std::optional<Json> parsed = json::parse(call.arguments.toUtf8()); parsed && parsed->is_object())
        outcome.arguments = *parsed;
    // Runs ahead of the lookup, so even an unknown tool's outcome holds the completed arguments.
    outcome.arguments = applyPreferences_(call.name, std::move(outcome.arguments));

    Tool *tool = registry_.toolByName(call.name);
    if (!tool) {
        outcome.result =
            ToolResult::failure(QStringLiteral("错误：未知工具 \"") + call.name + QLatin1Char('"'), call.name);
        return done(std::move(outcome));
    }
    outcome.category = toolCategory(call.name);
    // The callback keeps its own copy of the outcome, so it does not depend on dispatch's locals;
    // `mutable` lets it move that copy out.
    tool->execute(outcome.arguments, context, [outcome, done = std::move(done)](ToolResult result) mutable {
        outcome.result = std::move(result);
        done(std::move(outcome));
    });
}
