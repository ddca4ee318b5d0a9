/*
 * Turns database rows into the store's records and record values back into column values. The row
 * readers take each field through RowValues, giving both its position and its column name, so one
 * reader serves a running query and a stored record alike. That makes the position enums and the
 * column lists one contract: both must name the same columns in the same order. NULL times and
 * optional texts become empty optionals, and the functions at the end turn empty optionals back
 * into NULL.
 */
#include "data/store/chat_rows.h"

#include "data/store/metadata_decoder.h"
#include "data/store/sqlite_rows.h"

namespace {

// Column positions within the lists below.
enum SessionColumn { sessionId, sessionTitle, sessionCreatedAt, sessionUpdatedAt, sessionPinned, sessionSynced };
// messageMetadata is 5 because metadata is the sixth name in messageColumns. Moving a name in one
// place and not in the other makes a query read a neighbouring column, with no error.
enum MessageColumn { messageId, messageSession, messageRole, messageContent, messageCreatedAt, messageMetadata,
                     messageSynced };
enum MemoryColumn { memoryId, memoryType, memoryContent, memorySession, memoryCreatedAt, memoryExpiresAt,
                    memoryImportance, memoryAccessCount, memoryLastAccessed, memorySynced };
enum StateColumn { stateId, stateIntent, stateSummary, statePreferences, stateEmotion, stateStage, stateUpdatedAt };

QString text(const RowValues &row, int position, const char *column)
{
    return row.text(position, column);
}

std::optional<QString> optionalText(const RowValues &row, int position, const char *column)
{
    // Asks for the raw value because text() would turn NULL into an empty string, and a missing
    // text must stay apart from an empty one.
    const QVariant value = row.value(position, column);
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

std::optional<QDateTime> timeAt(const RowValues &row, int position, const char *column)
{
    const std::optional<qint64> ms = row.number(position, column);
    if (!ms)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*ms);
}

bool isOne(const RowValues &row, int position, const char *column)
{
    // An empty optional compares unequal to 1, so NULL reads as false, and so does a number such
    // as 2.
    return row.number(position, column) == 1;
}

SyncStatus syncStatus(const RowValues &row, int position)
{
    return isOne(row, position, "is_synced") ? SyncStatus::synced : SyncStatus::notSynced;
}

}  // namespace

QString sessionColumns(const QString &updatedAt)
{
    // updatedAt goes into the SQL as it stands, so it must be a column or expression written in
    // code, not data. Whatever it is, it stays fourth, where sessionUpdatedAt expects it.
    return QStringLiteral("id, title, created_at, %1, is_pinned, is_synced").arg(updatedAt);
}

const QString messageColumns = QStringLiteral("id, session_id, role, content, created_at, metadata, is_synced");
const QString memoryColumns = QStringLiteral(
    "id, type, content, session_id, created_at, expires_at, importance, access_count, last_accessed, is_synced");
const QString agentStateColumns = QStringLiteral(
    "id, current_intent, context_summary, user_preferences, emotion_state, conversation_stage, updated_at");

QVariant RowValues::value(int position, const char *name) const
{
    // The constructors set exactly one of the three pointers. Queries and SqliteRows ignore the
    // name; a record ignores the position and gives an invalid, thus null, value for a column it
    // lacks.
    if (query_)
        return query_->value(position);
    if (rows_)
        return rows_->value(position);
    return record_->value(QLatin1String(name));
}

QString RowValues::text(int position, const char *name) const
{
    if (rows_)
        return rows_->text(position);
    return value(position, name).toString();
}

std::optional<qint64> RowValues::number(int position, const char *name) const
{
    if (rows_)
        return rows_->number(position);
    const QVariant found = value(position, name);
    // Tested first because toLongLong() gives 0 for NULL, which timeAt would turn into the start
    // of 1970.
    if (found.isNull())
        return std::nullopt;
    return found.toLongLong();
}

bool RowValues::has(const char *name) const
{
    return record_ && record_->contains(QLatin1String(name));
}

std::optional<ChatMessage> messageFromRow(const RowValues &row)
{
    const auto role = fromValueName<MessageRole>(text(row, messageRole, "role"));
    if (!role)
        return std::nullopt;
    // The fields stand in the order ChatMessage declares them, which designated initialisers
    // require, and not in column order.
    return ChatMessage{
        .id = text(row, messageId, "id"),
        .role = *role,
        .content = text(row, messageContent, "content"),
        .createdAt = timeAt(row, messageCreatedAt, "created_at"),
        .sessionId = text(row, messageSession, "session_id"),
        .metadata = decodeMetadata(text(row, messageMetadata, "metadata")),
        .synced = syncStatus(row, messageSynced),
    };
}

ChatSession sessionFromRow(const RowValues &row)
{
    // For a query the name chosen for updatedAt has no effect, since position 3 holds whatever
    // expression sessionColumns was given.
    return ChatSession{
        .id = text(row, sessionId, "id"),
        .title = text(row, sessionTitle, "title"),
        .createdAt = timeAt(row, sessionCreatedAt, "created_at"),
        .updatedAt = timeAt(row, sessionUpdatedAt, row.has("last_activity") ? "last_activity" : "updated_at"),
        .isPinned = isOne(row, sessionPinned, "is_pinned"),
        .synced = syncStatus(row, sessionSynced),
    };
}

std::optional<AgentMemory> memoryFromRow(const RowValues &row)
{
    const auto type = fromValueName<MemoryType>(text(row, memoryType, "type"));
    if (!type)
        return std::nullopt;
    // Read as a variant because number() gives whole numbers and would lose a fraction such as
    // 0.7.
    const QVariant importance = row.value(memoryImportance, "importance");
    const QVariant accessCount = row.value(memoryAccessCount, "access_count");
    return AgentMemory{
        .id = text(row, memoryId, "id"),
        .type = *type,
        .content = text(row, memoryContent, "content"),
        .sessionId = optionalText(row, memorySession, "session_id"),
        .createdAt = timeAt(row, memoryCreatedAt, "created_at"),
        .expiresAt = timeAt(row, memoryExpiresAt, "expires_at"),
        .importance = importance.isNull() ? std::nullopt : std::optional(importance.toDouble()),
        .accessCount = accessCount.isNull() ? std::nullopt : std::optional(accessCount.toLongLong()),
        .lastAccessed = timeAt(row, memoryLastAccessed, "last_accessed"),
        .synced = syncStatus(row, memorySynced),
    };
}

AgentState agentStateFromRow(const RowValues &row)
{
    std::optional<Json> preferences = json::parse(text(row, statePreferences, "user_preferences").toUtf8());
    // Valid JSON that is no object, such as a list, is dropped, so userPreferences holds an object
    // or nothing.
    if (preferences && !preferences->is_object())
        preferences.reset();
    return AgentState{
        .id = text(row, stateId, "id"),
        .currentIntent = optionalText(row, stateIntent, "current_intent"),
        .contextSummary = optionalText(row, stateSummary, "context_summary"),
        .userPreferences = std::move(preferences),
        .emotionState = optionalText(row, stateEmotion, "emotion_state"),
        .conversationStage = optionalText(row, stateStage, "conversation_stage"),
        .updatedAt = timeAt(row, stateUpdatedAt, "updated_at"),
    };
}

QVariant millisOrNull(const std::optional<QDateTime> &time)
{
    return time ? QVariant(time->toMSecsSinceEpoch()) : QVariant();
}

qint64 millisOr(const std::optional<QDateTime> &time, qint64 fallback)
{
    return time ? time->toMSecsSinceEpoch() : fallback;
}

QVariant textOrNull(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

QVariant jsonTextOrNull(const std::optional<Json> &value)
{
    return value ? QVariant(QString::fromUtf8(json::toBytes(*value))) : QVariant();
}

int syncFlag(SyncStatus status)
{
    return status == SyncStatus::synced ? 1 : 0;
}
