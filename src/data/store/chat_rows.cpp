#include "data/store/chat_rows.h"

#include "data/store/metadata_decoder.h"

namespace {

QString text(const QSqlRecord &row, const char *column)
{
    return row.value(QLatin1String(column)).toString();
}

std::optional<QString> optionalText(const QSqlRecord &row, const char *column)
{
    const QVariant value = row.value(QLatin1String(column));
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

std::optional<QDateTime> timeAt(const QSqlRecord &row, const char *column)
{
    const QVariant value = row.value(QLatin1String(column));
    if (value.isNull())
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(value.toLongLong());
}

bool isOne(const QSqlRecord &row, const char *column)
{
    const QVariant value = row.value(QLatin1String(column));
    return !value.isNull() && value.toLongLong() == 1;
}

SyncStatus syncStatus(const QSqlRecord &row)
{
    return isOne(row, "is_synced") ? SyncStatus::synced : SyncStatus::notSynced;
}

}  // namespace

std::optional<ChatMessage> messageFromRow(const QSqlRecord &row)
{
    const auto role = fromValueName<MessageRole>(text(row, "role"));
    if (!role)
        return std::nullopt;
    return ChatMessage{
        .id = text(row, "id"),
        .role = *role,
        .content = text(row, "content"),
        .createdAt = timeAt(row, "created_at"),
        .sessionId = text(row, "session_id"),
        .metadata = decodeMetadata(text(row, "metadata")),
        .synced = syncStatus(row),
    };
}

ChatSession sessionFromRow(const QSqlRecord &row)
{
    return ChatSession{
        .id = text(row, "id"),
        .title = text(row, "title"),
        .createdAt = timeAt(row, "created_at"),
        .updatedAt = timeAt(row, row.contains(QStringLiteral("last_activity")) ? "last_activity" : "updated_at"),
        .isPinned = isOne(row, "is_pinned"),
        .synced = syncStatus(row),
    };
}

std::optional<AgentMemory> memoryFromRow(const QSqlRecord &row)
{
    const auto type = fromValueName<MemoryType>(text(row, "type"));
    if (!type)
        return std::nullopt;
    const QVariant importance = row.value(QStringLiteral("importance"));
    const QVariant accessCount = row.value(QStringLiteral("access_count"));
    return AgentMemory{
        .id = text(row, "id"),
        .type = *type,
        .content = text(row, "content"),
        .sessionId = optionalText(row, "session_id"),
        .createdAt = timeAt(row, "created_at"),
        .expiresAt = timeAt(row, "expires_at"),
        .importance = importance.isNull() ? std::nullopt : std::optional(importance.toDouble()),
        .accessCount = accessCount.isNull() ? std::nullopt : std::optional(accessCount.toLongLong()),
        .lastAccessed = timeAt(row, "last_accessed"),
        .synced = syncStatus(row),
    };
}

AgentState agentStateFromRow(const QSqlRecord &row)
{
    std::optional<Json> preferences = json::parse(text(row, "user_preferences").toUtf8());
    if (preferences && !preferences->is_object())
        preferences.reset();
    return AgentState{
        .id = text(row, "id"),
        .currentIntent = optionalText(row, "current_intent"),
        .contextSummary = optionalText(row, "context_summary"),
        .userPreferences = std::move(preferences),
        .emotionState = optionalText(row, "emotion_state"),
        .conversationStage = optionalText(row, "conversation_stage"),
        .updatedAt = timeAt(row, "updated_at"),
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
