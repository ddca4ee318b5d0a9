#include "data/store/chat_database.h"

#include "core/clock.h"
#include "core/log.h"
#include "data/store/chat_rows.h"
#include "data/store/chat_schema.h"
#include "data/store/sql_statement.h"
#include "data/store/sqlite_rows.h"
#include "data/store/store_error.h"
#include "data/store/wal_checkpointer.h"

#include <QDir>
#include <QHash>
#include <QSqlError>
#include <QStandardPaths>

#include <type_traits>

namespace {

const QString fileName = QStringLiteral("vantorel.db");
const QString sqliteDriver = QStringLiteral("QSQLITE");

// Maps every row of a query (a QSqlQuery or SqliteRows), whose first column
// is the row's id; a row the mapper refuses is skipped with a log line, so
// that one bad row does not hide the rest.
template <typename Rows, typename Mapper>
auto readRows(Rows &query, Mapper fromRow, const char *table)
{
    using Record = typename std::invoke_result_t<Mapper, const RowValues &>::value_type;
    QList<Record> records;
    const RowValues row(query);
    while (query.next()) {
        if (auto record = fromRow(row))
            records.append(std::move(*record));
        else
            logline::warn(QStringLiteral("⚠️ [ChatDatabase] 跳过无法识别的行 (%1): id=%2")
                              .arg(QLatin1String(table), query.value(0).toString()));
    }
    query.finish();
    return records;
}

// A row mapper that also moves cursor to each row read, whose rowid follows
// the mapper's columns.
template <typename Mapper>
auto advancing(Mapper fromRow, int rowidPosition, const QSqlQuery &query, qint64 &cursor)
{
    return [fromRow, rowidPosition, &query, &cursor](const RowValues &row) {
        cursor = query.value(rowidPosition).toLongLong();
        return fromRow(row);
    };
}

std::optional<ChatSession> sessionRow(const RowValues &row)
{
    return sessionFromRow(row);
}

std::optional<AgentState> agentStateRow(const RowValues &row)
{
    return agentStateFromRow(row);
}

// Write-ahead logging with synchronous=NORMAL: a commit appends to the log
// and syncs nothing, so saving a streamed answer as it grows stays cheap,
// while a killed program still loses no committed write. The journal
// mode belongs to the file, synchronous to the connection: both are set at
// every open and read back. A file that cannot switch (read-only, or on a
// file system without shared memory) keeps its rollback journal with full
// syncs and stays usable; false then.
bool useWriteAheadLog(const QSqlDatabase &db)
{
    QString mode;
    try {
        mode = firstValue(db, QStringLiteral("PRAGMA journal_mode = WAL")).toString();
    } catch (const StoreError &error) {
        mode = error.message();
    }
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        logline::warn(QStringLiteral("⚠️ [ChatDatabase] 无法启用 WAL 日志模式: %1").arg(mode));
        return false;
    }
    runSql(db, QStringLiteral("PRAGMA synchronous = NORMAL"));
    constexpr int normal = 1;
    if (firstValue(db, QStringLiteral("PRAGMA synchronous")).toInt() != normal)
        logline::warn(QStringLiteral("⚠️ [ChatDatabase] synchronous=NORMAL 未生效"));
    return true;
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
    releaseConnection();
}

// The checkpoint thread stops first, and the statements go while their
// connection is still there: none of them survives into the next one.
void ChatDatabase::releaseConnection()
{
    checkpointer_.reset();
    if (!db_.isValid())
        return;
    statements_.clear();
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
    releaseConnection();
    if (!QSqlDatabase::isDriverAvailable(sqliteDriver))
        throw StoreError(QStringLiteral("SQLite driver %1 is not available").arg(sqliteDriver));
    if (!QDir().mkpath(directory_))
        throw StoreError(QStringLiteral("cannot create the database directory %1").arg(directory_));
    QSqlDatabase db = QSqlDatabase::addDatabase(sqliteDriver, connectionName_);
    db.setDatabaseName(filePath());
    try {
        if (!db.open())
            throw StoreError(db.lastError().text());
        // Room for every page the listing reads (64 MB at most), and reads
        // straight from the mapped file rather than copied page by page into
        // that cache; settings of the connection, not of the file.
        runSql(db, QStringLiteral("PRAGMA cache_size = -65536"));
        runSql(db, QStringLiteral("PRAGMA mmap_size = 268435456"));
        prepareChatSchema(db);
        // The journal mode is written into the file: a file of a newer
        // schema stays exactly as it is. The log is copied back into the
        // file on a thread of its own rather than during a commit here.
        if (firstValue(db, QStringLiteral("PRAGMA user_version")).toInt() == chatSchemaVersion
            && useWriteAheadLog(db)) {
            runSql(db, QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
            checkpointer_ = std::make_unique<WalCheckpointer>(filePath());
        }
        readsDirectly_ = SqliteRows::canRead(db);
        if (!readsDirectly_)
            logline::warn(QStringLiteral("⚠️ [ChatDatabase] Qt 的 SQLite 驱动使用另一份 SQLite 库，会话列表经 Qt 读取"));
    } catch (const StoreError &) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw;
    }
    db_ = db;
    return db_;
}

QSqlQuery &ChatDatabase::run(const QString &sql, const QVariantList &values)
{
    return statements_.run(openDatabase(), sql, values);
}

qint64 ChatDatabase::nowMs() const
{
    return clock_.now().toMSecsSinceEpoch();
}

QList<ChatSession> ChatDatabase::listSessions()
{
    // The newest message of each session is one seek in the index on
    // (session_id, created_at), read backwards: the last time of the session
    // that is not NULL, as MAX() gives it, without an aggregate's steps.
    static const QString sql = QStringLiteral("SELECT %1 FROM chat_sessions s ORDER BY last_activity DESC")
                                   .arg(sessionColumns(QStringLiteral(
                                       "COALESCE((SELECT created_at FROM chat_messages WHERE session_id = s.id "
                                       "ORDER BY created_at DESC LIMIT 1), s.updated_at) AS last_activity")));
    const QSqlDatabase db = openDatabase();
    if (!readsDirectly_)
        return readRows(run(sql), sessionRow, "chat_sessions");
    SqliteRows rows(db, sql);
    return readRows(rows, sessionRow, "chat_sessions");
}

std::optional<ChatSession> ChatDatabase::getSession(const QString &id)
{
    static const QString sql = QStringLiteral("SELECT %1 FROM chat_sessions WHERE id = ?").arg(sessionColumns());
    return firstOf(readRows(run(sql, {id}), sessionRow, "chat_sessions"));
}

// An upsert rather than INSERT OR REPLACE: replacing deletes the old row
// first, and with foreign keys on that deletes the session's messages and
// memories. The metadata column holds the session's sync notes, which no
// record carries: a new row starts without, an existing one keeps them.
void ChatDatabase::writeSession(const ChatSession &session)
{
    run(QStringLiteral("INSERT INTO chat_sessions "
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
    writeSession(session);
}

void ChatDatabase::updateSession(const ChatSession &session)
{
    run(QStringLiteral("UPDATE chat_sessions SET title = ?, updated_at = ?, is_pinned = ?, is_synced = ? "
                          "WHERE id = ?"),
           {session.title, millisOr(session.updatedAt, nowMs()),
            session.isPinned ? 1 : 0, syncFlag(session.synced), session.id});
}

void ChatDatabase::deleteSession(const QString &id)
{
    run(QStringLiteral("DELETE FROM chat_sessions WHERE id = ?"), {id});
}

QList<ChatMessage> ChatDatabase::getMessages(const QString &sessionId)
{
    static const QString sql =
        QStringLiteral("SELECT %1 FROM chat_messages WHERE session_id = ? ORDER BY created_at ASC").arg(messageColumns);
    return readRows(run(sql, {sessionId}), messageFromRow, "chat_messages");
}

void ChatDatabase::saveMessage(const ChatMessage &message)
{
    const qint64 now = nowMs();
    SqlTransaction transaction(openDatabase());
    const QVariant known =
        firstValueOf(run(QStringLiteral("SELECT id FROM chat_sessions WHERE id = ? LIMIT 1"), {message.sessionId}));
    if (!known.isValid()) {
        logline::info(QStringLiteral("会话不存在，先创建会话: %1").arg(message.sessionId));
        const QDateTime created = QDateTime::fromMSecsSinceEpoch(now);
        writeSession(ChatSession{
                             .id = message.sessionId,
                             .title = QStringLiteral("对话 ") + dateTimeText(created).mid(5, 11),
                             .createdAt = created,
                             .updatedAt = created,
                         });
    }
    insertMessage(message, now);
    run(QStringLiteral("UPDATE chat_sessions SET updated_at = ? WHERE id = ?"), {now, message.sessionId});
    transaction.commit();
}

void ChatDatabase::insertMessage(const ChatMessage &message, qint64 now)
{
    run(QStringLiteral("INSERT OR REPLACE INTO chat_messages "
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
    SqlTransaction transaction(openDatabase());
    for (const QString &id : duplicates)
        run(QStringLiteral("DELETE FROM chat_messages WHERE id = ?"), {id});
    transaction.commit();
    logline::info(QStringLiteral("✅ 清理了 %1 条同步重复消息（5秒内）").arg(duplicates.size()));
    return int(duplicates.size());
}

void ChatDatabase::saveMemory(const AgentMemory &memory)
{
    run(QStringLiteral("INSERT OR REPLACE INTO agent_memories "
                          "(id, type, content, session_id, created_at, expires_at, importance, access_count, "
                          "last_accessed, metadata, is_synced) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?)"),
           {memory.id, valueName(memory.type), memory.content, textOrNull(memory.sessionId),
            millisOr(memory.createdAt, nowMs()), millisOrNull(memory.expiresAt),
            memory.importance.value_or(0.5), memory.accessCount.value_or(0), millisOrNull(memory.lastAccessed),
            syncFlag(memory.synced)});
}

QList<AgentMemory> ChatDatabase::activeWorkingMemories(const QString &sessionId)
{
    static const QString sql = QStringLiteral("SELECT %1 FROM agent_memories WHERE type = ? AND session_id = ? "
                                              "AND (expires_at IS NULL OR expires_at > ?) ORDER BY created_at DESC")
                                   .arg(memoryColumns);
    return readRows(run(sql, {valueName(MemoryType::working), sessionId, nowMs()}), memoryFromRow, "agent_memories");
}

void ChatDatabase::deleteExpiredMemories()
{
    run(QStringLiteral("DELETE FROM agent_memories WHERE expires_at IS NOT NULL AND expires_at < ?"), {nowMs()});
}

void ChatDatabase::deleteSessionMemories(const QString &sessionId)
{
    run(QStringLiteral("DELETE FROM agent_memories WHERE session_id = ?"), {sessionId});
}

std::optional<AgentState> ChatDatabase::getAgentState()
{
    static const QString sql = QStringLiteral("SELECT %1 FROM agent_state").arg(agentStateColumns);
    return firstOf(readRows(run(sql), agentStateRow, "agent_state"));
}

void ChatDatabase::saveAgentState(const AgentState &state)
{
    run(QStringLiteral("INSERT OR REPLACE INTO agent_state "
                          "(id, current_intent, context_summary, user_preferences, emotion_state, "
                          "conversation_stage, updated_at, metadata) VALUES (?, ?, ?, ?, ?, ?, ?, NULL)"),
           {state.id, textOrNull(state.currentIntent), textOrNull(state.contextSummary),
            jsonTextOrNull(state.userPreferences), textOrNull(state.emotionState),
            textOrNull(state.conversationStage), nowMs()});
}

QList<ChatSession> ChatDatabase::unsyncedSessions()
{
    static const QString sql =
        QStringLiteral("SELECT %1 FROM chat_sessions WHERE is_synced = ? ORDER BY updated_at DESC").arg(sessionColumns());
    return readRows(run(sql, {0}), sessionRow, "chat_sessions");
}

QList<ChatMessage> ChatDatabase::unsyncedMessages()
{
    static const QString sql =
        QStringLiteral("SELECT %1 FROM chat_messages WHERE is_synced = ? ORDER BY created_at ASC").arg(messageColumns);
    return readRows(run(sql, {0}), messageFromRow, "chat_messages");
}

QList<AgentMemory> ChatDatabase::unsyncedMemories()
{
    static const QString sql =
        QStringLiteral("SELECT %1 FROM agent_memories WHERE is_synced = ? ORDER BY created_at ASC").arg(memoryColumns);
    return readRows(run(sql, {0}), memoryFromRow, "agent_memories");
}

QList<ChatSession> ChatDatabase::unsyncedSessionsAfter(qint64 &cursor, int limit)
{
    QSqlQuery &page = unsyncedPage("chat_sessions", sessionColumns(), cursor, limit);
    return readRows(page, advancing(sessionRow, sessionColumnCount, page, cursor), "chat_sessions");
}

QList<ChatMessage> ChatDatabase::unsyncedMessagesAfter(qint64 &cursor, int limit)
{
    QSqlQuery &page = unsyncedPage("chat_messages", messageColumns, cursor, limit);
    return readRows(page, advancing(messageFromRow, messageColumnCount, page, cursor), "chat_messages");
}

QList<AgentMemory> ChatDatabase::unsyncedMemoriesAfter(qint64 &cursor, int limit)
{
    QSqlQuery &page = unsyncedPage("agent_memories", memoryColumns, cursor, limit);
    return readRows(page, advancing(memoryFromRow, memoryColumnCount, page, cursor), "agent_memories");
}

// table is one of the fixed names above, never data. The index on
// is_synced holds its rows in rowid order, so a page is one seek.
QSqlQuery &ChatDatabase::unsyncedPage(const char *table, const QString &columns, qint64 cursor, int limit)
{
    return run(QStringLiteral("SELECT %1, rowid FROM %2 WHERE is_synced = ? AND rowid > ? ORDER BY rowid LIMIT ?")
                   .arg(columns, QLatin1String(table)),
               {0, cursor, limit});
}

// table is one of the fixed names below, never data.
void ChatDatabase::setSynced(const QString &table, const QString &id)
{
    run(QStringLiteral("UPDATE %1 SET is_synced = 1 WHERE id = ?").arg(table), {id});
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
