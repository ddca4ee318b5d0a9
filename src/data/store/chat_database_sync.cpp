// The bookkeeping of ChatDatabase that the sync with the server needs: the
// sessions' states read by id, their sync notes, batched writes, and the
// file's own settings.
#include "data/store/chat_database.h"

#include "data/store/chat_rows.h"
#include "data/store/metadata_decoder.h"
#include "data/store/sql_statement.h"

#include <QSqlRecord>

namespace {

Json noteOf(const QVariant &metadata)
{
    if (metadata.isNull())
        return Json::object();
    return decodeMetadata(metadata.toString()).value_or(Json::object());
}

}  // namespace

QHash<QString, SessionSyncState> ChatDatabase::sessionSyncStates(const QStringList &ids)
{
    if (ids.isEmpty())
        return {};
    QSqlQuery query = runSql(openDatabase(),
                             QStringLiteral("SELECT s.*, (SELECT MAX(created_at) FROM chat_messages "
                                            "WHERE session_id = s.id) AS last_message "
                                            "FROM chat_sessions s WHERE s.id IN (%1)")
                                 .arg(placeholders(ids.size())),
                             QVariantList(ids.begin(), ids.end()));
    QHash<QString, SessionSyncState> states;
    while (query.next()) {
        const QSqlRecord row = query.record();
        const QVariant lastMessage = row.value(QStringLiteral("last_message"));
        SessionSyncState state{
            .session = sessionFromRow(row),
            .lastMessageAt = lastMessage.isNull()
                                 ? std::nullopt
                                 : std::optional<QDateTime>(QDateTime::fromMSecsSinceEpoch(lastMessage.toLongLong())),
            .note = noteOf(row.value(QStringLiteral("metadata"))),
        };
        states.insert(state.session.id, std::move(state));
    }
    return states;
}

QSet<QString> ChatDatabase::syncedSessionIds()
{
    QSqlQuery query = runSql(openDatabase(), QStringLiteral("SELECT id FROM chat_sessions WHERE is_synced = 1"));
    QSet<QString> ids;
    while (query.next())
        ids.insert(query.value(0).toString());
    return ids;
}

void ChatDatabase::setSessionNote(const QString &id, const Json &members)
{
    writeNote(openDatabase(), id, members);
}

void ChatDatabase::writeNote(const QSqlDatabase &db, const QString &id, const Json &members)
{
    Json note = noteOf(firstValue(db, QStringLiteral("SELECT metadata FROM chat_sessions WHERE id = ?"), {id}));
    for (const auto &[key, value] : members.items())
        note[key] = value;
    runSql(db, QStringLiteral("UPDATE chat_sessions SET metadata = ? WHERE id = ?"),
           {QString::fromUtf8(json::toBytes(note)), id});
}

void ChatDatabase::storeServerCopy(const ChatSession &session, const QList<ChatMessage> &messages,
                                   const QStringList &syncedIds, const Json &noteMembers)
{
    const QSqlDatabase db = openDatabase();
    const qint64 now = nowMs();
    SqlTransaction transaction(db);
    writeSession(db, session);
    for (const ChatMessage &message : messages)
        insertMessage(db, message, now);
    for (const QString &id : syncedIds)
        runSql(db, QStringLiteral("UPDATE chat_messages SET is_synced = 1 WHERE id = ?"), {id});
    writeNote(db, session.id, noteMembers);
    transaction.commit();
}

void ChatDatabase::markSessionsSynced(const QStringList &ids)
{
    if (ids.isEmpty())
        return;
    runSql(openDatabase(),
           QStringLiteral("UPDATE chat_sessions SET is_synced = 1 WHERE id IN (%1)").arg(placeholders(ids.size())),
           QVariantList(ids.begin(), ids.end()));
}

void ChatDatabase::markSessionsUnsynced(const QStringList &ids)
{
    const QSqlDatabase db = openDatabase();
    SqlTransaction transaction(db);
    for (const QString &id : ids) {
        runSql(db, QStringLiteral("UPDATE chat_sessions SET is_synced = 0 WHERE id = ?"), {id});
        runSql(db, QStringLiteral("UPDATE chat_messages SET is_synced = 0 WHERE session_id = ?"), {id});
        runSql(db, QStringLiteral("UPDATE agent_memories SET is_synced = 0 WHERE session_id = ?"), {id});
    }
    transaction.commit();
}

void ChatDatabase::markAllUnsynced()
{
    const QSqlDatabase db = openDatabase();
    SqlTransaction transaction(db);
    for (const char *table : {"chat_sessions", "chat_messages", "agent_memories"})
        runSql(db, QStringLiteral("UPDATE %1 SET is_synced = 0").arg(QLatin1String(table)));
    transaction.commit();
}

QStringList ChatDatabase::emptySessionsCreatedHere()
{
    QSqlQuery query = runSql(openDatabase(), QStringLiteral("SELECT id, metadata FROM chat_sessions s "
                                                            "WHERE metadata IS NOT NULL AND NOT EXISTS "
                                                            "(SELECT 1 FROM chat_messages WHERE session_id = s.id)"));
    QStringList ids;
    while (query.next()) {
        const Json note = noteOf(query.value(1));
        const auto createdHere = note.find("created_here");
        if (createdHere != note.end() && createdHere->is_boolean() && createdHere->get<bool>())
            ids << query.value(0).toString();
    }
    return ids;
}

std::optional<QString> ChatDatabase::configValue(const QString &key)
{
    const QVariant value =
        firstValue(openDatabase(), QStringLiteral("SELECT value FROM app_config WHERE key = ?"), {key});
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

void ChatDatabase::setConfigValue(const QString &key, const QString &value)
{
    runSql(openDatabase(),
           QStringLiteral("INSERT OR REPLACE INTO app_config (key, value, updated_at) VALUES (?, ?, ?)"),
           {key, value, nowMs()});
}

void ChatDatabase::batch(const std::function<void()> &work)
{
    SqlTransaction transaction(openDatabase());
    work();
    transaction.commit();
}
