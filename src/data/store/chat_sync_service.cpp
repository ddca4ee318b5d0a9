#include "data/store/chat_sync_service.h"

#include "core/log.h"
#include "data/store/chat_database.h"
#include "data/store/in_turn.h"
#include "data/store/server_forms.h"
#include "data/store/server_time.h"
#include "data/store/store_error.h"
#include "services/backend/backend_client.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace {

constexpr qint64 syncIntervalMs = 300'000;
const QString ownerKey = QStringLiteral("store_owner_user_id");

// Adapts a server call that only gives none on failure to a retry attempt.
template <typename Call>
SyncAttempt attemptOf(Call call)
{
    return [call](std::function<void(std::optional<Json>, QString)> settle) {
        call([settle](std::optional<Json> answer) { settle(std::move(answer), QString()); });
    };
}

QString contentKey(const ChatMessage &message)
{
    return valueName(message.role) + QChar(u'\0') + message.content;
}

std::optional<QDateTime> latest(const std::optional<QDateTime> &a, const std::optional<QDateTime> &b)
{
    if (!a || !b)
        return a ? a : b;
    return qMax(*a, *b);
}

}  // namespace

ChatSyncService::ChatSyncService(BackendClient &backend, ChatDatabase &database, Clock &clock, QObject *parent)
    : QObject(parent), backend_(backend), database_(database), clock_(clock), pending_(backend)
{
}

void ChatSyncService::setOnline(bool online)
{
    isOnline_ = online;
    emit changed();
}

void ChatSyncService::setSyncing(bool syncing)
{
    isSyncing_ = syncing;
    emit changed();
}

void ChatSyncService::retry(std::optional<QString> label, SyncAttempt attempt,
                            std::function<void(std::optional<Json>)> done)
{
    const quint64 generation = generation_;
    const std::optional<QString> token = backend_.token();
    retrySync(
        clock_, this, std::move(label),
        [this, generation, token, attempt = std::move(attempt)](
            std::function<void(std::optional<Json>, QString)> settle) {
            if (stale(generation))
                return;
            // Rows read under one sign-in are never sent with another's token.
            if (backend_.token() != token)
                return settle(std::nullopt, QStringLiteral("signed-in session changed"));
            attempt(std::move(settle));
        },
        [this, generation, done = std::move(done)](std::optional<Json> answer) {
            if (!stale(generation))
                done(std::move(answer));
        });
}

void ChatSyncService::start(std::function<void()> done)
{
    if (!periodicTimer_) {
        periodicTimer_ = clock_.periodic(syncIntervalMs, this, [this] {
            checkOnline([this](bool online) {
                if (online)
                    backgroundSync();
            });
        });
    }
    const quint64 generation = generation_;
    checkOnline([this, generation, done = std::move(done)](bool online) {
        if (stale(generation))
            return;
        if (!online) {
            if (done)
                done();
            return;
        }
        loadAndMerge([this, done] {
            backgroundSync();
            if (done)
                done();
        });
    });
}

void ChatSyncService::checkOnline(std::function<void(bool)> done)
{
    backend_.checkHealth(this, [this, done = std::move(done)](bool healthy) {
        setOnline(healthy);
        if (done)
            done(healthy);
    });
}

std::function<void(std::optional<Json>)> ChatSyncService::settlePush(void (ChatDatabase::*markSynced)(const QString &),
                                                                     QString id, PushDone done)
{
    return [this, markSynced, id = std::move(id), done = std::move(done)](std::optional<Json> answer) {
        std::optional<QString> failure = QStringLiteral("operation returned null");
        if (answer) {
            try {
                (database_.*markSynced)(id);
                failure.reset();
            } catch (const StoreError &error) {
                failure = error.message();
            }
        }
        if (done)
            done(failure);
    };
}

void ChatSyncService::pushSession(const ChatSession &session, bool serverHasIt, PushDone done)
{
    const QString id = session.id;
    const QString title = session.title;
    auto call = [this, id, title, serverHasIt](std::function<void(std::optional<Json>)> answer) {
        if (serverHasIt)
            backend_.updateSessionTitle(id, title, this, std::move(answer));
        else
            backend_.createSession(sessionBody(ChatSession{.id = id, .title = title}), this, std::move(answer));
    };
    retry(std::nullopt, attemptOf(call), settlePush(&ChatDatabase::markSessionSynced, id, std::move(done)));
}

void ChatSyncService::syncMessage(const ChatMessage &message, PushDone done)
{
    const Json body = messageBody(message);
    const QString sessionId = message.sessionId;
    const QString label =
        QStringLiteral("sync-message(%1,%2c)").arg(valueName(message.role)).arg(message.content.size());
    SyncAttempt attempt = [this, sessionId, body](std::function<void(std::optional<Json>, QString)> settle) {
        backend_.createMessage(sessionId, body, this, std::move(settle));
    };
    retry(label, std::move(attempt),
          [message, settle = settlePush(&ChatDatabase::markMessageSynced, message.id, std::move(done))](
              std::optional<Json> answer) {
              if (!answer)
                  logline::warn(QStringLiteral("⚠️ 消息同步失败 (重试耗尽): id=%1 role=%2 len=%3")
                                    .arg(message.id, valueName(message.role))
                                    .arg(message.content.size()));
              settle(std::move(answer));
          });
}

void ChatSyncService::pushMemory(const AgentMemory &memory, PushDone done)
{
    const Json body = memoryBody(memory);
    auto call = [this, body](std::function<void(std::optional<Json>)> answer) {
        backend_.createMemory(body, this, std::move(answer));
    };
    retry(std::nullopt, attemptOf(call), settlePush(&ChatDatabase::markMemorySynced, memory.id, std::move(done)));
}

void ChatSyncService::updateSession(const ChatSession &session)
{
    ChatSession changed = session;
    changed.updatedAt = clock_.now();
    changed.synced = SyncStatus::notSynced;
    database_.updateSession(changed);
    pushSession(changed, true);
}

void ChatSyncService::deleteSession(const QString &id)
{
    const QList<ChatSession> sessions = database_.listSessions();
    if (std::any_of(sessions.begin(), sessions.end(), [&id](const ChatSession &s) { return s.id == id; }))
        database_.deleteSession(id);
    pending_.add(id);
    if (isOnline_)
        deleteOnServer(id, [] {});
}

void ChatSyncService::deleteOnServer(const QString &id, std::function<void()> done)
{
    auto call = [this, id](std::function<void(std::optional<Json>)> answer) {
        backend_.deleteSession(id, this, [answer](bool deleted) {
            answer(deleted ? std::optional<Json>(true) : std::nullopt);
        });
    };
    retry(std::nullopt, attemptOf(call), [this, id, done = std::move(done)](std::optional<Json> answer) {
        if (answer)
            pending_.remove(id);
        else
            logline::warn(QStringLiteral("从后端删除会话失败: 重试耗尽, id=") + id);
        done();
    });
}

void ChatSyncService::sendPendingDeletions(std::function<void()> done)
{
    inTurn<QString>(
        pending_.ids(), [this](const QString &id, std::function<void()> next) { deleteOnServer(id, std::move(next)); },
        std::move(done));
}

void ChatSyncService::runSync(std::function<void(std::optional<Json>, std::function<void()>)> work,
                              std::function<void()> done)
{
    setSyncing(true);
    const quint64 generation = generation_;
    auto end = [this, generation, done = std::move(done)] {
        if (stale(generation))
            return;
        setSyncing(false);
        if (done)
            done();
    };
    sendPendingDeletions([this, generation, work = std::move(work), end] {
        // Only what was synced when the list was asked for can be missing
        // from it because the server deleted it; a push that lands meanwhile
        // is not in the answer yet.
        syncedWhenListed_.clear();
        try {
            for (const ChatSession &session : database_.listSessions()) {
                if (session.synced == SyncStatus::synced)
                    syncedWhenListed_.insert(session.id);
            }
        } catch (const StoreError &) {
        }
        backend_.getSessions(this, [this, generation, work, end](std::optional<Json> list) {
            if (!stale(generation))
                work(std::move(list), end);
        });
    });
}

void ChatSyncService::loadAndMerge(std::function<void()> done)
{
    runSync(
        [this](std::optional<Json> list, std::function<void()> end) {
            // A failed fetch is no answer: nothing is deleted or imported.
            if (!list)
                return end();
            mergeSessions(*list, [this, end] {
                removeDuplicates();
                end();
            });
        },
        std::move(done));
}

void ChatSyncService::mergeSessions(const Json &serverSessions, std::function<void()> done)
{
    const QStringList serverIds = idsOf(serverSessions);
    const QStringList pendingIds = pending_.ids();
    try {
        if (backend_.token()) {
            for (const ChatSession &local : database_.listSessions()) {
                if (local.synced == SyncStatus::synced && syncedWhenListed_.contains(local.id)
                    && !serverIds.contains(local.id)) {
                    logline::info(QStringLiteral("删除本地会话（后端已删除）: ") + local.id);
                    database_.deleteSession(local.id);
                }
            }
        }
    } catch (const StoreError &) {
        return done();
    }
    QList<Json> remotes;
    for (const Json &remote : serverSessions) {
        const std::optional<QString> id = json::stringAt(remote, "id");
        if (id && !pendingIds.contains(*id))
            remotes << remote;
    }
    const quint64 generation = generation_;
    inTurn<Json>(
        remotes,
        [this, generation](const Json &remote, std::function<void()> next) {
            if (!stale(generation))
                mergeSession(remote, std::move(next));
        },
        std::move(done));
}

void ChatSyncService::mergeSession(const Json &remote, std::function<void()> next)
{
    const std::optional<ChatSession> server = sessionFromServer(remote, clock_.now());
    if (!server)
        return next();
    try {
        std::optional<QDateTime> localTime;
        bool known = false;
        for (const ChatSession &listed : database_.listSessions()) {
            if (listed.id == server->id) {
                known = true;
                localTime = listed.updatedAt;
            }
        }
        if (!known)
            return importMessages(*server, std::move(next));
        // The row's own update time counts too: a rename changes it while
        // the last activity stays the newest message's time.
        if (const std::optional<ChatSession> row = database_.getSession(server->id))
            localTime = latest(localTime, row->updatedAt);
        const std::optional<QDateTime> serverTime = parseServerTime(remote.value("updated_at", Json()));
        if (!serverTime || !localTime)
            return next();
        // The server's copy of the session is stored once its messages are.
        if (*localTime < *serverTime)
            return mergeMessages(*server, std::move(next));
        if (*localTime > *serverTime) {
            const std::optional<ChatSession> row = database_.getSession(server->id);
            return pushSession(row.value_or(*server), true, [next](std::optional<QString>) { next(); });
        }
        database_.markSessionSynced(server->id);
    } catch (const StoreError &) {
    }
    next();
}

void ChatSyncService::withServerMessages(const ChatSession &session, std::function<void()> next,
                                         std::function<void(const Json &list)> use)
{
    const quint64 generation = generation_;
    backend_.getSessionMessages(session.id, this,
                                [this, generation, next, use = std::move(use)](std::optional<Json> list) {
                                    if (stale(generation))
                                        return;
                                    if (!list)
                                        return next();
                                    use(*list);
                                });
}

void ChatSyncService::importMessages(const ChatSession &session, std::function<void()> next)
{
    // Without its messages the session is not taken: an empty copy would be
    // cleaned up as an empty conversation, on the server too.
    withServerMessages(session, next, [this, session, next](const Json &list) {
        try {
            database_.saveSession(session);
            for (const Json &item : list) {
                if (const std::optional<ChatMessage> message = messageFromServer(item, session.id))
                    database_.saveMessage(*message);
            }
            // Saving messages touched the session; it is as new as the server's copy.
            database_.saveSession(session);
        } catch (const StoreError &error) {
            logline::warn(QStringLiteral("同步消息失败: ") + error.message());
        }
        next();
    });
}

void ChatSyncService::mergeMessages(const ChatSession &session, std::function<void()> next)
{
    withServerMessages(session, next, [this, session, next](const Json &list) {
        QList<ChatMessage> toPush;
        try {
            const QStringList serverIds = idsOf(list);
            QHash<QString, ChatMessage> localById;
            // Unsynced local messages the server knows under no id, by role
            // and content, oldest first: each may stand for one server message.
            QHash<QString, QStringList> unmatched;
            for (const ChatMessage &local : database_.getMessages(session.id)) {
                localById.insert(local.id, local);
                if (local.synced == SyncStatus::notSynced && !serverIds.contains(local.id))
                    unmatched[contentKey(local)] << local.id;
            }
            for (const Json &item : list) {
                const std::optional<ChatMessage> server = messageFromServer(item, session.id);
                if (!server)
                    continue;
                const auto local = localById.constFind(server->id);
                if (local == localById.cend()) {
                    QStringList &candidates = unmatched[contentKey(*server)];
                    if (candidates.isEmpty())
                        database_.saveMessage(*server);
                    else
                        database_.markMessageSynced(candidates.takeFirst());
                    continue;
                }
                if (!server->createdAt || !local->createdAt)
                    continue;
                if (*server->createdAt > *local->createdAt)
                    database_.saveMessage(*server);
                else if (*server->createdAt < *local->createdAt)
                    toPush << *local;
                else
                    database_.markMessageSynced(server->id);
            }
            database_.saveSession(session);
        } catch (const StoreError &error) {
            logline::warn(QStringLiteral("合并消息失败: ") + error.message());
        }
        inTurn<ChatMessage>(
            toPush,
            [this](const ChatMessage &message, std::function<void()> pushed) {
                syncMessage(message, [pushed](std::optional<QString>) { pushed(); });
            },
            next);
    });
}

void ChatSyncService::removeDuplicates()
{
    try {
        int total = 0;
        for (const ChatSession &session : database_.listSessions())
            total += database_.removeDuplicateMessages(session.id);
        if (total > 0)
            logline::info(QStringLiteral("🧹 总共清理了 %1 条重复消息").arg(total));
    } catch (const StoreError &error) {
        logline::warn(QStringLiteral("清理重复消息失败: ") + error.message());
    }
}

void ChatSyncService::backgroundSync(std::function<void()> done)
{
    if (isSyncing_ || !isOnline_) {
        if (done)
            done();
        return;
    }
    runSync(
        [this](std::optional<Json> list, std::function<void()> end) {
            if (!list)
                logline::warn(QStringLiteral("获取后端会话列表失败，降级为直接同步未同步数据: 会话列表不可用"));
            pushUnsynced(list ? idsOf(*list) : QStringList(), list.has_value(), std::move(end));
        },
        std::move(done));
}

void ChatSyncService::pushUnsynced(const QStringList &onServer, bool listKnown, std::function<void()> done)
{
    QList<ChatSession> sessions;
    QList<ChatMessage> messages;
    QList<AgentMemory> memories;
    try {
        sessions = database_.unsyncedSessions();
        messages = database_.unsyncedMessages();
        memories = database_.unsyncedMemories();
    } catch (const StoreError &error) {
        logline::warn(QStringLiteral("后台同步失败: ") + error.message());
        return done();
    }
    auto pushMemories = [this, sessions, messages, memories, done] {
        inTurn<AgentMemory>(
            memories,
            [this](const AgentMemory &memory, std::function<void()> next) {
                pushMemory(memory, [id = memory.id, next](std::optional<QString> failure) {
                    if (failure)
                        logline::warn(QStringLiteral("同步记忆失败: %1, %2").arg(id, *failure));
                    next();
                });
            },
            [sessions, messages, memories, done] {
                if (!sessions.isEmpty() || !messages.isEmpty() || !memories.isEmpty())
                    logline::info(QStringLiteral("后台同步完成: %1 个会话, %2 条消息, %3 条记忆")
                                      .arg(sessions.size())
                                      .arg(messages.size())
                                      .arg(memories.size()));
                done();
            });
    };
    auto pushMessages = [this, messages, pushMemories] {
        inTurn<ChatMessage>(
            messages,
            [this](const ChatMessage &message, std::function<void()> next) {
                syncMessage(message, [id = message.id, next](std::optional<QString> failure) {
                    if (failure)
                        logline::warn(QStringLiteral("同步消息失败: %1, %2").arg(id, *failure));
                    next();
                });
            },
            pushMemories);
    };
    inTurn<ChatSession>(
        sessions,
        [this, onServer, listKnown](const ChatSession &session, std::function<void()> next) {
            pushSession(session, listKnown && onServer.contains(session.id),
                        [id = session.id, next](std::optional<QString> failure) {
                            if (failure)
                                logline::warn(QStringLiteral("同步会话失败: %1, %2").arg(id, *failure));
                            next();
                        });
        },
        pushMessages);
}

void ChatSyncService::backfillTokenUsage(const QString &sessionId, std::function<void(bool)> done)
{
    backend_.getSessionMessages(sessionId, this, [this, sessionId, done = std::move(done)](std::optional<Json> list) {
        if (!list)
            return done(false);
        try {
            QHash<QString, ChatMessage> localById;
            for (const ChatMessage &local : database_.getMessages(sessionId))
                localById.insert(local.id, local);
            bool saved = false;
            for (const Json &item : *list) {
                const auto local = localById.constFind(json::stringAt(item, "id").value_or(QString()));
                if (local == localById.cend() || (local->metadata && local->metadata->contains("token_usage")))
                    continue;
                const Json metadata = item.value("metadata", Json());
                if (!metadata.is_object() || !metadata.contains("token_usage"))
                    continue;
                ChatMessage filled = *local;
                Json merged = local->metadata.value_or(Json::object());
                merged["token_usage"] = metadata["token_usage"];
                filled.metadata = merged;
                filled.synced = SyncStatus::synced;
                database_.saveMessage(filled);
                saved = true;
            }
            done(saved);
        } catch (const StoreError &error) {
            logline::warn(QStringLiteral("补拉消息 token 失败: ") + error.message());
            done(false);
        }
    });
}

void ChatSyncService::syncBeforeSignOut(int timeoutMs, std::function<void()> done)
{
    auto pending = std::make_shared<std::function<void()>>(std::move(done));
    auto timer = std::make_shared<Clock::TimerId>(0);
    auto finish = [this, pending, timer] {
        clock_.cancel(*timer);
        if (auto callback = std::exchange(*pending, nullptr))
            callback();
    };
    *timer = clock_.singleShot(timeoutMs, this, finish);
    if (isSyncing_) {
        // The sync already running is the attempt; wait for its end.
        auto *waiter = new QObject(this);
        connect(this, &ChatSyncService::changed, waiter, [this, waiter, finish] {
            if (!isSyncing_) {
                waiter->deleteLater();
                finish();
            }
        });
        return;
    }
    checkOnline([this, finish](bool online) {
        if (!online)
            return finish();
        backgroundSync(finish);
    });
}

void ChatSyncService::adoptSignedInUser(const QString &userId)
{
    ++generation_;
    if (isSyncing_)
        setSyncing(false);
    const std::optional<QString> owner = backend_.prefsGetString(ownerKey);
    if (owner && *owner != userId) {
        database_.wipeLocalConversations();
        pending_.clear();
        logline::info(QStringLiteral("🧹 本地会话属于其他账号，已清除"));
    }
    backend_.prefsSetString(ownerKey, userId);
}
