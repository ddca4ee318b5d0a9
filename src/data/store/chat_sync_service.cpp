/*
 * Keeps the local conversation store and the server's copy in step, in both directions. A merge
 * takes the server's session list, compares update times and then deletes, fetches, pushes or
 * marks; a background round uploads the rows still marked unsynced. Both run inside runSync, which
 * sends waiting deletions first, then fetches the list and holds the syncing flag until the end
 * callback. Everything is chained through callbacks on the event loop, so long work is cut into
 * pages, slices and lanes. adoptSignedInUser raises generation_, and a chain that finds its
 * generation stale stops without calling back.
 */
#include "data/store/chat_sync_service.h"

#include "core/log.h"
#include "data/store/aside_rows.h"
#include "data/store/chat_database.h"
#include "data/store/in_turn.h"
#include "data/store/server_forms.h"
#include "data/store/server_time.h"
#include "data/store/store_error.h"
#include "services/backend/backend_client.h"

#include <QHash>
#include <QTimer>

#include <utility>

namespace {

// Five minutes between periodic rounds.
constexpr qint64 syncIntervalMs = 300'000;
// Pushes and fetches under way at once.
constexpr int pushLanes = 4;
// Unsynced rows read, pushed and marked synced as one page.
constexpr qsizetype pushPageSize = 50;
// Server sessions compared with their local rows per turn of the event loop.
constexpr qsizetype mergeSliceSize = 100;
// Sessions cleaned of duplicate messages per turn of the event loop.
constexpr qsizetype cleanUpSliceSize = 20;
// The two keys live in different places: the owner in the backend client's preferences, the server
// address among the database's own config values.
const QString ownerKey = QStringLiteral("store_owner_user_id");
const QString syncedServerKey = QStringLiteral("synced_server_address");

// Adapts a server call that only gives none on failure to a retry attempt.
template <typename Call>
SyncAttempt attemptOf(Call call)
{
    // The empty error text stands for a failure without a reason. call is captured by copy and
    // stays intact, so the attempt can be run again for each retry.
    return [call](std::function<void(std::optional<Json>, QString)> settle) {
        call([settle](std::optional<Json> answer) { settle(std::move(answer), QString()); });
    };
}

QString contentKey(const ChatMessage &message)
{
    // The NUL keeps the role and the content apart, so two different pairs cannot run together
    // into the same key.
    return valueName(message.role) + QChar(u'\0') + message.content;
}

std::optional<QDateTime> latest(const std::optional<QDateTime> &a, const std::optional<QDateTime> &b)
{
    // With one time missing the other is the answer; with both missing the result is empty.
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
    // Set before the signal goes out, because syncBeforeSignOut reads the flag when changed
    // arrives.
    isSyncing_ = syncing;
    emit changed();
}

void ChatSyncService::retry(std::optional<QString> label, SyncAttempt attempt,
                            std::function<void(std::optional<Json>)> done)
{
    // Generation and token are taken once, when the work is asked for, and compared again at each
    // attempt, which may come much later.
    const quint64 generation = generation_;
    const std::optional<QString> token = backend_.token();
    retrySync(
        clock_, this, std::move(label),
        [this, generation, token, attempt = std::move(attempt)](
            std::function<void(std::optional<Json>, QString)> settle) {
            // Neither settles nor reports: the chain simply ends here, and done is not called.
            // Code that must run after an account change cannot depend on it.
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

void ChatSyncService::holdStart()
{
    startHeld_ = true;
}

void ChatSyncService::releaseStart()
{
    // Cleared before the held start runs, because that calls start() again and would otherwise be
    // held a second time. The exchange empties the slot first, so a held start runs once.
    startHeld_ = false;
    if (auto held = std::exchange(heldStart_, nullptr))
        held();
}

void ChatSyncService::start(std::function<void()> done)
{
    if (startHeld_) {
        // There is one slot: a later held start replaces an earlier one together with its
        // callback.
        heldStart_ = [this, done = std::move(done)] { start(done); };
        return;
    }
    // start() can run more than once, but the timer is made the first time and kept. Its rounds
    // only upload unsynced rows; the merge with the server's list belongs to start() itself.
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
        // The merge goes first, so that server deletions and newer copies are settled before
        // unsynced rows go up. runSync clears the syncing flag before it calls back, otherwise
        // backgroundSync would return at once. done means that the merge is over and the upload
        // has begun, not that it has ended.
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
        // Stored before the callback, since backgroundSync, often called from it, tests isOnline_.
        setOnline(healthy);
        if (done)
            done(healthy);
    });
}

std::function<void(std::optional<Json>)> ChatSyncService::settlePush(void (ChatDatabase::*markSynced)(const QString &),
                                                                     QString id, PushDone done)
{
    // Turns a server answer into the local mark and a result for the caller: an empty optional is
    // success, a text is the reason of failure. While bulkWrites_ is open the mark is merely
    // queued, so success then means that the server accepted the row; a mark that cannot be
    // written shows up later, in flushBulkWrites.
    return [this, markSynced, id = std::move(id), done = std::move(done)](std::optional<Json> answer) {
        std::optional<QString> failure = QStringLiteral("operation returned null");
        if (answer) {
            try {
                writeAfterPush([this, markSynced, id] { (database_.*markSynced)(id); });
                failure.reset();
            } catch (const StoreError &error) {
                failure = error.message();
            }
        }
        if (done)
            done(failure);
    };
}

void ChatSyncService::writeAfterPush(std::function<void()> write)
{
    // bulkWrites_ exists while pushUnsynced runs. A push started elsewhere in that time queues its
    // mark too and has it written with the next flush.
    if (!bulkWrites_)
        return write();
    bulkWrites_->append(std::move(write));
}

void ChatSyncService::flushBulkWrites()
{
    if (!bulkWrites_ || bulkWrites_->isEmpty())
        return;
    // Rows left unmarked stay unsynced and go up again: the server stores by id.
    try {
        database_.batch([this] {
            for (const std::function<void()> &write : std::as_const(*bulkWrites_))
                write();
        });
    } catch (const StoreError &error) {
        logline::warn(QStringLiteral("⚠️ 标记已同步失败，下次同步重新上传: ") + error.message());
    }
    // Emptied after a failed batch as well, so the same writes are not tried again with the next
    // page.
    bulkWrites_->clear();
}

void ChatSyncService::pushSession(const ChatSession &session, bool serverHasIt, PushDone done)
{
    const QString id = session.id;
    const QString title = session.title;
    // Only the id and title are filled in for a new session, and only the title is updated on a
    // known one. Pin and creation time are not sent, which is why keptLocalFields has to look
    // after them in a merge.
    auto call = [this, id, title, serverHasIt](std::function<void(std::optional<Json>)> answer) {
        if (serverHasIt)
            backend_.updateSessionTitle(id, title, this, std::move(answer));
        else
            backend_.createSession(sessionBody(ChatSession{.id = id, .title = title}), this, std::move(answer));
    };
    auto settle = settlePush(&ChatDatabase::markSessionSynced, id, std::move(done));
    retry(std::nullopt, attemptOf(call),
          [this, id, serverHasIt, settle = std::move(settle)](std::optional<Json> answer) {
              // The server's own stamps on a new copy are what later merges
              // compare with, to tell its changes from its first stamps.
              if (answer && !serverHasIt && answer->is_object()) {
                  // Must have the same shape as seen in mergeSessions, with null for a value the
                  // server left out, because keptLocalFields compares the two for equality.
                  const Json note = {{"server_seen",
                                      {{"created_at", answer->value("created_at", Json())},
                                       {"is_pinned", answer->value("is_pinned", Json())}}}};
                  try {
                      // Queued before the mark that settle adds, so in bulk mode both land in the
                      // same batch. A note that cannot be stored does not fail the push; the next
                      // merge then takes the server's values.
                      writeAfterPush([this, id, note] { database_.setSessionNote(id, note); });
                  } catch (const StoreError &) {
                  }
              }
              settle(std::move(answer));
          });
}

void ChatSyncService::pushNewSession(const ChatSession &session)
{
    // Without the note the clean-up never deletes it: the safe side.
    try {
        // Written before the push, so that the note is there however the upload ends.
        database_.setSessionNote(session.id, {{"created_here", true}});
    } catch (const StoreError &) {
    }
    pushSession(session, false);
}

void ChatSyncService::syncMessage(const ChatMessage &message, PushDone done)
{
    // The body is built once, so all retries send the same content even if the row changes
    // meanwhile.
    const Json body = messageBody(message);
    const QString sessionId = message.sessionId;
    // Carries the length and not the text: a message of 12 characters ends its label in "12c".
    const QString label =
        QStringLiteral("sync-message(%1,%2c)").arg(valueName(message.role)).arg(message.content.size());
    // createMessage reports its own error text, so this call needs no attemptOf.
    SyncAttempt attempt = [this, sessionId, body](std::function<void(std::optional<Json>, QString)> settle) {
        backend_.createMessage(sessionId, body, this, std::move(settle));
    };
    retry(label, std::move(attempt),
          [message, settle = settlePush(&ChatDatabase::markMessageSynced, message.id, std::move(done))](
              std::optional<Json> answer) {
              // Reached after the last retry. settle still runs below with the empty answer, so
              // the caller hears of the failure and the row stays unsynced for a later round.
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
    // The change is stored locally first, marked unsynced and with a fresh time. If the push
    // fails, a background round finds the row by its mark, and a merge sees that it is newer than
    // the server's copy.
    ChatSession changed = session;
    changed.updatedAt = clock_.now();
    changed.synced = SyncStatus::notSynced;
    database_.updateSession(changed);
    pushSession(changed, true);
}

void ChatSyncService::deleteSession(const QString &id)
{
    if (database_.getSession(id))
        database_.deleteSession(id);
    // Recorded before the server is asked, so the deletion survives being offline or a failed
    // call. While the id is listed, mergeSessions passes over the session and does not bring it
    // back.
    pending_.add(id);
    if (isOnline_)
        deleteOnServer(id, [] {});
}

void ChatSyncService::deleteOnServer(const QString &id, std::function<void()> done)
{
    auto call = [this, id](std::function<void(std::optional<Json>)> answer) {
        backend_.deleteSession(id, this, [answer](bool deleted) {
            // A plain false becomes an empty answer, the form in which the retry logic recognises
            // a failure.
            answer(deleted ? std::optional<Json>(true) : std::nullopt);
        });
    };
    retry(std::nullopt, attemptOf(call), [this, id, done = std::move(done)](std::optional<Json> answer) {
        // Only a confirmed deletion leaves the list; a failed one stays and is sent again at the
        // start of the next round. done runs in both cases, so one failure does not hold up the
        // ids after it.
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
    // work receives the list, or nothing after a failed fetch, and has to call the end callback on
    // each of its paths. Until then isSyncing_ stays set and backgroundSync refuses to start.
    setSyncing(true);
    const quint64 generation = generation_;
    auto end = [this, generation, done = std::move(done)] {
        // After an account change the flag no longer belongs to this run: adoptSignedInUser has
        // cleared it, and a newer run may have set it again.
        if (stale(generation))
            return;
        setSyncing(false);
        if (done)
            done();
    };
    // Deletions go first, so the list fetched afterwards should no longer name those sessions. The
    // address check precedes the reading of synced ids: after a change of server the rows are
    // unmarked by then and cannot be taken for deleted ones.
    sendPendingDeletions([this, generation, work = std::move(work), end] {
        followServerAddress();
        // Only what was synced when the list was asked for can be missing
        // from it because the server deleted it; a push that lands meanwhile
        // is not in the answer yet.
        syncedWhenListed_.clear();
        // If the read fails the set stays empty, and settleMissing then finds nothing to delete.
        try {
            syncedWhenListed_ = database_.syncedSessionIds();
        } catch (const StoreError &) {
        }
        backend_.getSessions(this, [this, generation, work, end](std::optional<Json> list) {
            if (!stale(generation))
                work(std::move(list), end);
        });
    });
}

void ChatSyncService::followServerAddress()
{
    const QString address = backend_.apiClient().baseUrl();
    try {
        const std::optional<QString> known = database_.configValue(syncedServerKey);
        // Three cases: the same address needs nothing, a different one makes all rows unsynced,
        // and with none recorded yet the address is merely noted.
        if (known == address)
            return;
        if (known) {
            database_.markAllUnsynced();
            logline::info(QStringLiteral("🔁 服务器地址已变更，本地会话将重新上传: %1 → %2").arg(*known, address));
        }
        // Recorded after the rows are unmarked. If unmarking fails, the old address stays and the
        // next round tries again.
        database_.setConfigValue(syncedServerKey, address);
    } catch (const StoreError &error) {
        logline::warn(QStringLiteral("⚠️ 记录同步服务器地址失败: ") + error.message());
    }
}

void ChatSyncService::loadAndMerge(std::function<void()> done)
{
    runSync(
        [this](std::optional<Json> list, std::function<void()> end) {
            // A failed fetch is no answer: nothing is deleted or imported.
            if (!list)
                return end();
            // Only the sessions the merge fetched are searched for duplicates, since those are the
            // ones that may have gained messages.
            mergeSessions(std::move(*list),
                          [this, end](const QStringList &touched) { removeDuplicates(touched, end); });
        },
        std::move(done));
}

void ChatSyncService::settleMissing(const QSet<QString> &syncedIds, const QSet<QString> &serverIds)
{
    QStringList missing;
    bool anyListed = false;
    // A session counts as missing if it was synced when the list was requested and still is. With
    // A, B and C synced and a list naming A and C, B is deleted locally; with a list naming none
    // of the three, all three are marked for upload instead.
    for (const QString &id : syncedIds) {
        if (!syncedWhenListed_.contains(id))
            continue;
        if (serverIds.contains(id))
            anyListed = true;
        else
            missing << id;
    }
    if (missing.isEmpty())
        return;
    try {
        // A list that names none of the synced conversations comes from a
        // reset account or another server, not from deletions: they go up
        // again instead.
        if (!anyListed) {
            logline::warn(QStringLiteral("⚠️ 后端未列出任何已同步的本地会话，改为重新上传: %1 个").arg(missing.size()));
            database_.markSessionsUnsynced(missing);
            return;
        }
        database_.batch([this, &missing] {
            for (const QString &id : missing) {
                logline::info(QStringLiteral("删除本地会话（后端已删除）: ") + id);
                database_.deleteSession(id);
            }
        });
    } catch (const StoreError &error) {
        logline::warn(QStringLiteral("⚠️ 合并会话列表失败: ") + error.message());
    }
}

void ChatSyncService::mergeSessions(Json serverSessions, std::function<void(const QStringList &)> done)
{
    // All or nothing: an entry skipped as unreadable would look like a session the server had
    // deleted. The code below also relies on each returned entry having an id.
    const std::optional<QList<Json>> items = readableItems(std::move(serverSessions));
    if (!items) {
        logline::warn(QStringLiteral("⚠️ 会话列表无法完整读取，本轮不改动本地会话"));
        return done({});
    }
    QSet<QString> syncedIds;
    try {
        syncedIds = database_.syncedSessionIds();
    } catch (const StoreError &error) {
        logline::warn(QStringLiteral("⚠️ 合并会话列表失败: ") + error.message());
        return done({});
    }
    QSet<QString> serverIds;
    for (const Json &item : *items)
        serverIds.insert(*json::stringAt(item, "id"));
    // Without a sign-in the list is no proof of a deletion, so this step is skipped while the
    // comparison below still runs.
    if (backend_.token())
        settleMissing(syncedIds, serverIds);

    const QStringList pendingList = pending_.ids();
    // What the slices below find, for the steps after them.
    struct Plan
    {
        QSet<QString> pendingIds;
        QList<ServerCopy> fetches;
        QList<ChatSession> toPush;
        QStringList touched;
    };
    // Shared because it outlives this function: the slices fill it in later turns, then fetchAll,
    // pushAll and done read it in that order. The steps are defined last to first, as each
    // captures the one that follows it.
    auto plan = std::make_shared<Plan>(Plan{QSet<QString>(pendingList.begin(), pendingList.end()), {}, {}, {}});
    const quint64 generation = generation_;
    auto pushAll = [this, generation, plan, done] {
        if (stale(generation))
            return;
        inLanes<ChatSession>(
            plan->toPush, pushLanes,
            [this](const ChatSession &session, std::function<void()> next) {
                // A failed push is passed over, so the lane goes on. The local row remains the
                // newer one, and the next merge picks it again.
                pushSession(session, true, [next](std::optional<QString>) { next(); });
            },
            [plan, done] { done(plan->touched); });
    };
    auto fetchAll = [this, generation, plan, pushAll] {
        if (stale(generation))
            return;
        inLanes<ServerCopy>(
            plan->fetches, pushLanes,
            [this, generation, plan](const ServerCopy &copy, std::function<void()> next) {
                // Returning without next stops the lane for good, which is right here: the account
                // has changed and nobody waits for this run.
                if (stale(generation))
                    return;
                plan->touched << copy.session.id;
                takeServerCopy(copy, std::move(next));
            },
            pushAll);
    };
    // A slice of the list per turn of the event loop: its local rows read by
    // id, its marks in one write. A slice whose rows cannot be read is left
    // for a later round.
    inSlices<Json>(
        this, *items, mergeSliceSize,
        [this, generation, plan](const QList<Json> &slice) {
            if (stale(generation))
                return;
            QStringList ids;
            for (const Json &item : slice)
                ids << *json::stringAt(item, "id");
            QHash<QString, SessionSyncState> locals;
            try {
                locals = database_.sessionSyncStates(ids);
            } catch (const StoreError &error) {
                logline::warn(QStringLiteral("⚠️ 合并会话列表失败: ") + error.message());
                return;
            }
            const QDateTime now = clock_.now();
            QStringList toMark;
            for (const Json &item : slice) {
                std::optional<ChatSession> server = sessionFromServer(item, now);
                // A session whose deletion still waits to be sent is left out, or it would be
                // fetched back as a new one.
                if (!server || plan->pendingIds.contains(server->id))
                    continue;
                const Json seen = {{"created_at", item.value("created_at", Json())},
                                   {"is_pinned", item.value("is_pinned", Json())}};
                const auto local = locals.constFind(server->id);
                // Unknown here, so it is fetched whole, with no local fields or messages to weigh
                // against it.
                if (local == locals.cend()) {
                    plan->fetches << ServerCopy{*server, seen, false};
                    continue;
                }
                // The row's own update time counts too: a rename changes it
                // while the last activity stays the newest message's time.
                const std::optional<QDateTime> localTime = latest(local->lastMessageAt, local->session.updatedAt);
                // Read from the entry itself, so a missing time shows as missing. Without a time
                // on both sides there is nothing to compare, and the session is left as it is.
                const std::optional<QDateTime> serverTime = parseServerTime(item.value("updated_at", Json()));
                if (!serverTime || !localTime)
                    continue;
                // Say the last local message is from 10:00 and a rename from 10:05, so localTime
                // is 10:05. A server time of 10:07 fetches the server's copy, 10:03 pushes the
                // local one, and 10:05 leaves the content alone and only marks an unsynced row as
                // synced.
                if (*localTime < *serverTime)
                    plan->fetches << ServerCopy{keptLocalFields(*server, local->session, seen, local->note), seen, true};
                else if (*localTime > *serverTime)
                    plan->toPush << local->session;
                else if (local->session.synced == SyncStatus::notSynced)
                    toMark << server->id;
            }
            // Has its own try, so a failed mark does not undo the fetches and pushes already
            // planned from this slice.
            try {
                database_.markSessionsSynced(toMark);
            } catch (const StoreError &error) {
                logline::warn(QStringLiteral("⚠️ 合并会话列表失败: ") + error.message());
            }
        },
        fetchAll);
}

ChatSession ChatSyncService::keptLocalFields(ChatSession server, const ChatSession &local, const Json &seen,
                                             const Json &note)
{
    // The server stamps its own creation time and no pin on a session this
    // client uploads; those stay local until the server changes them.
    const Json lastSeen = note.value("server_seen", Json());
    // Without a note of earlier server values there is no telling who changed what, so the
    // server's fields stand.
    if (!lastSeen.is_object())
        return server;
    // seen must hold both keys, as mergeSessions builds it. For example, if the noted pin was
    // false and the server still says false, a local pin is kept; once the server says true, its
    // value is taken.
    if (seen["created_at"] == lastSeen.value("created_at", Json()))
        server.createdAt = local.createdAt;
    if (seen["is_pinned"] == lastSeen.value("is_pinned", Json()))
        server.isPinned = local.isPinned;
    return server;
}

void ChatSyncService::withServerMessages(const ChatSession &session, std::function<void()> next,
                                         std::function<void(const QList<ChatMessage> &messages)> use)
{
    // next is called here when there is no usable list. Otherwise use takes over and must see to
    // it that next runs; forgetting that would leave a lane hanging and the round without an end.
    const quint64 generation = generation_;
    backend_.getSessionMessages(
        session.id, this, [this, generation, session, next, use = std::move(use)](std::optional<Json> list) {
            if (stale(generation))
                return;
            if (!list)
                return next();
            // A list read in part is no copy of the conversation: it is left
            // for a later round rather than stored short.
            const std::optional<QList<Json>> items = readableItems(std::move(*list));
            if (!items) {
                logline::warn(QStringLiteral("⚠️ 会话 %1 的消息列表无法完整读取，本轮跳过").arg(session.id));
                return next();
            }
            QList<ChatMessage> messages;
            for (const Json &item : *items)
                messages << *messageFromServer(item, session.id);
            use(messages);
        });
}

void ChatSyncService::takeServerCopy(const ServerCopy &copy, std::function<void()> next)
{
    withServerMessages(copy.session, next, [this, copy, next](const QList<ChatMessage> &serverMessages) {
        const Json note = {{"server_seen", copy.seen}};
        // The session has no local row, so the server's messages are stored as they come. After a
        // failure the session is still unknown, and a later merge fetches it again.
        if (!copy.known) {
            try {
                database_.storeServerCopy(copy.session, serverMessages, {}, note);
            } catch (const StoreError &error) {
                logline::warn(QStringLiteral("同步消息失败: ") + error.message());
            }
            return next();
        }
        QList<ChatMessage> toSave;
        QStringList toMark;
        QList<ChatMessage> toPush;
        try {
            QSet<QString> serverIds;
            for (const ChatMessage &server : serverMessages)
                serverIds.insert(server.id);
            QHash<QString, ChatMessage> localById;
            // Unsynced local messages the server knows under no id, by role
            // and content, oldest first: each may stand for one server message.
            QHash<QString, QStringList> unmatched;
            for (const ChatMessage &local : database_.getMessages(copy.session.id)) {
                localById.insert(local.id, local);
                // Synced messages are left out: the server has had them under their own id, so
                // they cannot stand for a message with another one.
                if (local.synced == SyncStatus::notSynced && !serverIds.contains(local.id))
                    unmatched[contentKey(local)] << local.id;
            }
            for (const ChatMessage &server : serverMessages) {
                const auto local = localById.constFind(server.id);
                // No message has this id here, but an unsynced one with the same role and content
                // may be the same message. With two local "hi" and one from the server, the first
                // local one is marked synced, the server's is not saved, and the second stays
                // unsynced. takeFirst uses each candidate once.
                if (local == localById.cend()) {
                    QStringList &candidates = unmatched[contentKey(server)];
                    if (candidates.isEmpty())
                        toSave << server;
                    else
                        toMark << candidates.takeFirst();
                    continue;
                }
                if (!server.createdAt || !local->createdAt)
                    continue;
                // For an id known on both sides the creation time decides: the later version
                // replaces the other, and equal times only need the mark.
                if (*server.createdAt > *local->createdAt)
                    toSave << server;
                else if (*server.createdAt < *local->createdAt)
                    toPush << *local;
                else
                    toMark << server.id;
            }
            database_.storeServerCopy(copy.session, toSave, toMark, note);
        } catch (const StoreError &error) {
            logline::warn(QStringLiteral("合并消息失败: ") + error.message());
        }
        // Runs after the local store step, one message at a time in the order of the server's
        // list. A failed push moves on like a successful one, so next is reached.
        inTurn<ChatMessage>(
            toPush,
            [this](const ChatMessage &message, std::function<void()> pushed) {
                syncMessage(message, [pushed](std::optional<QString>) { pushed(); });
            },
            next);
    });
}

void ChatSyncService::removeDuplicates(const QStringList &sessionIds, std::function<void()> done)
{
    struct Count
    {
        int total = 0;
        bool failed = false;
    };
    auto count = std::make_shared<Count>();
    // Each session reads all its messages: a few sessions per turn.
    inSlices<QString>(
        this, sessionIds, cleanUpSliceSize,
        [this, count](const QList<QString> &slice) {
            // After a StoreError the remaining slices do nothing, but the last callback still
            // runs, so the round ends normally, without the total being logged.
            if (count->failed)
                return;
            try {
                for (const QString &id : slice)
                    count->total += database_.removeDuplicateMessages(id);
            } catch (const StoreError &error) {
                count->failed = true;
                logline::warn(QStringLiteral("清理重复消息失败: ") + error.message());
            }
        },
        [count, done = std::move(done)] {
            if (count->total > 0 && !count->failed)
                logline::info(QStringLiteral("🧹 总共清理了 %1 条重复消息").arg(count->total));
            done();
        });
}

void ChatSyncService::backgroundSync(std::function<void()> done)
{
    // Nothing to start, yet done is called, so for the caller it means "finished or not possible
    // now".
    if (isSyncing_ || !isOnline_) {
        if (done)
            done();
        return;
    }
    runSync(
        [this](std::optional<Json> list, std::function<void()> end) {
            const std::optional<QList<Json>> items = list ? readableItems(std::move(*list)) : std::nullopt;
            if (!items)
                logline::warn(QStringLiteral("获取后端会话列表失败，降级为直接同步未同步数据: 会话列表不可用"));
            // Stays empty when the list could not be read, as opposed to a list with no sessions.
            // In both cases pushUnsynced sends its sessions as new ones, which relies on the
            // server storing by id.
            std::optional<QSet<QString>> onServer;
            if (items) {
                onServer.emplace();
                for (const Json &item : *items)
                    onServer->insert(*json::stringAt(item, "id"));
            }
            pushUnsynced(onServer, std::move(end));
        },
        std::move(done));
}

template <typename Row>
void ChatSyncService::pushEach(QList<Row> (ChatDatabase::*readPage)(qint64 &, int),
                               std::function<void(const Row &, PushDone)> push, const QString &failureLine,
                               std::function<void(int count)> done)
{
    // A page of rows is read, pushed and marked at a time, each page read in
    // a turn of its own, so no turn reads or writes them all. A row synced
    // or deleted meanwhile is not read; a message or memory saved again
    // comes again.
    struct Run
    {
        qint64 cursor = 0;
        int count = 0;
        std::function<void()> nextPage;
    };
    auto run = std::make_shared<Run>();
    const quint64 generation = generation_;
    // Holds itself weakly, because Run owns this function and a strong pointer would keep both
    // alive for ever. Between pages the lanes' callback and the timer keep Run alive; for the
    // first call the local pointer does.
    run->nextPage = [this, generation, readPage, push = std::move(push), failureLine, done = std::move(done),
                     weak = std::weak_ptr<Run>(run)] {
        const std::shared_ptr<Run> self = weak.lock();
        if (!self || stale(generation))
            return;
        QList<Row> rows;
        try {
            rows = (database_.*readPage)(self->cursor, pushPageSize);
        } catch (const StoreError &error) {
            logline::warn(QStringLiteral("后台同步失败: ") + error.message());
            // A failed read counts as the end of this kind of row, so the next kind still gets its
            // turn.
            rows.clear();
        }
        if (rows.isEmpty())
            return done(self->count);
        // Counts the rows tried, including those the server refuses. With 120 unsynced rows the
        // pages hold 50, 50 and 20, a fourth read comes back empty, and done receives 120.
        self->count += int(rows.size());
        inLanes<Row>(
            rows, pushLanes,
            [push, failureLine](const Row &row, std::function<void()> pushed) {
                push(row, [id = row.id, failureLine, pushed](std::optional<QString> failure) {
                    if (failure)
                        logline::warn(failureLine.arg(id, *failure));
                    pushed();
                });
            },
            [this, self] {
                // The marks of this page are written before the next one is read. The zero timer
                // returns to the event loop in between and keeps the pages from nesting ever
                // deeper calls.
                flushBulkWrites();
                QTimer::singleShot(0, this, [self] { self->nextPage(); });
            });
    };
    run->nextPage();
}

void ChatSyncService::pushUnsynced(const std::optional<QSet<QString>> &onServer, std::function<void()> done)
{
    // One write per page of accepted rows instead of one per row.
    bulkWrites_.emplace();
    struct Counts
    {
        int sessions = 0;
        int messages = 0;
        int memories = 0;
    };
    auto counts = std::make_shared<Counts>();
    // Last link of a chain defined backwards: sessions, then messages, then memories, then this.
    // The flush must precede the reset, which would throw queued marks away. If the account
    // changes midway this is not reached, and adoptSignedInUser does both.
    auto report = [this, counts, done](int memories) {
        counts->memories = memories;
        flushBulkWrites();
        bulkWrites_.reset();
        if (counts->sessions > 0 || counts->messages > 0 || counts->memories > 0)
            logline::info(QStringLiteral("后台同步完成: %1 个会话, %2 条消息, %3 条记忆")
                              .arg(counts->sessions)
                              .arg(counts->messages)
                              .arg(counts->memories));
        done();
    };
    auto pushMemories = [this, counts, report](int messages) {
        counts->messages = messages;
        pushEach<AgentMemory>(
            &ChatDatabase::unsyncedMemoriesAfter,
            [this](const AgentMemory &memory, PushDone pushed) { pushMemory(memory, std::move(pushed)); },
            QStringLiteral("同步记忆失败: %1, %2"), report);
    };
    auto pushMessages = [this, counts, pushMemories](int sessions) {
        counts->sessions = sessions;
        pushEach<ChatMessage>(
            &ChatDatabase::unsyncedMessagesAfter,
            [this](const ChatMessage &message, PushDone pushed) { syncMessage(message, std::move(pushed)); },
            QStringLiteral("同步消息失败: %1, %2"), pushMemories);
    };
    // Sessions go first, because each message is sent to a session by its id and that session
    // should exist on the server by then.
    pushEach<ChatSession>(
        &ChatDatabase::unsyncedSessionsAfter,
        [this, onServer](const ChatSession &session, PushDone pushed) {
            pushSession(session, onServer && onServer->contains(session.id), std::move(pushed));
        },
        QStringLiteral("同步会话失败: %1, %2"), pushMessages);
}

void ChatSyncService::backfillTokenUsage(const QString &sessionId, std::function<void(bool)> done)
{
    backend_.getSessionMessages(sessionId, this, [this, sessionId, done = std::move(done)](std::optional<Json> list) {
        if (!list)
            return done(false);
        // Adds the server's token_usage to local messages that have none and changes nothing else.
        // done(true) means that at least one message was saved, so a caller can tell whether there
        // is anything new to show.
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
                // Starts from the local metadata, so its other keys survive the addition.
                Json merged = local->metadata.value_or(Json::object());
                merged["token_usage"] = metadata["token_usage"];
                filled.metadata = merged;
                // The added value came from the server, so there is nothing to send back.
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
    // Shared by the timer and the end of the sync, whichever comes first. The exchange in finish
    // empties it, so the callback runs once even if both arrive. The timer's id is shared as well,
    // because finish is made before the timer exists.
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
        // changed also reports a new online state, hence the test of the flag. The waiter is the
        // connection's context object, so deleting it ends the connection.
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
        // The timeout ends the waiting, not the upload. It also covers a run that becomes stale
        // and therefore does not call back.
        backgroundSync(finish);
    });
}

void ChatSyncService::adoptSignedInUser(const QString &userId)
{
    // Raised before anything else, so that callbacks of the former account are already stale when
    // the rows below change.
    ++generation_;
    // The queued marks concern rows still in the database. Written now, they keep uploads the
    // server has accepted from being treated as unsynced when the rows are set aside.
    flushBulkWrites();
    bulkWrites_.reset();
    // The run that set the flag has just become stale and will not clear it. The signal also
    // releases a waiting syncBeforeSignOut.
    if (isSyncing_)
        setSyncing(false);
    const std::optional<QString> owner = backend_.prefsGetString(ownerKey);
    // With no owner recorded, or the same one, the local rows stay and belong to this user from
    // here on.
    if (owner && *owner != userId) {
        // Setting aside comes before the wipe: if it throws, the conversations are still in place.
        // The waiting deletions are saved along with the rows and then dropped here, as they must
        // not be sent under the new account.
        setRowsAside(database_, asideFilePath(database_, *owner), pending_.ids());
        database_.wipeLocalConversations();
        pending_.clear();
        logline::info(QStringLiteral("🧹 本地会话属于其他账号，未同步的内容已暂存，本地已清除"));
    }
    // Recorded after the wipe, so that a switch broken off earlier still finds the former owner
    // and is done again at the next sign-in.
    backend_.prefsSetString(ownerKey, userId);
    try {
        const QStringList pending = takeRowsBack(database_, asideFilePath(database_, userId));
        // Deletions this user left waiting earlier join the list again and go out with the next
        // round.
        for (const QString &id : pending)
            pending_.add(id);
    } catch (const StoreError &error) {
        logline::warn(QStringLiteral("⚠️ 取回本账号暂存的会话失败，下次登录再试: ") + error.message());
    }
}
