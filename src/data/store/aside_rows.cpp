/*
 * Copies the chat rows that are not yet synced, with the pending deletions, into a side file per
 * user, and later merges them back into the store. Both directions attach that file to the store's
 * own connection and copy inside one transaction. setRowsAside() leaves the store's rows in place;
 * takeRowsBack() removes the side file once its rows are committed. Errors reach the caller as
 * StoreError.
 */
#include "data/store/aside_rows.h"

#include "core/log.h"
#include "data/store/chat_database.h"
#include "data/store/sql_statement.h"
#include "data/store/store_error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// One column list serves the side table's definition and the copies both ways, so each name must
// exist in the store's table.
struct Table
{
    const char *name;
    const char *columns;  // the first is the primary key
    const char *unsynced;  // which rows of the store go aside
};

// Sessions must stay first: takeRowsBack() knows them by position, and their rows must be back
// before those that refer to them. A synced session goes aside too when it has an unsynced message
// or memory, so that these find their session on return.
const Table tables[] = {
    {"chat_sessions", "id, title, created_at, updated_at, is_pinned, metadata, is_synced",
     "is_synced = 0 OR id IN (SELECT session_id FROM main.chat_messages WHERE is_synced = 0) "
     "OR id IN (SELECT session_id FROM main.agent_memories WHERE is_synced = 0)"},
    {"chat_messages", "id, session_id, role, content, created_at, metadata, is_synced", "is_synced = 0"},
    {"agent_memories",
     "id, type, content, session_id, created_at, expires_at, importance, access_count, last_accessed, metadata, "
     "is_synced",
     "is_synced = 0"},
};

QString columnsOf(const Table &table)
{
    return QString::fromLatin1(table.columns);
}

// The side file attached to the store's connection as "aside" while it
// lives. ATTACH and DETACH cannot run inside a transaction.
class AttachedSideFile
{
public:
    // Must be built before the SqlTransaction in the same scope; it is then destroyed after it,
    // when DETACH is possible again.
    AttachedSideFile(QSqlDatabase db, const QString &path) : db_(std::move(db))
    {
        // Created owner-only before SQLite opens it; its journals take the
        // same permissions.
        if (!QFileInfo::exists(path)) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) ||
                !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                throw StoreError(QStringLiteral("cannot create %1: %2").arg(path, file.errorString()));
        }
        runSql(db_, QStringLiteral("ATTACH DATABASE ? AS aside"), {path});
    }
    ~AttachedSideFile()
    {
        // An exception leaving a destructor would end the program, so a failed DETACH is ignored.
        try {
            runSql(db_, QStringLiteral("DETACH DATABASE aside"));
        } catch (const StoreError &) {
        }
    }
    AttachedSideFile(const AttachedSideFile &) = delete;
    AttachedSideFile &operator=(const AttachedSideFile &) = delete;

private:
    QSqlDatabase db_;
};

void createSideTables(const QSqlDatabase &db)
{
    for (const Table &table : tables) {
        QString definition = columnsOf(table);
        // Replaces the leading "id", so each column list must begin with it: "id, title, ..."
        // becomes "id TEXT PRIMARY KEY, title, ...". The other columns have no type, and SQLite
        // stores their values unconverted. The key is what lets OR REPLACE and OR IGNORE detect
        // duplicates.
        definition.replace(0, 2, QStringLiteral("id TEXT PRIMARY KEY"));
        runSql(db, QStringLiteral("CREATE TABLE IF NOT EXISTS aside.%1 (%2)")
                       .arg(QLatin1String(table.name), definition));
    }
    runSql(db, QStringLiteral("CREATE TABLE IF NOT EXISTS aside.pending_deletions (id TEXT PRIMARY KEY)"));
}

}  // namespace

QString asideFilePath(const ChatDatabase &database, const QString &userId)
{
    // Hashing gives the same user the same file name each time, and no character of the id can
    // affect the path. 32 hex digits keep 128 bits of the digest.
    const QByteArray digest = QCryptographicHash::hash(userId.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QFileInfo(database.filePath()).dir().filePath(QStringLiteral("vantorel-aside-%1.db")
                                                             .arg(QString::fromLatin1(digest.left(32))));
}

void setRowsAside(ChatDatabase &database, const QString &path, const QStringList &pendingDeletions)
{
    const QSqlDatabase db = database.openDatabase();
    AttachedSideFile side(db, path);
    SqlTransaction transaction(db);
    createSideTables(db);
    for (const Table &table : tables) {
        // The file may still hold rows from an earlier run. A row with the same id is overwritten
        // by the store's current one; the others stay.
        runSql(db, QStringLiteral("INSERT OR REPLACE INTO aside.%1 (%2) SELECT %2 FROM main.%1 WHERE %3")
                       .arg(QLatin1String(table.name), columnsOf(table), QLatin1String(table.unsynced)));
    }
    for (const QString &id : pendingDeletions)
        runSql(db, QStringLiteral("INSERT OR IGNORE INTO aside.pending_deletions (id) VALUES (?)"), {id});
    transaction.commit();
}

QStringList takeRowsBack(ChatDatabase &database, const QString &path)
{
    if (!QFileInfo::exists(path))
        return {};
    const QSqlDatabase db = database.openDatabase();
    QStringList pending;
    {
        // The inner block ends the transaction and detaches the file before it is removed. If a
        // step in it throws, the file remains for another try.
        AttachedSideFile side(db, path);
        SqlTransaction transaction(db);
        // Adds any table the file lacks, so the selects below find them all.
        createSideTables(db);
        for (const Table &table : tables) {
            // Sessions first and never replaced: replacing a session row
            // would delete its messages.
            const bool isSessions = &table == &tables[0];
            // A session already in the store keeps its own row, while for messages and memories
            // the side file's copy wins.
            runSql(db, QStringLiteral("INSERT OR %1 INTO main.%2 (%3) SELECT %3 FROM aside.%2")
                           .arg(isSessions ? QStringLiteral("IGNORE") : QStringLiteral("REPLACE"),
                                QLatin1String(table.name), columnsOf(table)));
        }
        QSqlQuery ids = runSql(db, QStringLiteral("SELECT id FROM aside.pending_deletions"));
        while (ids.next())
            pending << ids.value(0).toString();
        // A SELECT still open would keep the side file locked and make DETACH fail.
        ids.finish();
        transaction.commit();
    }
    // Left behind, the file is taken back again at the next sign-in, which
    // stores the same rows once more.
    if (!QFile::remove(path))
        logline::warn(QStringLiteral("⚠️ 删除账号暂存文件失败: ") + path);
    // These deletions are only reported here; carrying them out is left to the caller.
    return pending;
}
