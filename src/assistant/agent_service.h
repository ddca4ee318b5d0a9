#pragma once

#include "core/json.h"
#include "data/store/chat_records.h"

#include <QList>
#include <QObject>
#include <QSet>

#include <functional>
#include <optional>

class BackendClient;
class ChatDatabase;
class ChatSyncService;
class Clock;

// The assistant engine's hold on the open conversation: which session is
// current, its messages, and the per-conversation caches.
class AgentService : public QObject
{
    Q_OBJECT
public:
    AgentService(BackendClient &backend, ChatDatabase &database, ChatSyncService &sync, Clock &clock,
                 QObject *parent = nullptr);

    const std::optional<QString> &currentSessionId() const { return currentSessionId_; }
    const QList<ChatMessage> &currentMessages() const { return currentMessages_; }

    // Stores a new session (default title "新对话 MM-dd HH:mm") with its
    // opening working memory, pushes it in the background and makes it
    // current. Returns its id; throws StoreError when the store fails.
    QString createSession(const std::optional<QString> &title = std::nullopt);
    // Makes the session current, fetching it from the server when it is not
    // stored locally. done gets the failure text, none on success.
    void openSession(const QString &id, QObject *context, std::function<void(std::optional<QString> failure)> done);
    // The session's stored messages; the first load in a run of a session
    // whose answers lack token usage fills it in from the server first.
    void loadMessages(const QString &sessionId, QObject *context,
                      std::function<void(QList<ChatMessage> messages, std::optional<QString> failure)> done);

    // Forgets the cached chart result and the collected tool parameters.
    void clearAgentCaches();

private:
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
    std::optional<Json> cachedChartResult_;
    std::optional<Json> collectedToolParameters_;
};
