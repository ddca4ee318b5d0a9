#pragma once

#include "data/store/chat_records.h"
#include "data/store/sql_statement.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Clock;
class WalCheckpointer;

// What a merge with the server needs of one local session.
struct SessionSyncState
{
    ChatSession session;  // updatedAt: the row's own update time
    std::optional<QDateTime> lastMessageAt{};
    // The session's sync notes (kept in its metadata column): an object.
    Json note = Json::object();
};

// The one object that reads and writes the local conversation database
// "vantorel.db". The file is opened on the first call and stays open; every
// operation throws StoreError when the database cannot be opened or a
// statement fails, and notifies nobody. One instance per file: the
// connection is named after the file's path.
class ChatDatabase
{
public:
    // directory: where the file lives; created when missing.
    ChatDatabase(Clock &clock, QString directory);
    ~ChatDatabase();
    ChatDatabase(const ChatDatabase &) = delete;
    ChatDatabase &operator=(const ChatDatabase &) = delete;

    // The application data directory, or the working directory when the
    // platform names none.
    static QString defaultDirectory();

    QString filePath() const;

    // The open handle; opens, creates or upgrades the file on first use,
    // and opens it anew once a holder of the handle has closed it.
    QSqlDatabase openDatabase();

    // Sessions, most recent activity first: a session's updatedAt is the
    // time of its newest message, else its own update time.
    QList<ChatSession> listSessions();
    std::optional<ChatSession> getSession(const QString &id);
    void saveSession(const ChatSession &session);
    void updateSession(const ChatSession &session);
    void deleteSession(const QString &id);

    QList<ChatMessage> getMessages(const QString &sessionId);
    // Creates the session when it is unknown, stores the message and
    // touches the session's update time.
    void saveMessage(const ChatMessage &message);
    // Removes later copies (same role and content) written within 5 s of
    // the first; returns how many went.
    int removeDuplicateMessages(const QString &sessionId);

    void saveMemory(const AgentMemory &memory);
    QList<AgentMemory> activeWorkingMemories(const QString &sessionId);
    void deleteSessionMemories(const QString &sessionId);
    // Deletes every memory whose expiry lies in the past.
    void deleteExpiredMemories();

    std::optional<AgentState> getAgentState();
    void saveAgentState(const AgentState &state);

    QList<ChatSession> unsyncedSessions();
    QList<ChatMessage> unsyncedMessages();
    QList<AgentMemory> unsyncedMemories();
    // At most limit unsynced rows stored after cursor (0: from the first),
    // in the order they were stored; cursor moves past them. A message or
    // memory saved again moves to the end.
    QList<ChatSession> unsyncedSessionsAfter(qint64 &cursor, int limit);
    QList<ChatMessage> unsyncedMessagesAfter(qint64 &cursor, int limit);
    QList<AgentMemory> unsyncedMemoriesAfter(qint64 &cursor, int limit);
    void markSessionSynced(const QString &id);
    void markMessageSynced(const QString &id);
    void markMemorySynced(const QString &id);

    // Deletes every message, memory, session and the agent state; the file
    // and its schema stay.
    void wipeLocalConversations();

    // Sync bookkeeping (chat_database_sync.cpp).

    // The sessions of the given ids that are stored, each with its newest
    // message's time and its notes, in one read by index.
    QHash<QString, SessionSyncState> sessionSyncStates(const QStringList &ids);
    QSet<QString> syncedSessionIds();
    // Sets the given members of the session's notes, keeping the others.
    void setSessionNote(const QString &id, const Json &members);
    // Stores the server's copy of a session as one write: the session row
    // as given, the messages as given, the local messages syncedIds marked
    // synced, and noteMembers set in the session's notes.
    void storeServerCopy(const ChatSession &session, const QList<ChatMessage> &messages,
                         const QStringList &syncedIds, const Json &noteMembers);
    // The session rows become synced, in one statement.
    void markSessionsSynced(const QStringList &ids);
    // The sessions, their messages and their memories become unsynced.
    void markSessionsUnsynced(const QStringList &ids);
    void markAllUnsynced();
    // Sessions noted as created by this client that hold no message.
    QStringList emptySessionsCreatedHere();
    // A value of the file's own settings (app_config).
    std::optional<QString> configValue(const QString &key);
    void setConfigValue(const QString &key, const QString &value);
    // Runs work in one transaction, committed when it returns. work may use
    // only the single-statement operations above and the mark/save/update
    // of sessions; it throws to roll back.
    void batch(const std::function<void()> &work);

private:
    // Closes the connection and lets go of all that belongs to it.
    void releaseConnection();
    // Runs a statement of fixed text, prepared once per connection.
    QSqlQuery &run(const QString &sql, const QVariantList &values = {});
    QSqlQuery &unsyncedPage(const char *table, const QString &columns, qint64 cursor, int limit);
    void insertMessage(const ChatMessage &message, qint64 now);
    void writeNote(const QString &id, const Json &members);
    qint64 nowMs() const;
    void writeSession(const ChatSession &session);
    void setSynced(const QString &table, const QString &id);

    Clock &clock_;
    QString directory_;
    QString connectionName_;
    QSqlDatabase db_;
    StatementCache statements_;
    // Whether long lists are read through SQLite's own interface.
    bool readsDirectly_ = false;
    std::unique_ptr<WalCheckpointer> checkpointer_;
};
