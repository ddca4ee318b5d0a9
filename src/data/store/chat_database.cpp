#include "data/store/chat_database.h"

#include "core/clock.h"
#include "core/log.h"
#include "data/store/chat_rows.h"
#include "data/store/chat_schema.h"
#include "data/store/sql_statement.h"
#include "data/store/store_error.h"

#include <QDir>
#include <QHash>
#include <QSqlError>
#include <QStandardPaths>

#include <type_traits>

namespace {

const QString fileName = QStringLiteral("vantorel.db");
const QString sqliteDriver = QStringLiteral("QSQLITE");

// Maps every row of a query; a row the mapper refuses is skipped with a log
// line, so that one bad row does not hide the rest.
template <typename Mapper>
auto readRows(QSqlQuery query, Mapper fromRow, const char *table)
{
    using Record = typename std::invoke_result_t<Mapper, const QSqlRecord &>::value_type;
    QList<Record> records;
    while (query.next()) {
        const QSqlRecord row = query.record();
        if (auto record = fromRow(row))
            records.append(std::move(*record));
        else
            logline::warn(QStringLiteral("⚠️ [ChatDatabase] 跳过无法识别的行 (%1): id=%2")
                              .arg(QLatin1String(table), row.value(QStringLiteral("id")).toString()));
    }
    return records;
}

// The rowid of a row read for a page of unsynced rows.
const QString rowOrderColumn = QStringLiteral("row_order");

// A row mapper that also moves cursor to each row read.
template <typename Mapper>
auto advancing(Mapper fromRow, qint64 &cursor)
{
    return [fromRow, &cursor](const QSqlRecord &row) {
        cursor = row.value(rowOrderColumn).toLongLong();
        return fromRow(row);
    };
}

std::optional<ChatSession> sessionRow(const QSqlRecord &row)
{
    return sessionFromRow(row);
}

std::optional<AgentState> agentStateRow(const QSqlRecord &row)
{
    return agentStateFromRow(row);
}

// Write-ahead logging with synchronous=NORMAL: a commit appends to the log
// and syncs nothing, so saving a streamed answer as it grows stays cheap,
// while a killed program still loses no committed write. The journal
// mode belongs to the file, synchronous to the connection: both are set at
// every open and read back. A file that cannot switch (read-only, or on a
// file system without shared memory) keeps its rollback journal with full
// syncs and stays usable.
void useWriteAheadLog(const QSqlDatabase &db)
{
    QString mode;
    try {
        mode = firstValue(db, QStringLiteral("PRAGMA journal_mode = WAL")).toString();
    } catch (const StoreError &error) {
        mode = error.message();
    }
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        logline::warn(QStringLiteral("⚠️ [ChatDatabase] 无法启用 WAL 日志模式: %1").arg(mode));
        return;
    }
    runSql(db, QStringLiteral("PRAGMA synchronous = NORMAL"));
    constexpr int normal = 1;
    if (firstValue(db, QStringLiteral("PRAGMA synchronous")).toInt() != normal)
        logline::warn(QStringLiteral("⚠️ [ChatDatabase] synchronous=NORMAL 未生效"));
}

template <typename Record>
std::optional<Record> firstOf(const QList<Record> &records)
{
    if (records.isEmpty())
        return std::nullopt;
    return records.first();
}

}  // namespace

ChatDatabase::ChatDatabase(Clock &clock, QString directory)
    : clock_(clock), directory_(std::move(directory)),
      connectionName_(QStringLiteral("vantorel:") + QDir(directory_).absoluteFilePath(fileName))
{
}

ChatDatabase::~ChatDatabase()
{
    if (!db_.isValid())
        return;
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

QString ChatDatabase::defaultDirectory()
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return location.isEmpty() ? QDir::currentPath() : location;
}

QString ChatDatabase::filePath() const
{
    return QDir(directory_).filePath(fileName);
}

QSqlDatabase ChatDatabase::openDatabase()
{
    if (db_.isOpen())
        return db_;
    if (!QSqlDatabase::isDriverAvailable(sqliteDriver))
        throw StoreError(QStringLiteral("SQLite driver %1 is not available").arg(sqliteDriver));
    if (!QDir().mkpath(directory_))
        throw StoreError(QStringLiteral("cannot create the database directory %1").arg(directory_));
    QSqlDatabase db = QSqlDatabase::addDatabase(sqliteDriver, connectionName_);
    db.setDatabaseName(filePath());
    try {
        if (!db.open())
            throw StoreError(db.lastError().text());
        prepareChatSchema(db);
        // The journal mode is written into the file: a file of a newer
        // schema stays exactly as it is.
        if (firstValue(db, QStringLiteral("PRAGMA user_version")).toInt() == chatSchemaVersion)
            useWriteAheadLog(db);
    } catch (const StoreError &) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw;
    }
    db_ = db;
    return db_;
}

qint64 ChatDatabase::nowMs() const
{
    return clock_.now().toMSecsSinceEpoch();
}

QList<ChatSession> ChatDatabase::listSessions()
{
    return readRows(runSql(openDatabase(),
                           QStringLiteral("SELECT s.*, COALESCE((SELECT MAX(created_at) FROM chat_messages "
                                          "WHERE session_id = s.id), s.updated_at) AS last_activity "
                                          "FROM chat_sessions s ORDER BY last_activity DESC")),
                    sessionRow, "chat_sessions");
}

std::optional<ChatSession> ChatDatabase::getSession(const QString &id)
{
    return firstOf(readRows(runSql(openDatabase(), QStringLiteral("SELECT * FROM chat_sessions WHERE id = ?"), {id}),
                            sessionRow, "chat_sessions"));
}

// An upsert rather than INSERT OR REPLACE: replacing deletes the old row
// first, and with foreign keys on that deletes the session's messages and
// memories. The metadata column holds the session's sync notes, which no
// record carries: a new row starts without, an existing one keeps them.
void ChatDatabase::writeSession(const QSqlDatabase &db, const ChatSession &session)
{
    runSql(db,
           QStringLiteral("INSERT INTO chat_sessions "
                          "(id, title, created_at, updated_at, is_pinned, metadata, is_synced) "
                          "VALUES (?, ?, ?, ?, ?, NULL, ?) "
                          "ON CONFLICT(id) DO UPDATE SET title = excluded.title, "
                          "created_at = excluded.created_at, updated_at = excluded.updated_at, "
                          "is_pinned = excluded.is_pinned, is_synced = excluded.is_synced"),
           {session.id, session.title, millisOrNull(session.createdAt), millisOrNull(session.updatedAt),
            session.isPinned ? 1 : 0, syncFlag(session.synced)});
}

void ChatDatabase::saveSession(const ChatSession &session)
{
    writeSession(openDatabase(), session);
}

void ChatDatabase::updateSession(const ChatSession &session)
{
    runSql(openDatabase(),
           QStringLiteral("UPDATE chat_sessions SET title = ?, updated_at = ?, is_pinned = ?, is_synced = ? "
                          "WHERE id = ?"),
           {session.title, millisOr(session.updatedAt, nowMs()),
            session.isPinned ? 1 : 0, syncFlag(session.synced), session.id});
}

void ChatDatabase::deleteSession(const QString &id)
{
    runSql(openDatabase(), QStringLiteral("DELETE FROM chat_sessions WHERE id = ?"), {id});
}

QList<ChatMessage> ChatDatabase::getMessages(const QString &sessionId)
{
    return readRows(runSql(openDatabase(),
                           QStringLiteral("SELECT * FROM chat_messages WHERE session_id = ? ORDER BY created_at ASC"),
                           {sessionId}),
                    messageFromRow, "chat_messages");
}

void ChatDatabase::saveMessage(const ChatMessage &message)
{
    const QSqlDatabase db = openDatabase();
    const qint64 now = nowMs();
    SqlTransaction transaction(db);
    const QVariant known =
        firstValue(db, QStringLiteral("SELECT id FROM chat_sessions WHERE id = ? LIMIT 1"), {message.sessionId});
    if (!known.isValid()) {
        logline::info(QStringLiteral("会话不存在，先创建会话: %1").arg(message.sessionId));
        const QDateTime created = QDateTime::fromMSecsSinceEpoch(now);
        writeSession(db, ChatSession{
                             .id = message.sessionId,
                             .title = QStringLiteral("对话 ") + dateTimeText(created).mid(5, 11),
                             .createdAt = created,
                             .updatedAt = created,
                         });
    }
    insertMessage(db, message, now);
    runSql(db, QStringLiteral("UPDATE chat_sessions SET updated_at = ? WHERE id = ?"), {now, message.sessionId});
    transaction.commit();
}

void ChatDatabase::insertMessage(const QSqlDatabase &db, const ChatMessage &message, qint64 now)
{
    runSql(db,
           QStringLiteral("INSERT OR REPLACE INTO chat_messages "
                          "(id, session_id, role, content, created_at, metadata, is_synced) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?)"),
           {message.id, message.sessionId, valueName(message.role), message.content,
            millisOr(message.createdAt, now), jsonTextOrNull(message.metadata),
            syncFlag(message.synced)});
}

int ChatDatabase::removeDuplicateMessages(const QString &sessionId)
{
    constexpr qint64 windowMs = 5000;
    // Each later copy is measured against the first (oldest) of its group.
    QHash<QString, std::optional<QDateTime>> firstOfGroup;
    QStringList duplicates;
    for (const ChatMessage &message : getMessages(sessionId)) {
        const QString key = valueName(message.role) + QChar(u'\0') + message.content;
        const auto first = firstOfGroup.constFind(key);
        if (first == firstOfGroup.cend()) {
            firstOfGroup.insert(key, message.createdAt);
            continue;
        }
        if (first->has_value() && message.createdAt
            && (*first)->msecsTo(*message.createdAt) <= windowMs)
            duplicates << message.id;
    }
    if (duplicates.isEmpty())
        return 0;
    const QSqlDatabase db = openDatabase();
    SqlTransaction transaction(db);
    for (const QString &id : duplicates)
        runSql(db, QStringLiteral("DELETE FROM chat_messages WHERE id = ?"), {id});
    transaction.commit();
    logline::info(QStringLiteral("✅ 清理了 %1 条同步重复消息（5秒内）").arg(duplicates.size()));
    return int(duplicates.size());
}

void ChatDatabase::saveMemory(const AgentMemory &memory)
{
    runSql(openDatabase(),
           QStringLiteral("INSERT OR REPLACE INTO agent_memories "
                          "(id, type, content, session_id, created_at, expires_at, importance, access_count, "
                          "last_accessed, metadata, is_synced) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?)"),
           {memory.id, valueName(memory.type), memory.content, textOrNull(memory.sessionId),
            millisOr(memory.createdAt, nowMs()), millisOrNull(memory.expiresAt),
            memory.importance.value_or(0.5), memory.accessCount.value_or(0), millisOrNull(memory.lastAccessed),
            syncFlag(memory.synced)});
}

QList<AgentMemory> ChatDatabase::activeWorkingMemories(const QString &sessionId)
{
    return readRows(runSql(openDatabase(),
                           QStringLiteral("SELECT * FROM agent_memories WHERE type = ? AND session_id = ? "
                                          "AND (expires_at IS NULL OR expires_at > ?) ORDER BY created_at DESC"),
                           {valueName(MemoryType::working), sessionId, nowMs()}),
                    memoryFromRow, "agent_memories");
}

void ChatDatabase::deleteExpiredMemories()
{
    runSql(openDatabase(), QStringLiteral("DELETE FROM agent_memories WHERE expires_at IS NOT NULL AND expires_at < ?"),
           {nowMs()});
}

void ChatDatabase::deleteSessionMemories(const QString &sessionId)
{
    runSql(openDatabase(), QStringLiteral("DELETE FROM agent_memories WHERE session_id = ?"), {sessionId});
}

std::optional<AgentState> ChatDatabase::getAgentState()
{
    return firstOf(readRows(runSql(openDatabase(), QStringLiteral("SELECT * FROM agent_state")), agentStateRow,
                            "agent_state"));
}

void ChatDatabase::saveAgentState(const AgentState &state)
{
    runSql(openDatabase(),
           QStringLiteral("INSERT OR REPLACE INTO agent_state "
                          "(id, current_intent, context_summary, user_preferences, emotion_state, "
                          "conversation_stage, updated_at, metadata) VALUES (?, ?, ?, ?, ?, ?, ?, NULL)"),
           {state.id, textOrNull(state.currentIntent), textOrNull(state.contextSummary),
            jsonTextOrNull(state.userPreferences), textOrNull(state.emotionState),
            textOrNull(state.conversationStage), nowMs()});
}

QList<ChatSession> ChatDatabase::unsyncedSessions()
{
    return readRows(runSql(openDatabase(),
                           QStringLiteral("SELECT * FROM chat_sessions WHERE is_synced = ? ORDER BY updated_at DESC"),
                           {0}),
                    sessionRow, "chat_sessions");
}

QList<ChatMessage> ChatDatabase::unsyncedMessages()
{
    return readRows(runSql(openDatabase(),
                           QStringLiteral("SELECT * FROM chat_messages WHERE is_synced = ? ORDER BY created_at ASC"),
                           {0}),
                    messageFromRow, "chat_messages");
}

QList<AgentMemory> ChatDatabase::unsyncedMemories()
{
    return readRows(runSql(openDatabase(),
                           QStringLiteral("SELECT * FROM agent_memories WHERE is_synced = ? ORDER BY created_at ASC"),
                           {0}),
                    memoryFromRow, "agent_memories");
}

QList<ChatSession> ChatDatabase::unsyncedSessionsAfter(qint64 &cursor, int limit)
{
    return readRows(unsyncedPage("chat_sessions", cursor, limit), advancing(sessionRow, cursor), "chat_sessions");
}

QList<ChatMessage> ChatDatabase::unsyncedMessagesAfter(qint64 &cursor, int limit)
{
    return readRows(unsyncedPage("chat_messages", cursor, limit), advancing(messageFromRow, cursor), "chat_messages");
}

QList<AgentMemory> ChatDatabase::unsyncedMemoriesAfter(qint64 &cursor, int limit)
{
    return readRows(unsyncedPage("agent_memories", cursor, limit), advancing(memoryFromRow, cursor),
                    "agent_memories");
}

// table is one of the fixed names above, never data. The index on
// is_synced holds its rows in rowid order, so a page is one seek.
QSqlQuery ChatDatabase::unsyncedPage(const char *table, qint64 cursor, int limit)
{
    return runSql(openDatabase(),
                  QStringLiteral("SELECT rowid AS %1, * FROM %2 WHERE is_synced = ? AND rowid > ? ORDER BY rowid "
                                 "LIMIT ?")
                      .arg(rowOrderColumn, QLatin1String(table)),
                  {0, cursor, limit});
}

// table is one of the fixed names below, never data.
void ChatDatabase::setSynced(const QString &table, const QString &id)
{
    runSql(openDatabase(), QStringLiteral("UPDATE %1 SET is_synced = 1 WHERE id = ?").arg(table), {id});
}

void ChatDatabase::markSessionSynced(const QString &id)
{
    setSynced(QStringLiteral("chat_sessions"), id);
}

void ChatDatabase::markMessageSynced(const QString &id)
{
    setSynced(QStringLiteral("chat_messages"), id);
}

void ChatDatabase::markMemorySynced(const QString &id)
{
    setSynced(QStringLiteral("agent_memories"), id);
}

void ChatDatabase::wipeLocalConversations()
{
    const QSqlDatabase db = openDatabase();
    SqlTransaction transaction(db);
    for (const QString &table : {QStringLiteral("chat_messages"), QStringLiteral("agent_memories"),
                                 QStringLiteral("chat_sessions"), QStringLiteral("agent_state")})
        runSql(db, QStringLiteral("DELETE FROM ") + table);
    transaction.commit();
}
