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
    // 300 s timer (once). done runs after the merge.
    void start(std::function<void()> done = {});
    void checkOnline(std::function<void(bool online)> done = {});
    void loadAndMerge(std::function<void()> done = {});
    // Sends pending deletions and pushes every unsynced row; skipped while
    // a sync runs or the server is offline.
    void backgroundSync(std::function<void()> done = {});

    // serverHasIt: update the server's copy (PUT) instead of creating it.
    void pushSession(const ChatSession &session, bool serverHasIt, PushDone done = {});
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
    // the remembered owner, the previous owner's conversations, memories,
    // agent state and pending deletions are removed. Work in flight is
    // dropped either way, so nothing read for the previous session is sent
    // with the new one. Throws StoreError when the wipe fails; the owner is
    // then not changed.
    void adoptSignedInUser(const QString &userId);

signals:
    void changed();

private:
    void setOnline(bool online);
    void setSyncing(bool syncing);
    // The retry rule, dropping the run when the store changes owner.
    void retry(std::optional<QString> label, SyncAttempt attempt, std::function<void(std::optional<Json>)> done);
    // The end of a push: marks the row synced once the server accepted it.
    std::function<void(std::optional<Json>)> settlePush(void (ChatDatabase::*markSynced)(const QString &), QString id,
                                                        PushDone done);
    void deleteOnServer(const QString &id, std::function<void()> done);
    // One sync run: marks it running, sends the pending deletions, fetches
    // the server's session list and hands it (none on failure) to work,
    // which calls its second argument when it is done.
    void runSync(std::function<void(std::optional<Json>, std::function<void()>)> work, std::function<void()> done);
    void sendPendingDeletions(std::function<void()> done);
    void mergeSessions(const Json &serverSessions, std::function<void()> done);
    void mergeSession(const Json &remote, std::function<void()> next);
    void importMessages(const ChatSession &session, std::function<void()> next);
    // The server's messages of a session, only while this sign-in lasts; a
    // failed fetch goes straight on to next.
    void withServerMessages(const ChatSession &session, std::function<void()> next,
                            std::function<void(const Json &list)> use);
    void mergeMessages(const ChatSession &session, std::function<void()> next);
    void pushUnsynced(const QStringList &onServer, bool listKnown, std::function<void()> done);
    void removeDuplicates();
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
};
