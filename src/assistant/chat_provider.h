#pragma once

#include "core/clock.h"
#include "data/store/chat_records.h"

#include <QDateTime>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class AgentService;
class BackendClient;
class ChatDatabase;
class ChatSyncService;
class EventTracker;
class TurnStream;
class WakeLock;

// The holder the conversation screens observe: the session list, the open
// conversation, loading and error state. Emits changed() when any of them
// changes, and beside it a finer signal saying which part changed, so a
// list reacts only to what concerns it; streamingTextChanged() for the text
// of a reply in progress.
class ChatProvider : public QObject
{
    Q_OBJECT
public:
    // Starts one turn of the engine: the stream of its reply's pieces.
    using StartTurn = std::function<TurnStream *(const QString &text, bool isAdmin)>;
    // Titles a new conversation from its first exchange in the background.
    using AutoTitleFn = std::function<void(const QString &sessionId, const QString &question, const QString &answer)>;
    // What the composer's entry uses beside the turn.
    struct ComposerServices
    {
        EventTracker &events;
        WakeLock &wakeLock;
        std::function<bool()> isAdmin;
    };

    // Streamed text is pushed to the screen at most this often.
    static constexpr qint64 streamPushIntervalMs = 100;

    ChatProvider(AgentService &agent, ChatDatabase &database, ChatSyncService &sync, BackendClient &backend,
                 Clock &clock, QObject *parent = nullptr);

    // The engine's turns by default.
    void setTurnEngine(StartTurn startTurn);
    void setAutoTitle(AutoTitleFn autoTitle);
    void setComposerServices(ComposerServices services);

    const QList<ChatSession> &sessions() const { return sessions_; }
    const QList<ChatMessage> &messages() const { return messages_; }
    const std::optional<ChatSession> &currentSession() const { return currentSession_; }
    bool isLoading() const { return isLoading_; }
    bool isSending() const { return turn_ != nullptr; }
    const std::optional<QString> &error() const { return error_; }
    // The last turn reached the server but the local store could not keep
    // it: the screen keeps showing it and tells the user.
    bool localSaveFailed() const { return localSaveFailed_; }
    const QString &streamingText() const { return streamingText_; }
    // The conversation list's search text; it outlives the list.
    const QString &searchQuery() const { return searchQuery_; }
    void setSearchQuery(const QString &query);
    const std::optional<QDateTime> &lastStreamUpdate() const { return lastStreamUpdate_; }

    // One turn: the user's entry and the reply growing in an in-flight entry,
    // then the conversation as stored. Blank text does nothing; while a turn
    // runs another is refused. done runs when the turn is over (or refused).
    void sendText(const QString &text, bool isAdmin = false, std::function<void()> done = {});
    // Removes the last attempt from the list and sends its text again.
    void retryLastTurn();
    // The composer's entry: the "chat_send" event and the wake lock around
    // sendText.
    void sendFromComposer(const QString &text);
    // With a title: a stored session, opened, greeted; without: a greeting
    // with no session, which the first sent text creates.
    // done runs once the new conversation is shown.
    void startNewChat(const std::optional<QString> &title = std::nullopt, std::function<void()> done = {});
    // done runs before the holder notifies that the session is open.
    void openSession(const QString &id, std::function<void()> done = {});
    void deleteSession(const QString &id);
    // The server's greeting_message, or the built-in greeting.
    void loadGreeting(std::function<void(QString)> done);
    ChatMessage greetingMessage(const QString &sessionId, const QString &text) const;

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
    // Deletes every session this client created that has no messages, other
    // than the current one, with its memories; returns how many went.
    int removeEmptySessions();
    void clearChatState();
    // Leaves the open conversation without starting another: no current
    // session, no messages, no error; the screen shows its welcome view.
    void clearCurrentConversation();

    // After a successful login of userId: empties the open conversation,
    // hands the store to that user (removing another user's conversations)
    // and initialises again. backgroundDone as for initialize.
    void resetForNewLogin(const QString &userId, std::function<void()> backgroundDone = {});
    // One bounded sync attempt before the token goes.
    void syncBeforeSignOut(int timeoutMs, std::function<void()> done);

signals:
    void changed();
    void sessionsChanged();
    // The open conversation's session: another one, none, or a new title.
    void currentSessionChanged();
    // The open conversation's entries were inserted, updated or removed, or
    // a reply started or stopped being in flight.
    void messagesChanged();
    void searchQueryChanged();
    void streamingTextChanged();

private:
    struct Turn;

    // False when the session is unknown; throws StoreError.
    bool applyTitle(const QString &id, const QString &title);
    void takePiece(const std::shared_ptr<Turn> &turn, const QString &piece);
    void pushStreamingText(const QString &text);
    void endTurn(const std::shared_ptr<Turn> &turn);
    void reloadAfterTurn(const std::shared_ptr<Turn> &turn, const QString &sessionId);
    void afterReload(const std::shared_ptr<Turn> &turn);
    // The screen shows the turn's conversation, still or again.
    bool showsSession(const QString &sessionId, const Turn &turn) const;
    void failTurn(const std::shared_ptr<Turn> &turn, const QString &error);
    void closeTurn(std::shared_ptr<Turn> turn);
    // The screen leaves the conversation of the running turn, which goes on
    // in its own session without touching the screen again.
    void leaveTurn();
    // The session the running turn stores into, when known.
    std::optional<QString> turnSession() const;
    QString nowMsText() const;

    AgentService &agent_;
    ChatDatabase &database_;
    ChatSyncService &sync_;
    BackendClient &backend_;
    Clock &clock_;
    StartTurn startTurn_;
    AutoTitleFn autoTitle_;
    std::optional<ComposerServices> composer_;
    QList<ChatSession> sessions_;
    QList<ChatMessage> messages_;
    std::optional<ChatSession> currentSession_;
    bool isLoading_ = false;
    std::optional<QString> error_;
    bool localSaveFailed_ = false;
    QString streamingText_;
    QString searchQuery_;
    std::optional<QDateTime> lastStreamUpdate_;
    std::shared_ptr<Turn> turn_;
};

// A session title from the user's first text: whitespace runs collapsed,
// trimmed, kept whole up to 25 characters (code points), else its first 24
// and "…"; "新对话" when nothing is left.
QString titleFromText(const QString &text);
// Empty, or the engine's default "新对话…" / "New Chat…".
bool isDefaultTitle(const QString &title);
