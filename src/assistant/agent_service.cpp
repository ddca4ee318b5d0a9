/*
 * Manages which conversation is open: sessions are created, opened, imported from the server, read
 * and removed here. Opening looks in the local store first; on a miss importSession and
 * importSessionMessages copy the server's data into the store, and makeCurrent then reads it from
 * there as for a local session. currentSessionId_, currentMessages_ and calculation_ are shared
 * with the turns that answer questions. Asynchronous steps pass their outcome on through done
 * callbacks, where an empty failure means success.
 */
#include "assistant/agent_service.h"

#include "assistant/model_config_service.h"
#include "core/clock.h"
#include "core/log.h"
#include "data/store/chat_database.h"
#include "data/store/chat_sync_service.h"
#include "data/store/record_id.h"
#include "data/store/server_forms.h"
#include "data/store/store_error.h"
#include "services/backend/backend_client.h"

#include <QPointer>

#include <algorithm>

namespace {

// One hour: the opening memory of a session made at 10:00 expires at 11:00.
constexpr qint64 workingMemoryLifetimeMs = 3'600'000;

// An answer without any metadata counts as lacking usage too; user messages do not count.
bool lacksTokenUsage(const ChatMessage &message)
{
    return message.role == MessageRole::assistant && !(message.metadata && message.metadata->contains("token_usage"));
}

// done, but only while context lives.
template <typename... Args>
std::function<void(Args...)> boundTo(QObject *context, std::function<void(Args...)> done)
{
    // The guard turns null when context is destroyed, so a late server answer is dropped instead
    // of reaching a dead receiver. A null context drops the call as well.
    return [guard = QPointer<QObject>(context), done = std::move(done)](Args... args) {
        if (guard)
            done(std::move(args)...);
    };
}

}  // namespace

AgentService::AgentService(BackendClient &backend, ChatDatabase &database, ChatSyncService &sync, Clock &clock,
                           Services services, QObject *parent)
    : QObject(parent), backend_(backend), database_(database), sync_(sync), clock_(clock), services_(services),
      llm_(services.transport, clock, backend, services.modelConfig),
      dispatcher_(registry_, clock,
                  [this](const QString &toolName, Json arguments) {
                      // Goes through the member function at the time of the tool call, so it sees
                      // the preferences the running turn has read, not those at construction.
                      return applyToolPreferences(toolName, std::move(arguments));
                  }),
      filter_(backend, clock), systemPrompt_(backend, services.rules),
      usageReporter_(backend, services.pendingUsage, services.currentUser,
                     [&modelConfig = services.modelConfig] { return modelConfig.mainConfig().model; })
{
    registerEnabledTools(registry_, backend, clock);
    logline::info(QStringLiteral("🔧 [AgentService] Function Calling 配置: true"));
}

AgentService::~AgentService() = default;

QString AgentService::createSession(const std::optional<QString> &title, std::optional<QString> *unsaved)
{
    const QDateTime now = clock_.now();
    // An empty title is treated like none. The default then takes 11 characters from position 5 of
    // the time text: "yyyy-MM-dd HH:mm:ss" gives "MM-dd HH:mm".
    const ChatSession session{
        .id = newRecordId(),
        .title = title && !title->isEmpty() ? *title : QStringLiteral("新对话 ") + dateTimeText(now).mid(5, 11),
        .createdAt = now,
        .updatedAt = now,
    };
    try {
        database_.saveSession(session);
        database_.saveMemory(AgentMemory{
            .id = newRecordId(),
            .type = MemoryType::working,
            .content = QStringLiteral("会话开始: ") + session.title,
            .sessionId = session.id,
            .createdAt = now,
            .expiresAt = now.addMSecs(workingMemoryLifetimeMs),
            .importance = 0.5,
        });
    } catch (const StoreError &error) {
        // Without unsaved the exception leaves before the push and before the current session
        // changes. With it the session is still pushed and made current; a failed memory write
        // ends up here too.
        if (!unsaved)
            throw;
        *unsaved = error.message();
    }
    sync_.pushNewSession(session);
    currentSessionId_ = session.id;
    currentMessages_.clear();
    clearAgentCaches();
    // Emitted after the switch, so a listener that asks for currentSessionId() gets the new
    // session.
    emit sessionCreated(session.id);
    return session.id;
}

void AgentService::openSession(const QString &id, QObject *context,
                               std::function<void(std::optional<QString>)> done)
{
    // From here on the caller's callback depends on context, but the work does not: an import
    // under way still stores the session and makes it current.
    auto finish = boundTo(context, std::move(done));
    std::optional<ChatSession> stored;
    try {
        stored = database_.getSession(id);
    } catch (const StoreError &error) {
        // A failing store is reported as it is; only a session that is really absent leads to the
        // import.
        return finish(error.message());
    }
    if (stored)
        return makeCurrent(id, finish);
    logline::info(QStringLiteral("本地会话不存在，尝试从后端同步: ") + id);
    importSession(id, [this, id, finish](std::optional<QString> failure) {
        if (failure) {
            logline::warn(QStringLiteral("从后端同步会话失败: ") + *failure);
            // The precise cause stays in the log and the caller gets one general text.
            return finish(QStringLiteral("会话不存在，且无法从后端同步"));
        }
        makeCurrent(id, finish);
    });
}

void AgentService::importSession(const QString &id, std::function<void(std::optional<QString>)> done)
{
    backend_.getSessions(this, [this, id, done = std::move(done)](std::optional<Json> list) {
        if (!list)
            return done(QStringLiteral("获取会话列表失败"));
        for (const Json &item : *list) {
            if (json::stringAt(item, "id") != id)
                continue;
            // A matching item that cannot be converted ends the search and is reported like a
            // session that was not found.
            const std::optional<ChatSession> session =
                sessionFromServer(item, clock_.now(), QStringLiteral("未知会话"));
            if (!session)
                break;
            return importSessionMessages(*session, done);
        }
        done(QStringLiteral("会话在本地和后端都不存在"));
    });
}

void AgentService::importSessionMessages(const ChatSession &session, std::function<void(std::optional<QString>)> done)
{
    backend_.getSessionMessages(session.id, this, [this, session, done = std::move(done)](std::optional<Json> list) {
        // The session is stored only with its messages: an empty copy would
        // be cleaned up as an empty conversation, on the server too.
        if (!list)
            return done(QStringLiteral("获取消息失败"));
        int count = 0;
        try {
            database_.saveSession(session);
            for (const Json &item : *list) {
                std::optional<ChatMessage> message = messageFromServer(item, session.id);
                // Items that give no message are skipped and left out of the count; the import
                // still succeeds.
                if (!message)
                    continue;
                if (!message->createdAt)
                    message->createdAt = clock_.now();
                database_.saveMessage(*message);
                ++count;
            }
            // Written again after the messages, so that the last write to the row carries the
            // server's session record.
            database_.saveSession(session);
        } catch (const StoreError &error) {
            return done(error.message());
        }
        logline::info(QStringLiteral("从后端同步会话成功: %1, %2 条消息").arg(session.id).arg(count));
        done(std::nullopt);
    });
}

void AgentService::makeCurrent(const QString &id, std::function<void(std::optional<QString>)> done)
{
    try {
        currentSessionId_ = id;
        currentMessages_ = database_.getMessages(id);
    } catch (const StoreError &error) {
        return done(error.message());
    }
    // The preferences are fetched before done runs, so a turn started after opening can use them.
    // Failures on that way are logged there and do not fail the opening.
    syncUserPreferences([this, done] {
        clearAgentCaches();
        done(std::nullopt);
    });
}

void AgentService::syncUserPreferences(std::function<void()> done)
{
    std::optional<AgentState> state;
    try {
        state = database_.getAgentState();
    } catch (const StoreError &error) {
        logline::warn(QStringLiteral("⚠️ 加载用户偏好失败（不影响会话加载）: ") + error.message());
        return done();
    }
    // Local preferences win: the server is asked only when the state row is missing or has none.
    if (state && state->userPreferences)
        return done();
    backend_.getAgentState(this, [this, state, done = std::move(done)](std::optional<Json> answer) {
        const Json preferences = answer ? answer->value("user_preferences", Json()) : Json();
        // A failed request leaves a null value, which is not an object; nothing is stored then and
        // done still runs.
        if (preferences.is_object()) {
            // Starting from the stored state keeps its other fields.
            AgentState updated = state.value_or(AgentState{});
            updated.id = defaultAgentStateId;
            updated.userPreferences = preferences;
            try {
                database_.saveAgentState(updated);
            } catch (const StoreError &error) {
                logline::warn(QStringLiteral("从后端同步用户偏好失败（不影响会话加载）: ") + error.message());
            }
        }
        done();
    });
}

void AgentService::loadMessages(const QString &sessionId, QObject *context,
                                std::function<void(QList<ChatMessage>, std::optional<QString>)> done)
{
    auto finish = [this, bound = boundTo(context, std::move(done))](QList<ChatMessage> messages,
                                                                    std::optional<QString> failure) {
        // An answer that a turn of this run still streams is not interrupted.
        for (ChatMessage &message : messages) {
            // Only the returned copies lose the mark; the stored row keeps it until the completed
            // answer is written.
            if (message.metadata && streamingAnswers_.contains(message.id))
                message.metadata->erase(runningReplyKey);
        }
        bound(std::move(messages), std::move(failure));
    };
    QList<ChatMessage> messages;
    try {
        messages = database_.getMessages(sessionId);
    } catch (const StoreError &error) {
        return finish({}, error.message());
    }
    if (backfilledSessions_.contains(sessionId) || std::none_of(messages.begin(), messages.end(), lacksTokenUsage))
        return finish(messages, std::nullopt);
    // Marked before the request goes out, so neither a second load during the wait nor one after a
    // failed backfill asks the server again.
    backfilledSessions_.insert(sessionId);
    sync_.backfillTokenUsage(sessionId, [this, sessionId, messages, finish](bool saved) {
        if (!saved)
            return finish(messages, std::nullopt);
        // The backfill changed the stored rows, so they are read again. If that fails, the list
        // from before the backfill still serves the reader.
        try {
            finish(database_.getMessages(sessionId), std::nullopt);
        } catch (const StoreError &error) {
            logline::warn(QStringLiteral("⚠️ 历史消息 token 补拉失败（不影响阅读）: ") + error.message());
            finish(messages, std::nullopt);
        }
    });
}

void AgentService::clearAgentCaches()
{
    calculation_ = CalculationMemory();
    logline::info(QStringLiteral("🗑️ [AgentService] 缓存已清空"));
}

void AgentService::resetSession()
{
    currentSessionId_.reset();
    currentMessages_.clear();
    clearAgentCaches();
}

void AgentService::removeSession(const QString &id)
{
    database_.deleteSession(id);
    database_.deleteSessionMemories(id);
    // An empty optional equals no id, so removing a session while none is current touches only the
    // store.
    if (currentSessionId_ == id) {
        currentSessionId_.reset();
        currentMessages_.clear();
    }
}
