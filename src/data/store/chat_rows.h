#pragma once

#include "data/store/chat_records.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <optional>

class SqliteRows;

// The columns each row reader takes, in this order: the SELECT lists of the
// store's queries. A session's update time may come from another
// expression (the listing's last activity).
QString sessionColumns(const QString &updatedAt = QStringLiteral("updated_at"));
extern const QString messageColumns;
extern const QString memoryColumns;
extern const QString agentStateColumns;
// How many columns each list has: a query's own columns follow them.
inline constexpr int sessionColumnCount = 6;
inline constexpr int messageColumnCount = 7;
inline constexpr int memoryColumnCount = 10;

// The current row of a query whose columns start with one of the lists
// above, read by position; or a record, read by column name.
class RowValues
{
public:
    explicit RowValues(const QSqlQuery &query) : query_(&query) {}
    explicit RowValues(const SqliteRows &rows) : rows_(&rows) {}
    RowValues(const QSqlRecord &record) : record_(&record) {}

    QVariant value(int position, const char *name) const;
    // value().toString(); value().toLongLong(), none when the value is null.
    QString text(int position, const char *name) const;
    std::optional<qint64> number(int position, const char *name) const;
    // Whether a record holds the column; a query holds the list's columns.
    bool has(const char *name) const;

private:
    const QSqlQuery *query_ = nullptr;
    const SqliteRows *rows_ = nullptr;
    const QSqlRecord *record_ = nullptr;
};

// Database rows to records. A message or memory row whose role or type
// names no known value gives none.
std::optional<ChatMessage> messageFromRow(const RowValues &row);
// A record's updatedAt comes from its "last_activity" column when it has one.
ChatSession sessionFromRow(const RowValues &row);
std::optional<AgentMemory> memoryFromRow(const RowValues &row);
AgentState agentStateFromRow(const RowValues &row);

// Record values to bound column values: milliseconds, 1/0 flags, NULLs.
QVariant millisOrNull(const std::optional<QDateTime> &time);
qint64 millisOr(const std::optional<QDateTime> &time, qint64 fallback);
QVariant textOrNull(const std::optional<QString> &text);
QVariant jsonTextOrNull(const std::optional<Json> &value);
int syncFlag(SyncStatus status);
