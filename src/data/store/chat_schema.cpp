/*
 * Brings the tables and indexes of a database file to the layout the store's queries expect. The
 * version kept in the file picks the path: nothing there yet, older, current or newer. The helpers
 * build statement texts and run them through runSql, whose StoreError ends the work, except where
 * a step is optional and its failure is logged instead. The new version number is written last, in
 * the same transaction as the tables, so number and layout change together.
 */
#include "data/store/chat_schema.h"

#include "core/log.h"
#include "data/store/sql_statement.h"
#include "data/store/store_error.h"

#include <QStringList>

namespace {

// Takes the name because the same layout serves a new file and the temporary table of
// dropDeletedAtColumn. A column added here must also join the INSERT list there, or a rebuild
// loses its values.
QString sessionsTable(const QString &name)
{
    return QStringLiteral("CREATE TABLE %1 ("
                          "id TEXT PRIMARY KEY, "
                          "title TEXT NOT NULL, "
                          "created_at INTEGER, "
                          "updated_at INTEGER, "
                          "is_pinned INTEGER DEFAULT 0, "
                          "metadata TEXT, "
                          "is_synced INTEGER DEFAULT 0)")
        .arg(name);
}

QString appConfigTable(bool ifNotExists)
{
    // An older file may already have this table, so the upgrade asks for IF NOT EXISTS, while a
    // new file uses the plain form.
    return QStringLiteral("CREATE TABLE %1app_config (key TEXT PRIMARY KEY, value TEXT, updated_at INTEGER)")
        .arg(ifNotExists ? QStringLiteral("IF NOT EXISTS ") : QString());
}

QStringList createStatements()
{
    // Plain CREATE statements: if a file at version 0 already holds one of these tables, the step
    // fails instead of mixing two layouts. session_id may be NULL in agent_memories but not in
    // chat_messages, so a memory can exist without a session and outlives the deletion of
    // sessions.
    return {
        sessionsTable(QStringLiteral("chat_sessions")),
        QStringLiteral("CREATE TABLE chat_messages ("
                       "id TEXT PRIMARY KEY, "
                       "session_id TEXT NOT NULL, "
                       "role TEXT NOT NULL, "
                       "content TEXT NOT NULL, "
                       "created_at INTEGER, "
                       "metadata TEXT, "
                       "is_synced INTEGER DEFAULT 0, "
                       "FOREIGN KEY (session_id) REFERENCES chat_sessions(id) ON DELETE CASCADE)"),
        QStringLiteral("CREATE TABLE agent_memories ("
                       "id TEXT PRIMARY KEY, "
                       "type TEXT NOT NULL, "
                       "content TEXT NOT NULL, "
                       "session_id TEXT, "
                       "created_at INTEGER, "
                       "expires_at INTEGER, "
                       "importance REAL DEFAULT 0.5, "
                       "access_count INTEGER DEFAULT 0, "
                       "last_accessed INTEGER, "
                       "metadata TEXT, "
                       "is_synced INTEGER DEFAULT 0, "
                       "FOREIGN KEY (session_id) REFERENCES chat_sessions(id) ON DELETE CASCADE)"),
        QStringLiteral("CREATE TABLE agent_state ("
                       "id TEXT PRIMARY KEY, "
                       "current_intent TEXT, "
                       "context_summary TEXT, "
                       "user_preferences TEXT, "
                       "emotion_state TEXT, "
                       "conversation_stage TEXT, "
                       "updated_at INTEGER, "
                       "metadata TEXT)"),
        appConfigTable(false),
        QStringLiteral("CREATE INDEX idx_messages_session ON chat_messages(session_id)"),
        QStringLiteral("CREATE INDEX idx_messages_created ON chat_messages(created_at)"),
        QStringLiteral("CREATE INDEX idx_memories_type ON agent_memories(type)"),
        QStringLiteral("CREATE INDEX idx_memories_session ON agent_memories(session_id)"),
        QStringLiteral("CREATE INDEX idx_memories_expires ON agent_memories(expires_at)"),
        QStringLiteral("CREATE INDEX idx_sessions_synced ON chat_sessions(is_synced)"),
        QStringLiteral("CREATE INDEX idx_messages_synced ON chat_messages(is_synced)"),
        QStringLiteral("CREATE INDEX idx_memories_synced ON agent_memories(is_synced)"),
    };
}

// Serves the listing's newest message per session: one seek per session.
const QString listingIndex = QStringLiteral("idx_messages_session_time");

void createListingIndex(const QSqlDatabase &db)
{
    // session_id comes first, so the rows of one session lie together in the index, sorted by
    // time, and the newest is at their end.
    runSql(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON chat_messages(session_id, created_at)").arg(listingIndex));
}

// The create step makes exactly the version-4 schema; the index comes with
// the upgrade path, which every later open of a current file runs, so files
// made before it gain it too. The index only speeds the listing up: a file
// that cannot take it (read-only) is used without.
void addListingIndex(const QSqlDatabase &db, SqlTransaction &transaction)
{
    // Looks before creating, so that opening a file that already has the index writes nothing.
    if (firstValue(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"),
                   {listingIndex})
            .isValid())
        return;
    try {
        createListingIndex(db);
        // The commit stands inside the try because it can fail too, and such a failure must not
        // keep the database from opening.
        transaction.commit();
    } catch (const StoreError &error) {
        logline::warn(QStringLiteral("⚠️ [ChatDatabase] 无法添加会话列表索引: %1").arg(error.message()));
    }
}

void runAll(const QSqlDatabase &db, const QStringList &statements)
{
    for (const QString &sql : statements)
        runSql(db, sql);
}

// Table names below are fixed strings of this file, never data.
bool hasColumn(const QSqlDatabase &db, const QString &table, const QString &column)
{
    QSqlQuery query = runSql(db, QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (query.next()) {
        if (query.value(QStringLiteral("name")).toString() == column)
            return true;
    }
    return false;
}

void ensureMetadataColumns(const QSqlDatabase &db)
{
    for (const char *name : {"chat_sessions", "chat_messages", "agent_memories", "agent_state"}) {
        const QString table = QString::fromLatin1(name);
        // Each table has its own try, so one that cannot take the column is logged and the others
        // are still handled.
        try {
            if (!hasColumn(db, table, QStringLiteral("metadata")))
                runSql(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN metadata TEXT").arg(table));
        } catch (const StoreError &error) {
            logline::warn(QStringLiteral("添加 metadata 列失败 (%1): %2").arg(table, error.message()));
        }
    }
}

void addSyncColumns(const QSqlDatabase &db)
{
    // DEFAULT 0 also fills the rows already there, so everything stored before counts as unsynced
    // and will be uploaded. There is no check for an existing column: ALTER TABLE fails on one,
    // and the upgrade with it.
    runAll(db, {
        QStringLiteral("ALTER TABLE chat_sessions ADD COLUMN is_synced INTEGER DEFAULT 0"),
        QStringLiteral("ALTER TABLE chat_messages ADD COLUMN is_synced INTEGER DEFAULT 0"),
        QStringLiteral("ALTER TABLE agent_memories ADD COLUMN is_synced INTEGER DEFAULT 0"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_sessions_synced ON chat_sessions(is_synced)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_messages_synced ON chat_messages(is_synced)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_memories_synced ON agent_memories(is_synced)"),
    });
}

// Rebuilds chat_sessions without its deleted_at column, dropping the
// sessions marked deleted together with their messages and memories. Runs
// with foreign keys off, so dropping the old table cascades to nothing;
// the check afterwards proves no row was left pointing at a missing session.
void dropDeletedAtColumn(const QSqlDatabase &db)
{
    const QString deletedIds = QStringLiteral("SELECT id FROM chat_sessions WHERE deleted_at IS NOT NULL");
    // The order matters. The live sessions are copied first; the two DELETEs still read deleted_at
    // from the old table, so they must run before it is dropped; the rename then puts the new
    // table under the name the foreign keys refer to. Dropping a table drops its indexes too, so
    // idx_sessions_synced is made again.
    runAll(db, {
        sessionsTable(QStringLiteral("chat_sessions_new")),
        QStringLiteral("INSERT INTO chat_sessions_new "
                       "(id, title, created_at, updated_at, is_pinned, metadata, is_synced) "
                       "SELECT id, title, created_at, updated_at, is_pinned, metadata, is_synced "
                       "FROM chat_sessions WHERE deleted_at IS NULL"),
        QStringLiteral("DELETE FROM chat_messages WHERE session_id IN (%1)").arg(deletedIds),
        QStringLiteral("DELETE FROM agent_memories WHERE session_id IN (%1)").arg(deletedIds),
        QStringLiteral("DROP TABLE chat_sessions"),
        QStringLiteral("ALTER TABLE chat_sessions_new RENAME TO chat_sessions"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_sessions_synced ON chat_sessions(is_synced)"),
        QStringLiteral("DROP INDEX IF EXISTS idx_sessions_deleted"),
    });
    // This check works while enforcement is off and gives one row per broken reference, table name
    // first and rowid second. One row is enough to throw, which keeps migrate from committing.
    QSqlQuery check = runSql(db, QStringLiteral("PRAGMA foreign_key_check"));
    if (check.next())
        throw StoreError(QStringLiteral("foreign key check failed after rebuilding chat_sessions: rowid %1 of %2")
                             .arg(check.value(1).toString(), check.value(0).toString()));
}

void upgrade(const QSqlDatabase &db, int oldVersion)
{
    // Must come before the rebuild below, which copies the metadata column by name.
    ensureMetadataColumns(db);
    if (oldVersion < 2)
        addSyncColumns(db);
    // Asks the table itself as well as the version: a file of version 2 or 3 without deleted_at
    // needs no rebuild.
    if (oldVersion >= 2 && hasColumn(db, QStringLiteral("chat_sessions"), QStringLiteral("deleted_at")))
        dropDeletedAtColumn(db);
    runSql(db, appConfigTable(true));
}

void migrate(const QSqlDatabase &db)
{
    SqlTransaction transaction(db);
    // SQLite reports 0 for a file whose version was never set. A new file thus reads 0, gets the
    // tables and is left at 4; its next open reads 4 and goes through addListingIndex.
    const int version = firstValue(db, QStringLiteral("PRAGMA user_version")).toInt();
    if (version > chatSchemaVersion)
        return;
    if (version == chatSchemaVersion)
        return addListingIndex(db, transaction);
    try {
        if (version == 0) {
            runAll(db, createStatements());
        } else {
            upgrade(db, version);
            createListingIndex(db);
        }
        runSql(db, QStringLiteral("PRAGMA user_version = %1").arg(chatSchemaVersion));
        transaction.commit();
    } catch (const StoreError &error) {
        logline::error(QStringLiteral("❌ [ChatDatabase] 建表或升级失败，数据库保持原样 (版本 %1): %2")
                           .arg(version)
                           .arg(error.message()));
        // Thrown on so that the caller learns the database is not usable; the commit was not
        // reached.
        throw;
    }
}

}  // namespace

void prepareChatSchema(const QSqlDatabase &db)
{
    // Foreign keys can only be switched outside a transaction. They stay off
    // while the schema changes, so rebuilding a table cannot cascade.
    runSql(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
    migrate(db);
    // The transaction is a local object of migrate and has ended by now; inside one SQLite would
    // ignore this line without an error. The setting belongs to the connection, so it is needed at
    // each open. After a throw from migrate it is not reached.
    runSql(db, QStringLiteral("PRAGMA foreign_keys = ON"));
}
