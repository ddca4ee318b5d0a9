// The user preferences the engine learns from tool calls and hands back to
// the tools.
#include "assistant/agent_service.h"

#include "assistant/preference_context.h"
#include "core/log.h"
#include "data/store/chat_database.h"
#include "data/store/store_error.h"
#include "services/backend/backend_client.h"

#include <stdexcept>

// Reads for a turn that must go on regardless: a missing row, missing preferences, a value that is
// not an object and a failing store all give nullopt. readToolPreferences, in contrast, lets the
// store's error through.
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

Json AgentService::readToolPreferences()
{
    const std::optional<AgentState> state = database_.getAgentState();
    if (!state || !state->userPreferences || !state->userPreferences->contains("tool_preferences"))
        return Json::object();
    // Refers into the local state; the return by value copies it before state is gone.
    const Json &tools = state->userPreferences->at("tool_preferences");
    if (!tools.is_object())
        throw std::runtime_error("tool_preferences is not an object");
    return tools;
}

Json AgentService::applyToolPreferences(const QString &toolName, Json arguments) const
{
    // Filled by continueTurn before the engine starts. What a turn teaches is stored at its end
    // and so takes effect from the next turn on.
    if (!userPreferences_)
        return arguments;
    // The :: is needed: inside the class the plain name finds this two-argument member and not the
    // free function.
    return ::applyToolPreferences(*userPreferences_, toolName, std::move(arguments));
}

void AgentService::saveUserPreferences(const QList<ToolExecutionStep> &steps)
{
    logline::info(QStringLiteral("📝 _saveUserPreferences 开始执行，steps数量: %1").arg(steps.size()));
    // Steps that teach nothing give an empty update, and then neither the store nor the server is
    // touched.
    const Json update = learnPreferences(steps);
    if (!update.empty())
        storeUserPreferences([&update](Json stored) { return mergePreferences(std::move(stored), update); });
}

void AgentService::mergeUserPreferences(const Json &members)
{
    // The merge runs before storeUserPreferences returns, so the lambda may hold members by
    // reference.
    if (members.is_object() && !members.empty())
        storeUserPreferences([&members](Json stored) { return mergeGivenPreferences(std::move(stored), members); });
}

void AgentService::storeUserPreferences(const std::function<Json(Json)> &merge)
{
    const std::optional<AgentState> stored = database_.getAgentState();
    AgentState state;
    state.id = stored && !stored->id.isEmpty() ? stored->id : defaultAgentStateId;
    // merge gets an empty object when there is no row or no preferences yet, so it need not handle
    // that case.
    state.userPreferences = merge(stored ? stored->userPreferences.value_or(Json::object()) : Json::object());
    // The store comes first: if it throws, the server copy is not started.
    database_.saveAgentState(state);
    syncAgentState(*state.userPreferences);
    logline::info(QStringLiteral("📝 用户偏好已保存: ") + json::textForm(*state.userPreferences));
}

void AgentService::syncAgentState(const Json &preferences, std::function<void(bool)> done)
{
    backend_.updateAgentState({{"user_preferences", preferences}}, this,
                              [done = std::move(done)](const std::optional<Json> &answer) {
                                  // Whatever the answer contains, having one counts as success;
                                  // nullopt is the failure.
                                  if (done)
                                      done(answer.has_value());
                              });
}
