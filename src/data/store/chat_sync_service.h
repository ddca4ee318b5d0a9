#pragma once

#include "core/clock.h"
#include "core/json.h"
#include "data/store/chat_records.h"
#include "data/store/pending_deletions.h"
#include "data/store/sync_retry.h"

#include <QObject>
#include <QSet>

#include <functional>
#include <optional>

class BackendClient;
class ChatDatabase;

// Copies the local conversations to the server and merges the server's
// copies into the store: the online check, pushes with retries, the merge at
// start, the 300 s background sync and the token-usage backfill. A row is
// marked synced only after the server accepted it. Emits changed() whenever
// isOnline or isSyncing is set.
class ChatSyncService : public QObject
{
    Q_OBJECT
public:
    ChatSyncService(BackendClient &backend, ChatDatabase &database, Clock &clock, QObject *parent = nullptr);

    bool isOnline() const { return isOnline_; }
    bool isSyncing() const { return isSyncing_; }

    // The outcome of a push for a caller that waits: none once synced.
    using PushDone = std::function<void(std::optional<QString> failure)>;

    // Checks the server, merges and syncs when it answers, and starts the
    // 300 s timer (once). done runs after the merge. While the start is
    // held, it waits for releaseStart().
    void start(std::function<void()> done = {});
    // Holds start() until releaseStart(), so that the first sync carries the
    // sign-in that is still being restored.
    void holdStart();
    void releaseStart();
    void checkOnline(std::function<void(bool online)> done = {});
    void loadAndMerge(std::function<void()> done = {});
    // Sends pending deletions and pushes every unsynced row; skipped while
    // a sync runs or the server is offline.
    void backgroundSync(std::function<void()> done = {});

    // serverHasIt: update the server's copy (PUT) instead of creating it.
    void pushSession(const ChatSession &session, bool serverHasIt, PushDone done = {});
    // Notes the stored session as created by this client, which lets the
    // empty-conversation clean-up delete it on the server, and pushes it
    // (even when the note cannot be written).
    void pushNewSession(const ChatSession &session);
    void syncMessage(const ChatMessage &message, PushDone done = {});
    void pushMemory(const AgentMemory &memory, PushDone done = {});

    // Stores the session as changed now and unsynced, then updates the
    // server's title. Throws StoreError when the local write fails.
    void updateSession(const ChatSession &session);
    // Deletes the local session and remembers it until the server's copy is
    // deleted too. Throws StoreError when the local delete fails.
    void deleteSession(const QString &id);
    // Fills in the token usage that local messages of the session lack from
    // the server's copies; true when any message was saved.
    void backfillTokenUsage(const QString &sessionId, std::function<void(bool saved)> done);

    // One sync attempt before sign-out: done runs when it ends or after
    // timeoutMs, whichever comes first.
    void syncBeforeSignOut(int timeoutMs, std::function<void()> done);

    // The local store belongs to the user who signed in. When userId is not
    // the remembered owner, the previous owner's unsynced rows and pending
    // deletions are set aside in that owner's side file, then the previous
    // owner's conversations, memories, agent state and pending deletions
    // are removed; rows userId set aside earlier come back and are pushed
    // by the next sync. Work in flight is dropped either way, so nothing
    // read for the previous session is sent with the new one. Throws
    // StoreError when setting aside or the wipe fails; the owner is then
    // not changed.
    void adoptSignedInUser(const QString &userId);

signals:
    void changed();

private:
    using MarkSynced = void (ChatDatabase::*)(const QString &);

    void setOnline(bool online);
    void setSyncing(bool syncing);
    // The retry rule, dropping the run when the store changes owner.
    void retry(std::optional<QString> label, SyncAttempt attempt, std::function<void(std::optional<Json>)> done);
    // The end of a push: marks the row synced once the server accepted it
    // (during a bulk upload, with the rest of its page).
    std::function<void(std::optional<Json>)> settlePush(MarkSynced markSynced, QString id, PushDone done);
    // What a push writes once the server accepted it: at once, or during a
    // bulk upload with the other writes of its page, in one transaction.
    // Throws StoreError when written at once.
    void writeAfterPush(std::function<void()> write);
    void flushBulkWrites();
    void deleteOnServer(const QString &id, std::function<void()> done);
    // One sync run: marks it running, sends the pending deletions, fetches
    // the server's session list and hands it (none on failure) to work,
    // which calls its second argument when it is done.
    void runSync(std::function<void(std::optional<Json>, std::function<void()>)> work, std::function<void()> done);
    void sendPendingDeletions(std::function<void()> done);
    // Rows synced with another server address are unsynced for this one.
    void followServerAddress();
    // A server session to store: its copy, the server's values the session
    // notes remember, and whether a local row exists.
    struct ServerCopy
    {
        ChatSession session;
        Json seen;
        bool known = false;
    };
    // done gets the sessions whose messages the merge stored.
    void mergeSessions(Json serverSessions, std::function<void(const QStringList &touched)> done);
    // Deletes the synced sessions the server list lacks, or unsyncs them
    // when it lists none of them.
    void settleMissing(const QSet<QString> &syncedIds, const QSet<QString> &serverIds);
    static ChatSession keptLocalFields(ChatSession server, const ChatSession &local, const Json &seen,
                                       const Json &note);
    void takeServerCopy(const ServerCopy &copy, std::function<void()> next);
    // The server's messages of a session, read whole, only while this
    // sign-in lasts; a failed or partial fetch goes straight on to next.
    void withServerMessages(const ChatSession &session, std::function<void()> next,
                            std::function<void(const QList<ChatMessage> &messages)> use);
    // onServer: the ids the server listed, none when the list is unknown.
    void pushUnsynced(const std::optional<QSet<QString>> &onServer, std::function<void()> done);
    // Pushes the unsynced rows of a kind, read a page at a time; done gets
    // how many were read.
    template <typename Row>
    void pushEach(QList<Row> (ChatDatabase::*readPage)(qint64 &cursor, int limit),
                  std::function<void(const Row &, PushDone)> push, const QString &failureLine,
                  std::function<void(int count)> done);
    void removeDuplicates(const QStringList &sessionIds, std::function<void()> done);
    bool stale(quint64 generation) const { return generation != generation_; }

    BackendClient &backend_;
    ChatDatabase &database_;
    Clock &clock_;
    PendingDeletions pending_;
    bool isOnline_ = false;
    QSet<QString> syncedWhenListed_;
    bool isSyncing_ = false;
    quint64 generation_ = 0;
    std::optional<Clock::TimerId> periodicTimer_;
    // While a bulk upload runs: the writes after accepted pushes, not yet done.
    std::optional<QList<std::function<void()>>> bulkWrites_;
    bool startHeld_ = false;
    std::function<void()> heldStart_;
};
