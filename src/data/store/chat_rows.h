#pragma once

#include "data/store/chat_records.h"

#include <QSqlRecord>
#include <QVariant>

#include <optional>

// Database rows to records. A message or memory row whose role or type
// names no known value gives none.
std::optional<ChatMessage> messageFromRow(const QSqlRecord &row);
ChatSession sessionFromRow(const QSqlRecord &row);
std::optional<AgentMemory> memoryFromRow(const QSqlRecord &row);
AgentState agentStateFromRow(const QSqlRecord &row);

// Record values to bound column values: milliseconds, 1/0 flags, NULLs.
QVariant millisOrNull(const std::optional<QDateTime> &time);
qint64 millisOr(const std::optional<QDateTime> &time, qint64 fallback);
QVariant textOrNull(const std::optional<QString> &text);
QVariant jsonTextOrNull(const std::optional<Json> &value);
int syncFlag(SyncStatus status);
