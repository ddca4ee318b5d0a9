// The bookkeeping of ChatDatabase that the sync with the server needs: the
// sessions' states read by id, their sync notes, batched writes, and the
// file's own settings.
#include "data/store/chat_database.h"

#include "data/store/chat_rows.h"
#include "data/store/metadata_decoder.h"
#include "data/store/sql_statement.h"


namespace {

// NULL metadata and text the decoder gives no value for both read as an empty note, so callers can
// look up members without checking first. A later writeNote on such a row stores just the new
// members.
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
    // The session mapper's n columns take positions 0 to n-1, so the time sits at n and the
    // metadata at n+1. The order of the SELECT below must match.
    constexpr int lastMessagePosition = sessionColumnCount;
    constexpr int metadataPosition = sessionColumnCount + 1;
    // The text changes with the number of ids, so it goes through runSql rather than the cache of
    // fixed statements behind run(). MAX() skips NULL times and gives NULL for a session without
    // messages, which becomes an empty lastMessageAt.
    QSqlQuery query = runSql(openDatabase(),
                             QStringLiteral("SELECT %1, (SELECT MAX(created_at) FROM chat_messages "
                                            "WHERE session_id = s.id), metadata "
                                            "FROM chat_sessions s WHERE s.id IN (%2)")
                                 .arg(sessionColumns(), placeholders(ids.size())),
                             QVariantList(ids.begin(), ids.end()));
    QHash<QString, SessionSyncState> states;
    const RowValues row(query);
    while (query.next()) {
        const QVariant lastMessage = query.value(lastMessagePosition);
        SessionSyncState state{
            .session = sessionFromRow(row),
            .lastMessageAt = lastMessage.isNull()
                                 ? std::nullopt
                                 : std::optional<QDateTime>(QDateTime::fromMSecsSinceEpoch(lastMessage.toLongLong())),
            .note = noteOf(query.value(metadataPosition)),
        };
        states.insert(state.session.id, std::move(state));
    }
    return states;
}

QSet<QString> ChatDatabase::syncedSessionIds()
{
    QSqlQuery &query = run(QStringLiteral("SELECT id FROM chat_sessions WHERE is_synced = 1"));
    QSet<QString> ids;
    while (query.next())
        ids.insert(query.value(0).toString());
    // The query belongs to the statement cache and outlives this call, so its result set is
    // released here rather than by a destructor.
    query.finish();
    return ids;
}

void ChatDatabase::setSessionNote(const QString &id, const Json &members)
{
    writeNote(id, members);
}

// Reads, merges and writes back: a note {"a":1} given {"b":2} becomes {"a":1,"b":2}. The merge is
// one level deep, so a nested object is replaced whole, and a null member is stored as null rather
// than removed. For an unknown id the UPDATE matches no row and nothing is kept. It opens no
// transaction, so storeServerCopy can call it within its own.
void ChatDatabase::writeNote(const QString &id, const Json &members)
{
    Json note = noteOf(firstValueOf(run(QStringLiteral("SELECT metadata FROM chat_sessions WHERE id = ?"), {id})));
    for (const auto &[key, value] : members.items())
        note[key] = value;
    run(QStringLiteral("UPDATE chat_sessions SET metadata = ? WHERE id = ?"), {QString::fromUtf8(json::toBytes(note)), id});
}

void ChatDatabase::storeServerCopy(const ChatSession &session, const QList<ChatMessage> &messages,
                                   const QStringList &syncedIds, const Json &noteMembers)
{
    const qint64 now = nowMs();
    SqlTransaction transaction(openDatabase());
    // The session row goes first: the messages refer to it, and writeNote below can update only a
    // row that exists. The upsert leaves earlier notes in place for writeNote to merge into.
    writeSession(session);
    for (const ChatMessage &message : messages)
        insertMessage(message, now);
    for (const QString &id : syncedIds)
        run(QStringLiteral("UPDATE chat_messages SET is_synced = 1 WHERE id = ?"), {id});
    writeNote(session.id, noteMembers);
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
    SqlTransaction transaction(openDatabase());
    for (const QString &id : ids) {
        // Each table has its own flag, and the unsynced reads query each table by itself, so all
        // three are reset together. An UPDATE keeps the rowid: a paging cursor already past these
        // rows meets them again only when restarted from 0.
        run(QStringLiteral("UPDATE chat_sessions SET is_synced = 0 WHERE id = ?"), {id});
        run(QStringLiteral("UPDATE chat_messages SET is_synced = 0 WHERE session_id = ?"), {id});
        run(QStringLiteral("UPDATE agent_memories SET is_synced = 0 WHERE session_id = ?"), {id});
    }
    transaction.commit();
}

// Unlike markSessionsUnsynced, this also reaches memories that belong to no session, whose NULL
// session_id matches no id.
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
        // Only a JSON true counts; a missing member, false, 1 or "true" does not. The type is
        // checked before get<bool>(), which throws on another type.
        const auto createdHere = note.find("created_here");
        if (createdHere != note.end() && createdHere->is_boolean() && createdHere->get<bool>())
            ids << query.value(0).toString();
    }
    return ids;
}

std::optional<QString> ChatDatabase::configValue(const QString &key)
{
    const QVariant value = firstValueOf(run(QStringLiteral("SELECT value FROM app_config WHERE key = ?"), {key}));
    // A key without a row and a row holding NULL look the same to the caller.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

void ChatDatabase::setConfigValue(const QString &key, const QString &value)
{
    run(QStringLiteral("INSERT OR REPLACE INTO app_config (key, value, updated_at) VALUES (?, ?, ?)"),
        {key, value, nowMs()});
}

void ChatDatabase::batch(const std::function<void()> &work)
{
    SqlTransaction transaction(openDatabase());
    // An exception from work skips the commit and goes on to the caller.
    work();
    transaction.commit();
}
