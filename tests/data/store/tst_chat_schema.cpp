/*
 * Checks how the store creates, upgrades and opens its file. Tests write a file in an older layout
 * through a separate connection, let a ChatDatabase open it, and then compare version, columns,
 * indexes, rows and log lines. Helpers turn schema queries into lists of texts, so a mismatch
 * shows the differing entry. A store is closed by leaving its block before the file is opened
 * again or compared. Further tests cover failed upgrades, files of a newer version, write-ahead
 * logging and its background checkpoint.
 */
#include "core/clock.h"
#include "data/store/chat_database.h"
#include "data/store/sql_statement.h"
#include "data/store/store_error.h"
#include "log_capture.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// The ids that olderSchema inserts, in sorted order, because the lists read from a file are
// ordered by id.
const QStringList allSessions{"s-deleted", "s-kept", "s-other"};
const QStringList allMessages{"m1", "m2", "m3", "m4"};
const QStringList allMemories{"k1", "k2", "k3"};

// Works on a file through a connection of its own, outside the store.
void withFile(const QString &path, const std::function<void(const QSqlDatabase &)> &work)
{
    // One fixed connection name is used for each call, so calls must not be nested. The name is
    // free again once the function has finished.
    const QString name = QStringLiteral("fixture");
    {
        // The handle lives in a block of its own and is gone before removeDatabase, which would
        // otherwise warn that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Writes a file as an older release of the program would have left it.
void writeFile(const QString &path, const QStringList &statements)
{
    withFile(path, [&](const QSqlDatabase &db) {
        // Statements run one by one in list order, so a table must come before its indexes, rows
        // and updates.
        for (const QString &sql : statements)
            runSql(db, sql);
    });
}

// The tables of versions 1 to 3. Version 1 has neither metadata nor sync
// columns; versions 2 and 3 have both, and may carry the soft-delete column
// with its index.
QStringList olderSchema(int version, bool deletedAt, bool withMemories = true)
{
    // The optional columns are prepared as text pieces with a leading comma, or as empty text. For
    // version 1 without deleted_at all three pieces of chat_sessions are empty and the table ends
    // with is_pinned.
    const bool v2 = version >= 2;
    const QString sync = v2 ? QStringLiteral(", is_synced INTEGER DEFAULT 0") : QString();
    const QString metadata = v2 ? QStringLiteral(", metadata TEXT") : QString();
    // A table constraint has to follow the columns, so this piece goes last in both child tables.
    const QString cascade = QStringLiteral(", FOREIGN KEY (session_id) REFERENCES chat_sessions(id) ON DELETE CASCADE");
    QStringList sql{
        QStringLiteral("CREATE TABLE chat_sessions (id TEXT PRIMARY KEY, title TEXT NOT NULL, created_at INTEGER, "
                       "updated_at INTEGER, is_pinned INTEGER DEFAULT 0%1%2%3)")
            .arg(metadata, sync, deletedAt ? QStringLiteral(", deleted_at INTEGER") : QString()),
        QStringLiteral("CREATE TABLE chat_messages (id TEXT PRIMARY KEY, session_id TEXT NOT NULL, role TEXT NOT NULL, "
                       "content TEXT NOT NULL, created_at INTEGER%1%2%3)")
            .arg(metadata, sync, cascade),
        QStringLiteral("CREATE TABLE agent_state (id TEXT PRIMARY KEY, current_intent TEXT, context_summary TEXT, "
                       "user_preferences TEXT, emotion_state TEXT, conversation_stage TEXT, updated_at INTEGER%1)")
            .arg(metadata),
        "CREATE INDEX idx_messages_session ON chat_messages(session_id)",
        "CREATE INDEX idx_messages_created ON chat_messages(created_at)",
        QStringLiteral("PRAGMA user_version = %1").arg(version),
        "INSERT INTO chat_sessions (id, title, created_at, updated_at, is_pinned) VALUES "
        "('s-kept', '留下', 1000, 2000, 1), ('s-deleted', '删掉', 1000, 2500, 0), ('s-other', '另一个', 1500, 3000, 0)",
        "INSERT INTO chat_messages (id, session_id, role, content, created_at) VALUES "
        "('m1', 's-kept', 'user', '问', 1100), ('m2', 's-kept', 'assistant', '答', 1200), "
        "('m3', 's-deleted', 'user', '旧', 1300), ('m4', 's-other', 'user', '再问', 1600)",
    };
    // Leaving the memories out gives a file that lacks a table the upgrade of version 1 needs. Of
    // the three rows, k1 and k2 each belong to a session, while k3 has none and so outlives the
    // removal of any session.
    if (withMemories) {
        sql << QStringLiteral("CREATE TABLE agent_memories (id TEXT PRIMARY KEY, type TEXT NOT NULL, content TEXT NOT NULL, "
                              "session_id TEXT, created_at INTEGER, expires_at INTEGER, importance REAL DEFAULT 0.5, "
                              "access_count INTEGER DEFAULT 0, last_accessed INTEGER%1%2%3)")
                   .arg(metadata, sync, cascade)
            << "CREATE INDEX idx_memories_session ON agent_memories(session_id)"
            << "INSERT INTO agent_memories (id, type, content, session_id, created_at) VALUES "
               "('k1', 'working', '会话开始', 's-kept', 1000), ('k2', 'working', '旧的', 's-deleted', 1000), "
               "('k3', 'semantic', '无会话', NULL, 900)";
    }
    // One row per table is marked as synced, so a rebuild that lost the marks or reset them to the
    // default would show.
    if (v2) {
        sql << "CREATE INDEX idx_sessions_synced ON chat_sessions(is_synced)"
            << "CREATE INDEX idx_messages_synced ON chat_messages(is_synced)"
            << "UPDATE chat_sessions SET is_synced = 1 WHERE id = 's-kept'"
            << "UPDATE chat_messages SET is_synced = 1 WHERE id = 'm1'";
        if (withMemories)
            sql << "CREATE INDEX idx_memories_synced ON agent_memories(is_synced)"
                << "UPDATE agent_memories SET is_synced = 1 WHERE id = 'k1'";
    }
    // Only s-deleted carries a deletion time. With it go m3 and k2, the rows that refer to it, if
    // the upgrade drops the session.
    if (deletedAt) {
        sql << "UPDATE chat_sessions SET deleted_at = 4000 WHERE id = 's-deleted'";
        if (v2)
            sql << "CREATE INDEX idx_sessions_deleted ON chat_sessions(deleted_at)";
    }
    return sql;
}

// Returns the first value of each result row as text, in query order; a null becomes an empty
// text.
QStringList column(const QSqlDatabase &db, const QString &sql)
{
    QStringList values;
    QSqlQuery query = runSql(db, sql);
    // A fresh query stands before its first row, so next comes before value.
    while (query.next())
        values << query.value(0).toString();
    return values;
}

// "name type notnull default pk" for each column, in table order.
QStringList tableInfo(const QSqlDatabase &db, const QString &table)
{
    QStringList columns;
    QSqlQuery query = runSql(db, QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (query.next()) {
        columns << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(query.value("name").toString(), query.value("type").toString(),
                            query.value("notnull").toString(), query.value("dflt_value").toString(),
                            query.value("pk").toString());
    }
    return columns;
}

// "index(column)" for each index created by a statement, sorted.
QStringList indexList(const QSqlDatabase &db, const QString &table)
{
    QStringList indexes;
    QSqlQuery query = runSql(db, QStringLiteral("PRAGMA index_list(%1)").arg(table));
    while (query.next()) {
        // SQLite makes an index of its own for a TEXT primary key, with origin pk. Only those with
        // origin c come from a CREATE INDEX statement.
        if (query.value("origin").toString() != "c")
            continue;
        const QString name = query.value("name").toString();
        // The columns are joined in index order, so an index over two columns reads
        // name(session_id,created_at), and swapping them would be noticed.
        indexes << name + '(' + column(db, QStringLiteral("SELECT name FROM pragma_index_info('%1')").arg(name)).join(',') + ')';
    }
    // Sorting makes the result independent of the order in which SQLite lists the indexes.
    indexes.sort();
    return indexes;
}

// A table that does not exist gives no rows, so the answer is then false and not an error.
bool hasColumn(const QSqlDatabase &db, const QString &table, const QString &name)
{
    return !column(db, QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE name = '%2'").arg(table, name))
                .isEmpty();
}

// The version number is kept in the file header and is 0 until someone sets it.
int userVersion(const QSqlDatabase &db)
{
    return firstValue(db, "PRAGMA user_version").toInt();
}

// Sorted by id, so a rebuild that stores the rows in another order does not matter.
QStringList ids(const QSqlDatabase &db, const QString &table)
{
    return column(db, QStringLiteral("SELECT id FROM %1 ORDER BY id").arg(table));
}

// The version, every schema statement and the session and message ids of a file.
QStringList snapshot(const QString &path)
{
    // Covers the schema text and the ids of two tables, not the other values of their rows.
    // Ordering by name gives the same list for the same schema whatever the order of creation.
    QStringList state;
    withFile(path, [&](const QSqlDatabase &db) {
        state << QString::number(userVersion(db)) << column(db, "SELECT sql FROM sqlite_master ORDER BY name")
              << ids(db, "chat_sessions") << ids(db, "chat_messages");
    });
    return state;
}

}  // namespace

class TestChatSchema : public QObject
{
    Q_OBJECT

    ManualClock clock_;

private slots:
    void aNewFileHasExactlyTheVersionFourSchema()
    {
        // The folders nested/data do not exist yet, so the store has to create both before it can
        // open the file.
        QTemporaryDir dir;
        ChatDatabase store(clock_, dir.filePath("nested/data"));
        const QSqlDatabase db = store.openDatabase();
        QVERIFY(QFile::exists(dir.filePath("nested/data/vantorel.db")));
        QCOMPARE(userVersion(db), 4);
        // Ordering by rowid gives the order of creation, so the list fixes that order along with
        // the names.
        QCOMPARE(column(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"),
                 QStringList({"chat_sessions", "chat_messages", "agent_memories", "agent_state", "app_config"}));

        // Column order counts here as well: tableInfo reports the columns in table order, and the
        // comparison fails if one is moved.
        QCOMPARE(tableInfo(db, "chat_sessions"),
                 QStringList({"id TEXT 0  1", "title TEXT 1  0", "created_at INTEGER 0  0",
                              "updated_at INTEGER 0  0", "is_pinned INTEGER 0 0 0", "metadata TEXT 0  0",
                              "is_synced INTEGER 0 0 0"}));
        QCOMPARE(tableInfo(db, "chat_messages"),
                 QStringList({"id TEXT 0  1", "session_id TEXT 1  0", "role TEXT 1  0", "content TEXT 1  0",
                              "created_at INTEGER 0  0", "metadata TEXT 0  0", "is_synced INTEGER 0 0 0"}));
        QCOMPARE(tableInfo(db, "agent_memories"),
                 QStringList({"id TEXT 0  1", "type TEXT 1  0", "content TEXT 1  0", "session_id TEXT 0  0",
                              "created_at INTEGER 0  0", "expires_at INTEGER 0  0", "importance REAL 0 0.5 0",
                              "access_count INTEGER 0 0 0", "last_accessed INTEGER 0  0", "metadata TEXT 0  0",
                              "is_synced INTEGER 0 0 0"}));
        QCOMPARE(tableInfo(db, "agent_state"),
                 QStringList({"id TEXT 0  1", "current_intent TEXT 0  0", "context_summary TEXT 0  0",
                              "user_preferences TEXT 0  0", "emotion_state TEXT 0  0",
                              "conversation_stage TEXT 0  0", "updated_at INTEGER 0  0", "metadata TEXT 0  0"}));
        QCOMPARE(tableInfo(db, "app_config"),
                 QStringList({"key TEXT 0  1", "value TEXT 0  0", "updated_at INTEGER 0  0"}));

        // A file that has just been created has these indexes and not yet the one over session_id
        // and created_at, which is added when an existing file is opened.
        QCOMPARE(indexList(db, "chat_sessions"), QStringList({"idx_sessions_synced(is_synced)"}));
        QCOMPARE(indexList(db, "chat_messages"),
                 QStringList({"idx_messages_created(created_at)", "idx_messages_session(session_id)",
                              "idx_messages_synced(is_synced)"}));
        QCOMPARE(indexList(db, "agent_memories"),
                 QStringList({"idx_memories_expires(expires_at)", "idx_memories_session(session_id)",
                              "idx_memories_synced(is_synced)", "idx_memories_type(type)"}));
        // Automatic indexes have no SQL text, so the condition leaves them out without naming
        // them.
        QCOMPARE(column(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY rowid"),
                 QStringList({"idx_messages_session", "idx_messages_created", "idx_memories_type",
                              "idx_memories_session", "idx_memories_expires", "idx_sessions_synced",
                              "idx_messages_synced", "idx_memories_synced"}));

        // Both child tables must refer to chat_sessions(id) and delete their rows with it. The
        // words table and to are SQL keywords and need the quotes as column names.
        for (const char *child : {"chat_messages", "agent_memories"}) {
            QCOMPARE(column(db, QStringLiteral("SELECT \"table\" || '.' || \"to\" || ' ' || on_delete "
                                               "FROM pragma_foreign_key_list('%1')")
                                    .arg(child)),
                     QStringList({"chat_sessions.id CASCADE"}));
        }
        // SQLite enforces foreign keys per connection, so without this setting the cascades above
        // would have no effect.
        QCOMPARE(firstValue(db, "PRAGMA foreign_keys").toInt(), 1);
    }

    // A deletion mark takes effect from version 2 on: there s-deleted disappears, and m3 and k2
    // with it. In a version 1 file the same mark is ignored and all rows stay.
    void olderFilesAreUpgradedWithTheirRows_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("deletedAt");
        QTest::addColumn<QStringList>("sessions");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("memories");
        const QStringList kept{"s-kept", "s-other"};
        const QStringList keptMessages{"m1", "m2", "m4"};
        // k3 belongs to no session, so it stays when the memories of the dropped session go.
        const QStringList keptMemories{"k1", "k3"};
        QTest::newRow("version 1 keeps sessions marked deleted")
            << 1 << true << allSessions << allMessages << allMemories;
        QTest::newRow("version 2 drops sessions marked deleted") << 2 << true << kept << keptMessages << keptMemories;
        QTest::newRow("version 3 drops sessions marked deleted") << 3 << true << kept << keptMessages << keptMemories;
        QTest::newRow("version 2 without deleted_at") << 2 << false << allSessions << allMessages << allMemories;
        QTest::newRow("version 3 without deleted_at") << 3 << false << allSessions << allMessages << allMemories;
    }
    void olderFilesAreUpgradedWithTheirRows()
    {
        QFETCH(int, version);
        QFETCH(bool, deletedAt);
        QFETCH(QStringList, sessions);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, memories);
        QTemporaryDir dir;
        // The old file must be in place under the store's file name before the store opens it, or
        // a new one would be created.
        writeFile(dir.filePath("vantorel.db"), olderSchema(version, deletedAt));

        ChatDatabase store(clock_, dir.path());
        const QSqlDatabase db = store.openDatabase();
        QCOMPARE(userVersion(db), 4);
        QCOMPARE(ids(db, "chat_sessions"), sessions);
        QCOMPARE(ids(db, "chat_messages"), messages);
        QCOMPARE(ids(db, "agent_memories"), memories);

        for (const char *table : {"chat_sessions", "chat_messages", "agent_memories", "agent_state"})
            QVERIFY2(hasColumn(db, table, "metadata"), table);
        // Just the version 1 file keeps its deleted_at column; files of versions 2 and 3 come out
        // without it.
        QCOMPARE(hasColumn(db, "chat_sessions", "deleted_at"), deletedAt && version == 1);
        // The exact list also shows that idx_sessions_deleted is gone from the files that had it.
        QCOMPARE(indexList(db, "chat_sessions"), QStringList({"idx_sessions_synced(is_synced)"}));
        QVERIFY(indexList(db, "chat_messages").contains("idx_messages_synced(is_synced)"));
        QVERIFY(indexList(db, "agent_memories").contains("idx_memories_synced(is_synced)"));
        QCOMPARE(tableInfo(db, "app_config").size(), 3);

        // Version 1 has no sync column, so its rows get the default and count as not synced. From
        // version 2 on, the mark set on s-kept, m1 and k1 has to survive the upgrade.
        const SyncStatus keptFlag = version >= 2 ? SyncStatus::synced : SyncStatus::notSynced;
        const auto session = store.getSession("s-kept");
        QVERIFY(session);
        QCOMPARE(session->title, "留下");
        QVERIFY(session->isPinned);
        QCOMPARE(session->synced, keptFlag);
        QCOMPARE(store.getMessages("s-kept").first().synced, keptFlag);
        QCOMPARE(store.getSession("s-other")->synced, SyncStatus::notSynced);
        // k1 is a working memory without an expiry, so it is active at whatever time the clock
        // shows.
        QCOMPARE(store.activeWorkingMemories("s-kept").size(), 1);

        // Foreign keys are back on: deleting a session takes its rows along.
        QCOMPARE(firstValue(db, "PRAGMA foreign_keys").toInt(), 1);
        // Shows that the cascade still works on upgraded tables, where a rebuild could have lost
        // the reference to chat_sessions.
        store.deleteSession("s-kept");
        QVERIFY(store.getMessages("s-kept").isEmpty());
        QVERIFY(store.activeWorkingMemories("s-kept").isEmpty());
    }

    void aVersionFourFileIsOpenedAsItIs()
    {
        QTemporaryDir dir;
        {
            ChatDatabase store(clock_, dir.path());
            // The table is removed while the version stays 4. If it came back at the next open,
            // the creation steps would have run on a file that is already current.
            runSql(store.openDatabase(), "DROP TABLE app_config");
        }
        ChatDatabase store(clock_, dir.path());
        const QSqlDatabase db = store.openDatabase();
        QCOMPARE(userVersion(db), 4);
        QVERIFY(tableInfo(db, "app_config").isEmpty());
    }

    void aNewerFileIsLeftAtItsVersion()
    {
        // A first store makes a current file, which is then given a higher version, an unknown
        // table and an unknown column. Leaving the block closes it before the second store opens
        // it.
        QTemporaryDir dir;
        {
            ChatDatabase store(clock_, dir.path());
            store.saveSession({.id = "s1", .title = "来自新版本"});
            const QSqlDatabase db = store.openDatabase();
            runSql(db, "PRAGMA user_version = 5");
            runSql(db, "CREATE TABLE later_table (id TEXT)");
            runSql(db, "ALTER TABLE chat_sessions ADD COLUMN later_column TEXT");
        }
        ChatDatabase store(clock_, dir.path());
        const QSqlDatabase db = store.openDatabase();
        QCOMPARE(userVersion(db), 5);
        QVERIFY(!tableInfo(db, "later_table").isEmpty());
        // The unknown column must not disturb the listing, so a newer file can still be read.
        QCOMPARE(store.listSessions().size(), 1);
        QCOMPARE(store.listSessions().first().title, "来自新版本");
    }

    // One failure comes early, while columns are added, and one late, after tables were rebuilt.
    // The orphan message can be written because SQLite leaves foreign keys off on a connection
    // that does not turn them on, as the one that writes the fixture.
    void aFailedUpgradeLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QStringList>("sql");
        // Without agent_memories, adding its sync column fails.
        QTest::newRow("version 1 missing a table") << 1 << olderSchema(1, false, false);
        // A message whose session never existed fails the check after the rebuild.
        QTest::newRow("version 2 with a message of no session")
            << 2
            << olderSchema(2, true) + QStringList{"INSERT INTO chat_messages (id, session_id, role, content) "
                                                  "VALUES ('m-orphan', 'ghost', 'user', 'x')"};
    }
    void aFailedUpgradeLeavesTheFileAsItWas()
    {
        QFETCH(int, version);
        QFETCH(QStringList, sql);
        QTemporaryDir dir;
        const QString path = dir.filePath("vantorel.db");
        writeFile(path, sql);
        // Taken before the store touches the file, to be compared with its state after the
        // failure.
        const QStringList before = snapshot(path);

        LogCapture log;
        {
            ChatDatabase store(clock_, dir.path());
            // Both calls must throw: after a failed upgrade the store does not go on with the file
            // as if it were open.
            QVERIFY_THROWS_EXCEPTION(StoreError, store.listSessions());
            QVERIFY_THROWS_EXCEPTION(StoreError, store.getMessages("s-kept"));
        }
        // The version in the log is the one the file had before the attempt, so 1 or 2 here and
        // not 4.
        QVERIFY(log.contains(QStringLiteral("❌ [ChatDatabase] 建表或升级失败，数据库保持原样 (版本 %1): ").arg(version)));
        // The store is already closed at this point. The rebuild and the version number have to be
        // undone together, since a half-changed schema would show in this list.
        QCOMPARE(snapshot(path), before);
    }

    // Unlike the missing agent_memories of the failed version 1 upgrade, a missing agent_state
    // does not stop the upgrade: the metadata step is logged as failed for that table and the file
    // still reaches version 4 with its three sessions.
    void aMissingMetadataColumnTableIsLoggedAndSkipped()
    {
        QTemporaryDir dir;
        QStringList sql = olderSchema(3, false);
        sql << "DROP TABLE agent_state";
        writeFile(dir.filePath("vantorel.db"), sql);
        LogCapture log;
        ChatDatabase store(clock_, dir.path());
        QCOMPARE(userVersion(store.openDatabase()), 4);
        QVERIFY(log.contains("添加 metadata 列失败 (agent_state): "));
        QCOMPARE(store.listSessions().size(), 3);
    }

    void aFileOpenedTwiceRunsInWriteAheadLogMode()
    {
        QTemporaryDir dir;
        {
            // The first store creates the file and closes it; the checks below concern the second
            // opening, of a file that is already at version 4.
            ChatDatabase store(clock_, dir.path());
            store.saveSession({.id = "s1", .title = "第一次"});
        }
        ChatDatabase store(clock_, dir.path());
        const QSqlDatabase db = store.openDatabase();
        QCOMPARE(firstValue(db, "PRAGMA journal_mode").toString(), "wal");
        // The value 1 stands for NORMAL. It is not stored in the file, so the second connection
        // must have set it itself.
        QCOMPARE(firstValue(db, "PRAGMA synchronous").toInt(), 1);
        QCOMPARE(store.getSession("s1")->title, "第一次");
        // A current file gains the listing's index at its next open.
        QVERIFY(indexList(db, "chat_messages").contains("idx_messages_session_time(session_id,created_at)"));
        // The mode belongs to the file: another connection finds it too.
        withFile(store.filePath(),
                 [](const QSqlDatabase &other) { QCOMPARE(firstValue(other, "PRAGMA journal_mode").toString(), "wal"); });
    }

    void anUpgradedVersionThreeFileGainsTheListingIndexAndKeepsEveryRow()
    {
        // No session is marked deleted in this file, so all rows are expected to remain, s-deleted
        // included.
        QTemporaryDir dir;
        writeFile(dir.filePath("vantorel.db"), olderSchema(3, false));
        {
            ChatDatabase store(clock_, dir.path());
            const QSqlDatabase db = store.openDatabase();
            QVERIFY(indexList(db, "chat_messages").contains("idx_messages_session_time(session_id,created_at)"));
            QCOMPARE(ids(db, "chat_sessions"), allSessions);
            QCOMPARE(ids(db, "chat_messages"), allMessages);
            QCOMPARE(ids(db, "agent_memories"), allMemories);
            QCOMPARE(userVersion(db), 4);
            // Each session by its newest message, oldest activity last.
            QStringList listed;
            // The time is added to the id because the order alone proves little: by their own
            // update times of 3000, 2500 and 2000 the sessions would be listed in the same order.
            // The message times 1600, 1300 and 1200 show that the newest message was used.
            for (const ChatSession &session : store.listSessions())
                listed << session.id + '@' + QString::number(session.updatedAt->toMSecsSinceEpoch());
            QCOMPARE(listed, QStringList({"s-other@1600", "s-deleted@1300", "s-kept@1200"}));
        }
        // A later open finds the index and changes nothing.
        const QStringList upgraded = snapshot(dir.filePath("vantorel.db"));
        {
            ChatDatabase store(clock_, dir.path());
            // Opening the file is the whole point here; the handle is not needed.
            store.openDatabase();
        }
        QCOMPARE(snapshot(dir.filePath("vantorel.db")), upgraded);
    }

    void aNewerFileGainsNeitherTheIndexNorTheLogMode()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("vantorel.db");
        // The last statement raises the version from 3 to 5, so the file has an old layout but
        // counts as newer than the program, and nothing may be upgraded in it.
        writeFile(path, olderSchema(3, false) << "PRAGMA user_version = 5");
        const QStringList before = snapshot(path);
        {
            ChatDatabase store(clock_, dir.path());
            const QSqlDatabase db = store.openDatabase();
            // The mode delete is SQLite's default, which shows that the store did not switch this
            // file to write-ahead logging. The sessions can be listed all the same.
            QCOMPARE(firstValue(db, "PRAGMA journal_mode").toString(), "delete");
            QCOMPARE(store.listSessions().size(), 3);
        }
        QCOMPARE(snapshot(path), before);
    }

    void theLogIsCopiedBackIntoTheFileWithoutACheckpointByTheWriter()
    {
        QTemporaryDir dir;
        ChatDatabase store(clock_, dir.path());
        // With 0 the writing connection does not copy the log back by itself after a commit, so
        // growth of the main file below has to come from elsewhere.
        QCOMPARE(firstValue(store.openDatabase(), "PRAGMA wal_autocheckpoint").toInt(), 0);
        // Measured before the rows are written, as the base for the growth expected below.
        const qint64 emptySize = QFileInfo(store.filePath()).size();
        // A title has 200 characters of three UTF-8 bytes each, 600 bytes, so 500 sessions bring
        // about 300,000 bytes, well over the 100,000 waited for. The batch takes the saves
        // together.
        store.batch([&] {
            for (int i = 0; i < 500; ++i)
                store.saveSession({.id = QStringLiteral("s%1").arg(i), .title = QString(200, u'长')});
        });
        // Committed pages sit in the log until the checkpoint thread copies them.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(store.filePath()).size() > emptySize + 100'000, 10'000);
        QCOMPARE(store.listSessions().size(), 500);
    }

    // Removed before the checkpoint thread's first look, the file stays
    // gone: the thread does not create an empty one in its place.
    void theCheckpointThreadDoesNotMakeARemovedFileAnew()
    {
        QTemporaryDir dir;
        // Declared before the store, so it is destroyed after it and can take in what the
        // background thread logs during the store's whole life.
        LogCapture log;
        ChatDatabase store(clock_, dir.path());
        store.saveSession({.id = "s1", .title = "t"});
        // In write-ahead mode an open database consists of three files: the database, its log and
        // the shared-memory index. Each removal must succeed, which also shows that all three were
        // there.
        for (const char *suffix : {"", "-wal", "-shm"})
            QVERIFY(QFile::remove(store.filePath() + suffix));
        // The warning marks the moment when the thread has made its attempt. Checking for the file
        // earlier would pass before anything could have created it.
        QTRY_VERIFY_WITH_TIMEOUT(log.contains("⚠️ [ChatDatabase] 后台写回 WAL 日志失败: "), 10'000);
        QVERIFY(!QFileInfo::exists(store.filePath()));
    }

    void anUnusableLocationFailsEveryCall()
    {
        QTemporaryDir dir;
        // A plain file stands where the path needs a folder, so occupied/data cannot be created.
        // Opening and closing it for writing is enough to make it exist.
        QFile blocker(dir.filePath("occupied"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ChatDatabase store(clock_, dir.filePath("occupied/data"));
        // Building the store over such a path does not fail; the error comes with each call that
        // needs the file, for reading as well as for writing.
        QVERIFY_THROWS_EXCEPTION(StoreError, store.listSessions());
        QVERIFY_THROWS_EXCEPTION(StoreError, store.saveSession({.id = "s1", .title = "t"}));
    }
};

// Runs the private slots as tests, those with a _data companion once per row.
QTEST_GUILESS_MAIN(TestChatSchema)
#include "tst_chat_schema.moc"
