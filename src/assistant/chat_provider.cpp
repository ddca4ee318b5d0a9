/*
 * Holds the state the conversation screens show and runs one chat turn at a time. A turn goes from
 * sendText to the engine's stream, through takePiece for each piece, then endTurn, reloadAfterTurn
 * when its conversation is shown, afterReload and closeTurn; failures after the stream branch to
 * failTurn. turn_ marks the running turn, and late callbacks compare their own turn with it before
 * they act. A turn whose conversation was left keeps running with onScreen false, so its text no
 * longer reaches the screen. Methods change the state first and emit the signals afterwards,
 * because observers read it back through the getters.
 */
#include "assistant/chat_provider.h"

#include <QTimer>

#include "assistant/agent_service.h"
#include "assistant/auto_title.h"
#include "assistant/default_greeting.h"
#include "assistant/turn_stream.h"
#include "core/log.h"
#include "core/text_cut.h"
#include "data/store/chat_database.h"
#include "data/store/chat_sync_service.h"
#include "data/store/store_error.h"
#include "platform/wake_lock.h"
#include "services/auth/event_tracker.h"
#include "services/backend/backend_client.h"

#include <QPointer>

namespace {

// Counted in code points and including the closing "…" of a shortened title.
constexpr qsizetype titleLimit = 25;

bool isUser(const ChatMessage &message)
{
    return message.role == MessageRole::user;
}

}  // namespace

// The state of one running turn. Stream, timer and load callbacks share ownership of it, so it may
// outlive its place in turn_; being equal to turn_ is what makes it the current one.
struct ChatProvider::Turn
{
    // Becomes null by itself when the stream object is destroyed, so deleteSession must test it
    // before cancelling.
    QPointer<TurnStream> stream;
    // The engine's session when the turn started; none for a new conversation
    // until the engine makes one.
    std::optional<QString> sessionId;
    // The screen still shows the turn's conversation.
    bool onScreen = true;
    // Decided once in sendText. It drives both the temporary title at the start and the autoTitle_
    // call at the end.
    bool needsTitle = false;
    QString text;
    // The whole reply so far. It grows off screen too, because afterReload hands it to autoTitle_.
    QString accumulated;
    // This id, the time and the session text below are kept so that endTurn can replace the empty
    // reply entry with a full one of the same identity.
    QString replyId;
    QDateTime replyCreatedAt;
    QString replySessionId;
    // Set only while a delayed push is scheduled; the timer callback or whoever cancels it must
    // empty it again, or takePiece would schedule no further one.
    std::optional<Clock::TimerId> trailingPush;
    // Runs from closeTurn, after turn_ is empty, so it may start the next turn itself.
    std::function<void()> done;
};

// The default engine calls agent through a reference, so agent must outlive this object.
ChatProvider::ChatProvider(AgentService &agent, ChatDatabase &database, ChatSyncService &sync, BackendClient &backend,
                           Clock &clock, QObject *parent)
    : QObject(parent), agent_(agent), database_(database), sync_(sync), backend_(backend), clock_(clock),
      startTurn_([&agent](const QString &text, bool isAdmin) { return agent.sendMessage(text, isAdmin); })
{
    // The first text of a new conversation makes its session during the
    // turn: the session gets the temporary title as soon as it exists.
    connect(&agent, &AgentService::sessionCreated, this, [this](const QString &id) {
        // A turn that already had a session got its title in sendText. Once the conversation is
        // left, a newly created session may belong to another one, so it must not receive this
        // turn's text as its title.
        if (turn_ && turn_->needsTitle && !turn_->sessionId && turn_->onScreen)
            setTitleQuietly(id, titleFromText(turn_->text));
    });
}

void ChatProvider::setTurnEngine(StartTurn startTurn)
{
    startTurn_ = std::move(startTurn);
}

void ChatProvider::setAutoTitle(AutoTitleFn autoTitle)
{
    autoTitle_ = std::move(autoTitle);
}

void ChatProvider::setComposerServices(ComposerServices services)
{
    // ComposerServices has reference members and so cannot be assigned; emplace builds it anew,
    // which also allows a second call.
    composer_.emplace(std::move(services));
}

void ChatProvider::initialize(std::function<void()> backgroundDone)
{
    isLoading_ = true;
    emit changed();
    try {
        // Lists what is stored locally before any sync, so the screen has its sessions without
        // waiting for the server. If the store cannot be read, the list is emptied and no sync is
        // started.
        refreshSessions();
    } catch (const StoreError &error) {
        logline::error(QStringLiteral("ChatProvider 初始化失败（本地数据库不可用）: ") + error.message());
        sessions_.clear();
        isLoading_ = false;
        emit sessionsChanged();
        emit changed();
        return;
    }
    isLoading_ = false;
    emit changed();
    sync_.start([this, backgroundDone = std::move(backgroundDone)] {
        try {
            refreshSessions();
            // The list just loaded still names the removed sessions, so it is read again, but only
            // when something went.
            if (removeEmptySessions() > 0)
                refreshSessions();
        } catch (const StoreError &error) {
            logline::warn(QStringLiteral("后台同步失败: ") + error.message());
        }
        if (backgroundDone)
            backgroundDone();
    });
}

void ChatProvider::refreshSessions()
{
    sessions_ = database_.listSessions();
    emit sessionsChanged();
    emit changed();
}

int ChatProvider::removeEmptySessions()
{
    int removed = 0;
    try {
        // Only what this client created and never filled: an empty copy of
        // a server conversation may be one whose messages did not arrive.
        const std::optional<QString> current = agent_.currentSessionId();
        // With no current session the comparison below matches no id, so every empty session found
        // here is a candidate.
        for (const QString &id : database_.emptySessionsCreatedHere()) {
            if (id == current)
                continue;
            // Caught per session, so one that cannot be deleted does not keep the rest from being
            // removed. Only a session whose memories went as well is counted.
            try {
                sync_.deleteSession(id);
                database_.deleteSessionMemories(id);
                ++removed;
            } catch (const StoreError &error) {
                logline::warn(QStringLiteral("⚠️ 删除空会话 %1 失败（跳过）: %2").arg(id, error.message()));
            }
        }
    } catch (const StoreError &error) {
        logline::warn(QStringLiteral("⚠️ 清理空会话失败（不影响使用）: ") + error.message());
    }
    if (removed > 0)
        logline::info(QStringLiteral("🧹 已清理 %1 个空会话（0 条消息）").arg(removed));
    return removed;
}

// Works on a fresh copy from the store, so the other fields keep their stored values. The open
// session is then read again instead of patched, and the list is reloaded so both show the same
// title.
bool ChatProvider::applyTitle(const QString &id, const QString &title)
{
    std::optional<ChatSession> session = database_.getSession(id);
    if (!session)
        return false;
    session->title = title;
    sync_.updateSession(*session);
    if (currentSession_ && currentSession_->id == id) {
        currentSession_ = database_.getSession(id);
        emit currentSessionChanged();
    }
    refreshSessions();
    return true;
}

void ChatProvider::renameSession(const QString &id, const QString &title)
{
    try {
        if (!applyTitle(id, title))
            error_ = QStringLiteral("会话不存在");
        else
            error_.reset();
    } catch (const StoreError &failure) {
        error_ = QStringLiteral("重命名会话失败: ") + failure.message();
    }
    // applyTitle has already emitted changed() on success, but before error_ was cleared; this one
    // announces the final error state.
    emit changed();
}

// Leaves error_ alone, so a failed automatic title neither shows an error nor clears one the user
// still has to see.
void ChatProvider::setTitleQuietly(const QString &id, const QString &title)
{
    QString failure;
    try {
        if (!applyTitle(id, title))
            failure = QStringLiteral("会话不存在");
    } catch (const StoreError &error) {
        failure = error.message();
    }
    if (!failure.isEmpty())
        logline::warn(QStringLiteral("⚠️ [AutoTitle] 设置标题失败（忽略）: ") + failure);
}

void ChatProvider::setSearchQuery(const QString &query)
{
    searchQuery_ = query;
    emit searchQueryChanged();
    emit changed();
}

// Empties only what is held in memory; the stored conversations are not touched.
void ChatProvider::clearChatState()
{
    sessions_.clear();
    messages_.clear();
    currentSession_.reset();
    error_.reset();
    localSaveFailed_ = false;
    if (!streamingText_.isEmpty()) {
        streamingText_.clear();
        emit streamingTextChanged();
    }
    emit sessionsChanged();
    emit currentSessionChanged();
    emit messagesChanged();
    emit changed();
}

void ChatProvider::clearCurrentConversation()
{
    // Must come before the clearing: a turn still marked as on screen would write its reply into
    // the emptied conversation when it ends.
    leaveTurn();
    messages_.clear();
    currentSession_.reset();
    error_.reset();
    localSaveFailed_ = false;
    emit currentSessionChanged();
    emit messagesChanged();
    emit changed();
}

void ChatProvider::resetForNewLogin(const QString &userId, std::function<void()> backgroundDone)
{
    clearCurrentConversation();
    try {
        // The store changes hands before initialize reads it, so the list is never filled from the
        // previous user's conversations.
        sync_.adoptSignedInUser(userId);
    } catch (const StoreError &error) {
        // The previous user's conversations are still there: list none.
        logline::error(QStringLiteral("ChatProvider 初始化失败（本地数据库不可用）: ") + error.message());
        sessions_.clear();
        emit sessionsChanged();
        emit changed();
        return;
    }
    initialize(std::move(backgroundDone));
}

void ChatProvider::syncBeforeSignOut(int timeoutMs, std::function<void()> done)
{
    sync_.syncBeforeSignOut(timeoutMs, std::move(done));
}

QString ChatProvider::nowMsText() const
{
    return QString::number(clock_.now().toMSecsSinceEpoch());
}

void ChatProvider::sendText(const QString &text, bool isAdmin, std::function<void()> done)
{
    // done runs on a refusal as well, so a caller can release in it whatever it took before the
    // call.
    if (text.trimmed().isEmpty() || turn_) {
        if (turn_)
            logline::warn(QStringLiteral("⚠️ 上一轮对话尚未结束，本次发送已忽略"));
        if (done)
            done();
        return;
    }
    auto turn = std::make_shared<Turn>();
    turn->sessionId = agent_.currentSessionId();
    turn->text = text;
    turn->done = std::move(done);
    // Must be worked out before the user's entry is appended below, or no conversation would count
    // as new. A greeting has the assistant role and does not count as a user's text.
    turn->needsTitle = std::none_of(messages_.begin(), messages_.end(), isUser) &&
                       isDefaultTitle(currentSession_ ? currentSession_->title : QString());
    const QString sessionText = turn->sessionId.value_or(QString());
    messages_.append(ChatMessage{
        .id = nowMsText(),
        .role = MessageRole::user,
        .content = text,
        .createdAt = clock_.now(),
        .sessionId = sessionText,
    });
    // Set before the signals and before the engine starts: isSending() is then already true for
    // observers, a nested send is refused, and the sessionCreated handler finds the turn.
    turn_ = turn;
    error_.reset();
    localSaveFailed_ = false;
    emit messagesChanged();
    emit changed();
    if (turn->needsTitle && turn->sessionId)
        setTitleQuietly(*turn->sessionId, titleFromText(text));

    // Both entries can be made within the same millisecond; the suffix keeps the reply's id
    // different from the user's.
    turn->replyId = nowMsText() + QStringLiteral("_assistant");
    turn->replyCreatedAt = clock_.now();
    turn->replySessionId = sessionText;
    messages_.append(ChatMessage{
        .id = turn->replyId,
        .role = MessageRole::assistant,
        .createdAt = turn->replyCreatedAt,
        .sessionId = sessionText,
    });
    emit messagesChanged();
    emit changed();

    // The connections are made after this returns, so the engine must deliver pieces and the end
    // of the stream later, not from inside this call.
    TurnStream *stream = startTurn_(text, isAdmin);
    turn->stream = stream;
    connect(stream, &TurnStream::piece, this, [this, turn](const QString &piece) { takePiece(turn, piece); });
    connect(stream, &TurnStream::finished, this, [this, turn] { endTurn(turn); });
}

void ChatProvider::takePiece(const std::shared_ptr<Turn> &turn, const QString &piece)
{
    if (turn != turn_)
        return;
    turn->accumulated += piece;
    if (!turn->onScreen)
        return;
    const QDateTime now = clock_.now();
    // With a push at 0 ms, a piece at 30 ms schedules a timer for 70 ms later. A piece at 60 ms
    // only adds to the accumulated text, and the timer at 100 ms pushes both. The first piece of a
    // turn finds no last push and goes out at once.
    if (lastStreamUpdate_ && lastStreamUpdate_->msecsTo(now) < streamPushIntervalMs) {
        // Too soon after the last push: the text goes out once the interval
        // is over, unless more pieces push it earlier.
        if (!turn->trailingPush) {
            turn->trailingPush = clock_.singleShot(streamPushIntervalMs - lastStreamUpdate_->msecsTo(now), this,
                                                   [this, turn] {
                                                       turn->trailingPush.reset();
                                                       // The turn may have ended or been left between
                                                       // scheduling and firing, and the text must not
                                                       // appear in another conversation then.
                                                       if (turn != turn_ || !turn->onScreen)
                                                           return;
                                                       lastStreamUpdate_ = clock_.now();
                                                       pushStreamingText(turn->accumulated);
                                                   });
        }
        return;
    }
    // This push carries all the text so far, so the pending one has nothing to add. The exchange
    // empties the field in the same step as the cancel.
    if (turn->trailingPush)
        clock_.cancel(*std::exchange(turn->trailingPush, std::nullopt));
    lastStreamUpdate_ = now;
    pushStreamingText(turn->accumulated);
}

void ChatProvider::pushStreamingText(const QString &text)
{
    if (streamingText_ == text)
        return;
    streamingText_ = text;
    emit streamingTextChanged();
}

void ChatProvider::endTurn(const std::shared_ptr<Turn> &turn)
{
    if (turn != turn_)
        return;
    // The full text is pushed below, so a waiting timer is dropped before it could put streaming
    // text back after the clearing.
    if (turn->trailingPush)
        clock_.cancel(*std::exchange(turn->trailingPush, std::nullopt));
    if (turn->onScreen) {
        pushStreamingText(turn->accumulated);
        if (!messages_.isEmpty()) {
            // Overwrites the last entry, which is the empty reply sendText appended. It comes
            // before the streaming text is cleared, so the reply does not vanish from the screen
            // in between.
            messages_.last() = ChatMessage{
                .id = turn->replyId,
                .role = MessageRole::assistant,
                .content = turn->accumulated,
                .createdAt = turn->replyCreatedAt,
                .sessionId = turn->replySessionId,
            };
            emit messagesChanged();
        }
    }
    pushStreamingText(QString());
    lastStreamUpdate_.reset();
    emit changed();

    // The engine may have made the session during the turn. For a turn that was left, the engine
    // may already be on another conversation, so the session noted by leaveTurn stands.
    if (turn->onScreen)
        turn->sessionId = agent_.currentSessionId();
    // What the store could not keep would vanish on a reload: the turn stays
    // as shown.
    if (agent_.lastTurnUnsaved()) {
        // Only a turn still on screen has something to tell the user. Reload, list refresh and
        // automatic title are all skipped on this path.
        localSaveFailed_ = turn->onScreen;
        return closeTurn(turn);
    }
    // A conversation that was left and opened again is reloaded too, since its list was read
    // before the reply was complete. Otherwise only the session list is refreshed.
    if (turn->sessionId && showsSession(*turn->sessionId, *turn))
        return reloadAfterTurn(turn, *turn->sessionId);
    afterReload(turn);
}

void ChatProvider::reloadAfterTurn(const std::shared_ptr<Turn> &turn, const QString &sessionId)
{
    try {
        currentSession_ = database_.getSession(sessionId);
    } catch (const StoreError &error) {
        return failTurn(turn, error.message());
    }
    emit currentSessionChanged();
    agent_.loadMessages(sessionId, this,
                        [this, turn, sessionId](QList<ChatMessage> messages, std::optional<QString> failure) {
                            if (failure)
                                return failTurn(turn, *failure);
                            // Asked again because the user may have gone elsewhere while the
                            // messages loaded; the turn stays open meanwhile, so another send is
                            // still refused.
                            if (showsSession(sessionId, *turn)) {
                                messages_ = std::move(messages);
                                emit messagesChanged();
                            }
                            afterReload(turn);
                        });
}

bool ChatProvider::showsSession(const QString &sessionId, const Turn &turn) const
{
    return turn.onScreen || (currentSession_ && currentSession_->id == sessionId);
}

void ChatProvider::afterReload(const std::shared_ptr<Turn> &turn)
{
    try {
        refreshSessions();
    } catch (const StoreError &error) {
        return failTurn(turn, error.message());
    }
    // Runs after the refresh and only for a turn with a known session; it gets the first question
    // and the complete answer.
    if (turn->needsTitle && turn->sessionId && autoTitle_)
        autoTitle_(*turn->sessionId, turn->text, turn->accumulated);
    closeTurn(turn);
}

void ChatProvider::failTurn(const std::shared_ptr<Turn> &turn, const QString &error)
{
    if (turn->onScreen) {
        error_ = QStringLiteral("发送消息失败: ") + error;
        // Drops the reply entry and keeps the user's text, so retryLastTurn can find it. The size
        // test leaves a sole entry in place. closeTurn emits the signals for both changes.
        if (messages_.size() > 1 && messages_.last().role == MessageRole::assistant)
            messages_.removeLast();
    }
    closeTurn(turn);
}

// Takes the pointer by value because deleteSession passes turn_ itself: by reference, the reset
// below would empty the parameter before done is read.
void ChatProvider::closeTurn(std::shared_ptr<Turn> turn)
{
    // A turn deleted while its messages were loading gets here a second time from the load
    // callback; this keeps done from running twice.
    if (turn != turn_)
        return;
    if (turn->trailingPush)
        clock_.cancel(*std::exchange(turn->trailingPush, std::nullopt));
    pushStreamingText(QString());
    lastStreamUpdate_.reset();
    turn_.reset();
    emit messagesChanged();
    emit changed();
    if (turn->done)
        turn->done();
}

// Must run before the engine is switched to another session, because it may still have to ask the
// engine which one the turn uses. A second call does nothing, which startNewChat relies on when it
// goes on to openSession. turn_ stays set, so no new turn can start until this one ends.
void ChatProvider::leaveTurn()
{
    if (!turn_ || !turn_->onScreen)
        return;
    turn_->onScreen = false;
    // The conversation stays the engine's; the one it was started in is known
    // from now on, even for a conversation that had none at the start.
    if (!turn_->sessionId)
        turn_->sessionId = agent_.currentSessionId();
    if (turn_->trailingPush)
        clock_.cancel(*std::exchange(turn_->trailingPush, std::nullopt));
    pushStreamingText(QString());
    lastStreamUpdate_.reset();
}

std::optional<QString> ChatProvider::turnSession() const
{
    if (!turn_)
        return std::nullopt;
    // After the conversation was left, the engine's current session may be a different one, so
    // only the noted id is given, even when it is empty.
    if (turn_->sessionId || !turn_->onScreen)
        return turn_->sessionId;
    return agent_.currentSessionId();
}

void ChatProvider::retryLastTurn()
{
    if (turn_)
        return;
    const auto last = std::find_if(messages_.rbegin(), messages_.rend(), isUser);
    if (last == messages_.rend())
        return;
    // Copied before the entries are removed. For greeting, Q1, A1, Q2, A2 the list shrinks to
    // greeting, Q1, A1, and sendText then appends Q2 and a new reply.
    const QString text = last->content;
    while (!messages_.isEmpty() && messages_.last().role == MessageRole::assistant)
        messages_.removeLast();
    if (!messages_.isEmpty() && isUser(messages_.last()))
        messages_.removeLast();
    error_.reset();
    emit messagesChanged();
    emit changed();
    sendText(text);
}

void ChatProvider::sendFromComposer(const QString &text)
{
    if (!composer_)
        return sendText(text);
    composer_->events.track(QStringLiteral("chat_send"),
                            Json{{"session_id", json::toStd(currentSession_ ? currentSession_->id : QString())},
                                 {"message_length", text.size()}});
    WakeLock &wakeLock = composer_->wakeLock;
    // Taken before the turn starts and given back by the done callback. An isAdmin function that
    // was not set counts as no admin, since calling an empty one would throw.
    wakeLock.setHeld(true);
    sendText(text, composer_->isAdmin && composer_->isAdmin(), [&wakeLock] { wakeLock.setHeld(false); });
}

void ChatProvider::startNewChat(const std::optional<QString> &title, std::function<void()> done)
{
    leaveTurn();
    loadGreeting([this, title, done = std::move(done)](const QString &greeting) {
        try {
            if (title && !title->isEmpty()) {
                const QString id = agent_.createSession(*title);
                // openSession emits the signals itself. Its done runs before them, so the greeting
                // is in the list when observers read it, while the caller's done is put off to the
                // event loop and comes after them.
                return openSession(id, [this, id, greeting, done] {
                    messages_.append(greetingMessage(id, greeting));
                    if (done)
                        QTimer::singleShot(0, this, done);
                });
            }
            // With the engine's session gone, the first text sent starts without one and the
            // sessionCreated handler gives the new session its title.
            agent_.resetSession();
            currentSession_.reset();
            messages_ = {greetingMessage(QString(), greeting)};
            error_.reset();
            localSaveFailed_ = false;
        } catch (const StoreError &error) {
            error_ = QStringLiteral("创建会话失败: ") + error.message();
        }
        emit currentSessionChanged();
        emit messagesChanged();
        emit changed();
        if (done)
            done();
    });
}

void ChatProvider::openSession(const QString &id, std::function<void()> done)
{
    leaveTurn();
    isLoading_ = true;
    emit changed();
    // The common end of each path: done comes before the signals, so what it adds to messages_ is
    // announced with the rest.
    auto finish = [this, done = std::move(done)](std::optional<QString> failure) {
        if (failure)
            error_ = QStringLiteral("加载会话失败: ") + *failure;
        isLoading_ = false;
        if (done)
            done();
        emit currentSessionChanged();
        emit messagesChanged();
        emit changed();
    };
    agent_.openSession(id, this, [this, id, finish](std::optional<QString> failure) {
        if (failure)
            return finish(failure);
        try {
            currentSession_ = database_.getSession(id);
        } catch (const StoreError &error) {
            return finish(error.message());
        }
        agent_.loadMessages(id, this, [this, finish](QList<ChatMessage> messages, std::optional<QString> failure) {
            if (!failure) {
                messages_ = std::move(messages);
                error_.reset();
                localSaveFailed_ = false;
            }
            finish(failure);
        });
    });
}

void ChatProvider::deleteSession(const QString &id)
{
    // An empty turnSession() equals no id, so inside this branch turn_ is set.
    if (turnSession() == id) {
        // The turn's conversation goes: its reply must not bring it back.
        if (turn_->stream)
            turn_->stream->cancel();
        // A message load still under way holds the turn too; with this false and the session
        // closed, it no longer writes into messages_.
        turn_->onScreen = false;
        closeTurn(turn_);
    }
    try {
        // If the store throws here, the engine's session and the open conversation stay as they
        // were and only the error is set.
        sync_.deleteSession(id);
        agent_.removeSession(id);
        if (currentSession_ && currentSession_->id == id) {
            currentSession_.reset();
            messages_.clear();
            emit currentSessionChanged();
            emit messagesChanged();
        }
        refreshSessions();
        error_.reset();
    } catch (const StoreError &error) {
        error_ = QStringLiteral("删除会话失败: ") + error.message();
    }
    emit changed();
}

void ChatProvider::loadGreeting(std::function<void(QString)> done)
{
    backend_.getConfigValue(QStringLiteral("greeting_message"), this,
                            [done = std::move(done)](std::optional<QString> value) {
                                // A missing value and a blank one both give the built-in greeting;
                                // a usable one is passed on untrimmed.
                                done(value && !value->trimmed().isEmpty() ? *value : defaultGreeting());
                            });
}

// The assistant role matters: needsTitle and retryLastTurn look for user entries and so pass over
// a greeting. The session id is empty for a chat that has no session yet.
ChatMessage ChatProvider::greetingMessage(const QString &sessionId, const QString &text) const
{
    return ChatMessage{
        .id = QStringLiteral("_greeting_") + nowMsText(),
        .role = MessageRole::assistant,
        .content = text,
        .createdAt = clock_.now(),
        .sessionId = sessionId,
    };
}

QString titleFromText(const QString &text)
{
    const QString cleaned = collapseWhitespace(text, text.size());
    if (cleaned.isEmpty())
        return QStringLiteral("新对话");
    // Compares the cut text with the whole instead of testing size(), which counts UTF-16 units:
    // 20 emoji of two units each have size 40 but only 20 code points, and stay whole. A text of
    // 26 letters becomes 24 and "…".
    if (leftCodePoints(cleaned, titleLimit).size() == cleaned.size())
        return cleaned;
    return leftCodePoints(cleaned, titleLimit - 1) + QStringLiteral("…");
}

// Matches by prefix and case, so "New Chat 2" counts as a default title and "new chat" does not.
// sendText passes an empty title when no session is open, which makes a new conversation eligible.
bool isDefaultTitle(const QString &title)
{
    return title.isEmpty() || title.startsWith(QStringLiteral("新对话")) || title.startsWith(QStringLiteral("New Chat"));
}
