#pragma once

#include "assistant/completion_result.h"
#include "core/json.h"
#include "tools/tool_result.h"

#include <QObject>
#include <QString>

#include <functional>

class Clock;
class ToolRegistry;

// One dispatched tool call.
struct ToolCallOutcome
{
    QString category;  // empty for an unknown tool
    QString name;
    Json arguments;  // as the tool received them
    ToolResult result;
    QString callId;
};

// The identifier of a call: its own, or "call_<name>_<ms since epoch>" when
// the model gave none.
QString toolCallId(const ToolCallRequest &call, const Clock &clock);

// Runs the model's tool calls on the registered tools.
class ToolDispatcher
{
public:
    // Completes a tool's arguments from the user's stored preferences.
    using ApplyPreferences = std::function<Json(const QString &toolName, Json arguments)>;

    ToolDispatcher(const ToolRegistry &registry, const Clock &clock, ApplyPreferences applyPreferences);

    // Arguments that are not a JSON object reach the tool as an empty one.
    // `done` runs only while `context` lives.
    void dispatch(const ToolCallRequest &call, QObject *context, std::function<void(ToolCallOutcome)> done) const;

private:
    const ToolRegistry &registry_;
    const Clock &clock_;
    ApplyPreferences applyPreferences_;
};
