#pragma once

#include "data/store/chat_records.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class AgentService;
class ChatDatabase;
class ChatSyncService;

// The holder the conversation screens observe: the session list, the open
// conversation, loading and error state. Emits changed() when any of them
// changes and streamingTextChanged() for the text of a reply in progress.
class ChatProvider : public QObject
{
    Q_OBJECT
public:
    ChatProvider(AgentService &agent, ChatDatabase &database, ChatSyncService &sync, QObject *parent = nullptr);

    const QList<ChatSession> &sessions() const { return sessions_; }
    const QList<ChatMessage> &messages() const { return messages_; }
    const std::optional<ChatSession> &currentSession() const { return currentSession_; }
    bool isLoading() const { return isLoading_; }
    const std::optional<QString> &error() const { return error_; }
    const QString &streamingText() const { return streamingText_; }
    // The conversation list's search text; it outlives the list.
    const QString &searchQuery() const { return searchQuery_; }
    void setSearchQuery(const QString &query);

    // Loads the stored sessions, then syncs with the server in the
    // background; afterwards reloads them and removes empty ones.
    // backgroundDone runs when that background part has ended.
    void initialize(std::function<void()> backgroundDone = {});
    // sessions = the stored sessions; throws StoreError.
    void refreshSessions();
    // Sets error to "会话不存在" or "重命名会话失败: <error>" on failure.
    void renameSession(const QString &id, const QString &title);
    // A rename whose failure is only logged (automatic titles).
    void setTitleQuietly(const QString &id, const QString &title);
    // Deletes every listed session other than the current one that has no
    // messages, with its memories; returns how many went.
    int removeEmptySessions();
    void clearChatState();

    // After a successful login of userId: empties the open conversation,
    // hands the store to that user (removing another user's conversations)
    // and initialises again. backgroundDone as for initialize.
    void resetForNewLogin(const QString &userId, std::function<void()> backgroundDone = {});
    // One bounded sync attempt before the token goes.
    void syncBeforeSignOut(int timeoutMs, std::function<void()> done);

signals:
    void changed();
    void streamingTextChanged();

private:
    // False when the session is unknown; throws StoreError.
    bool applyTitle(const QString &id, const QString &title);

    AgentService &agent_;
    ChatDatabase &database_;
    ChatSyncService &sync_;
    QList<ChatSession> sessions_;
    QList<ChatMessage> messages_;
    std::optional<ChatSession> currentSession_;
    bool isLoading_ = false;
    std::optional<QString> error_;
    QString streamingText_;
    QString searchQuery_;
};
