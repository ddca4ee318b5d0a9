#pragma once

#include "assistant/calculation_cache.h"
#include "assistant/content_filter.h"
#include "assistant/llm_client.h"
#include "assistant/system_prompt.h"
#include "assistant/tool_dispatcher.h"
#include "assistant/tool_execution_step.h"
#include "assistant/tool_registry.h"
#include "core/json.h"
#include "data/store/chat_records.h"
#include "services/auth/usage_reporter.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class AnalysisRules;
class BackendClient;
class ChatDatabase;
class ChatSyncService;
class Clock;
class EventTracker;
class HttpTransport;
class ModelConfigService;
class PendingUsage;
class StoreError;
class TurnStream;
struct CurrentUser;

// The assistant engine: the open conversation (which session is current, its
// messages, the per-conversation caches) and the turns that answer its
// questions with the model and the chart tools.
class AgentService : public QObject
{
    Q_OBJECT
public:
    // What the engine uses beside the store: the process's services.
    struct Services
    {
        HttpTransport &transport;
        const ModelConfigService &modelConfig;
        const AnalysisRules &rules;
        PendingUsage &pendingUsage;
        const CurrentUser &currentUser;
        EventTracker &events;
    };

    AgentService(BackendClient &backend, ChatDatabase &database, ChatSyncService &sync, Clock &clock,
                 Services services, QObject *parent = nullptr);
    ~AgentService() override;

    // One conversation turn. The stream carries the answer text piece by
    // piece (or one refusal or error text) and closes once the answer, its
    // metadata, the usage record, the memories and the learnt preferences
    // are stored. includeToolSteps: the stored answer carries the full tool
    // steps. The turn starts once control returns to the event loop.
    TurnStream *sendMessage(const QString &text, bool includeToolSteps = false);

    // The names of the tools the last turn called, for the automatic title.
    const QStringList &lastTurnToolNames() const { return lastTurnToolNames_; }
    // The stored "tool_preferences"; an empty object when there is no state
    // row, no user preferences or no such member. Throws StoreError when the
    // store fails and std::runtime_error when the member is not an object.
    Json readToolPreferences();
    // Merges the given top-level members into the stored user preferences
    // (mergeGivenPreferences), writes the state row and starts the server
    // copy without waiting for it. Nothing for an empty object; throws
    // StoreError when the row cannot be written.
    void mergeUserPreferences(const Json &members);
    // PUT "/agent-state" with the user preferences; done (optional) gets
    // whether the server took them.
    void syncAgentState(const Json &preferences, std::function<void(bool)> done = {});
    const CalculationMemory &calculationMemory() const { return calculation_; }
    ContentFilter &contentFilter() { return filter_; }

    const std::optional<QString> &currentSessionId() const { return currentSessionId_; }
    const QList<ChatMessage> &currentMessages() const { return currentMessages_; }

    // Whether the store failed to keep part of the last turn (its session,
    // question, answer or memories); what reached the server is there.
    bool lastTurnUnsaved() const { return lastTurnUnsaved_; }

    // Stores a new session (default title "新对话 MM-dd HH:mm") with its
    // opening working memory, pushes it in the background and makes it
    // current. Returns its id; throws StoreError when the store fails,
    // unless unsaved is given: it then receives the failure and the session
    // lives on the server only.
    QString createSession(const std::optional<QString> &title = std::nullopt,
                          std::optional<QString> *unsaved = nullptr);
    // Makes the session current, fetching it from the server when it is not
    // stored locally. done gets the failure text, none on success.
    void openSession(const QString &id, QObject *context, std::function<void(std::optional<QString> failure)> done);
    // The session's stored messages; the first load in a run of a session
    // whose answers lack token usage fills it in from the server first.
    void loadMessages(const QString &sessionId, QObject *context,
                      std::function<void(QList<ChatMessage> messages, std::optional<QString> failure)> done);

    // Forgets the cached chart result and the collected tool parameters.
    void clearAgentCaches();
    // No session is current any more: the next turn makes a new one.
    void resetSession();
    // Deletes the session's row and memories from the store; when it is the
    // current one, no session is current any more. Throws StoreError.
    void removeSession(const QString &id);

signals:
    // createSession stored a new session, also one a turn made for its
    // conversation's first text.
    void sessionCreated(const QString &id);

private:
    struct Turn;

    void runTurn(std::shared_ptr<Turn> turn);
    void continueTurn(std::shared_ptr<Turn> turn);
    void forward(const std::shared_ptr<Turn> &turn, const QString &piece);
    void finishTurn(std::shared_ptr<Turn> turn);
    void failTurn(std::shared_ptr<Turn> turn, const std::exception &error);
    void recordUsage(const std::shared_ptr<Turn> &turn, const QString &messageId, std::function<void()> done);
    void storeAnswer(Turn &turn, const ChatMessage &message);
    // Logs a failed local write of the turn; the turn goes on.
    void noteUnsaved(Turn &turn, const QString &what, const StoreError &error);
    // Stores the answer unless its conversation was deleted meanwhile;
    // whether it did. Throws StoreError.
    bool writeAnswer(const ChatMessage &message);
    void saveRunningAnswer(const Turn &turn);
    void stopRunningAnswer(Turn &turn);
    // The turn's answer as it stands: its text, metadata and failure flag.
    ChatMessage replyMessage(const Turn &turn) const;
    ChatMessage assistantMessage(const QString &id, const Turn &turn, const QString &text,
                                 std::optional<Json> metadata, bool failureReply) const;
    std::optional<Json> readUserPreferences();
    Json applyToolPreferences(const QString &toolName, Json arguments) const;
    QString buildPreferenceAndMemoryContext();
    // The memories of one turn, kept with the turn's own session.
    void saveTurnMemories(const QString &sessionId, const QString &text, const QString &answer);
    void saveUserPreferences(const QList<ToolExecutionStep> &steps);
    // Writes the stored preferences as `merge` makes them from the stored
    // ones, then starts the server copy.
    void storeUserPreferences(const std::function<Json(Json stored)> &merge);

    void importSession(const QString &id, std::function<void(std::optional<QString> failure)> done);
    void importSessionMessages(const ChatSession &session, std::function<void(std::optional<QString>)> done);
    void makeCurrent(const QString &id, std::function<void(std::optional<QString>)> done);
    void syncUserPreferences(std::function<void()> done);

    BackendClient &backend_;
    ChatDatabase &database_;
    ChatSyncService &sync_;
    Clock &clock_;
    std::optional<QString> currentSessionId_;
    QList<ChatMessage> currentMessages_;
    QSet<QString> backfilledSessions_;
    Services services_;
    LLMClient llm_;
    ToolRegistry registry_;
    ToolDispatcher dispatcher_;
    ContentFilter filter_;
    SystemPrompt systemPrompt_;
    UsageReporter usageReporter_;
    CalculationMemory calculation_;
    // The stored preferences as the running turn read them.
    std::optional<Json> userPreferences_;
    QStringList lastTurnToolNames_;
    // The rows of the answers that turns are streaming now.
    QSet<QString> streamingAnswers_;
    bool lastTurnUnsaved_ = false;
};
