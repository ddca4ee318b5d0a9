// The user preferences the engine learns from tool calls and hands back to
// the tools.
#include "assistant/agent_service.h"

#include "assistant/preference_context.h"
#include "core/log.h"
#include "data/store/chat_database.h"
#include "data/store/store_error.h"
#include "services/backend/backend_client.h"

std::optional<Json> AgentService::readUserPreferences()
{
    try {
        const std::optional<AgentState> state = database_.getAgentState();
        if (state && state->userPreferences && state->userPreferences->is_object())
            return state->userPreferences;
    } catch (const StoreError &error) {
        logline::warn(QStringLiteral("⚠️ 读取用户偏好失败（不影响对话）: ") + error.message());
    }
    return std::nullopt;
}

Json AgentService::getToolPreferences()
{
    return toolPreferencesOf(readUserPreferences());
}

Json AgentService::applyToolPreferences(const QString &toolName, Json arguments) const
{
    if (!userPreferences_)
        return arguments;
    return ::applyToolPreferences(*userPreferences_, toolName, std::move(arguments));
}

void AgentService::saveUserPreferences(const QList<ToolExecutionStep> &steps)
{
    logline::info(QStringLiteral("📝 _saveUserPreferences 开始执行，steps数量: %1").arg(steps.size()));
    const Json update = learnPreferences(steps);
    if (update.empty())
        return;
    std::optional<AgentState> stored = database_.getAgentState();
    AgentState state;
    state.id = stored && !stored->id.isEmpty() ? stored->id : defaultAgentStateId;
    state.userPreferences =
        mergePreferences(stored ? stored->userPreferences.value_or(Json::object()) : Json::object(), update);
    database_.saveAgentState(state);
    backend_.updateAgentState({{"user_preferences", *state.userPreferences}}, this, [](std::optional<Json>) {});
    logline::info(QStringLiteral("📝 用户偏好已保存: ") + json::textForm(*state.userPreferences));
}
