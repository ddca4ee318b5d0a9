/*
 * Runs SQL through Qt and turns failures into StoreError. runSql prepares a new query per call,
 * while StatementCache keeps prepared queries by their text and rebinds them. SqlTransaction ties
 * rollback to scope, so a throw from a statement undoes the work before it.
 */
#include "data/store/sql_statement.h"

#include "data/store/store_error.h"

#include <QSqlError>

namespace {

[[noreturn]] void fail(const QSqlError &error)
{
    throw StoreError(error.text());
}

}  // namespace

QSqlQuery runSql(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(db);
    // Forward-only queries need not keep rows already passed, so callers can only step ahead.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        fail(query.lastError());
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        fail(query.lastError());
    return query;
}

QSqlQuery &StatementCache::run(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            fail(query.lastError());
        // Stored only after prepare succeeds, so a failed text leaves no entry behind.
        found = statements_.emplace(sql, std::move(query)).first;
    }
    QSqlQuery &query = found->second;
    query.finish();
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values.at(i));
    if (!query.exec())
        fail(query.lastError());
    // The reference survives later insertions, as unordered_map keeps its elements in place, but
    // not clear().
    return query;
}

void StatementCache::clear()
{
    statements_.clear();
}

QVariant firstValueOf(QSqlQuery &query)
{
    QVariant value = query.next() ? query.value(0) : QVariant();
    // The value is copied out first; finishing then releases the read even when the query stays in
    // a cache.
    query.finish();
    return value;
}

QString placeholders(qsizetype count)
{
    return QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "));
}

QVariant firstValue(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query = runSql(db, sql, values);
    return firstValueOf(query);
}

SqlTransaction::SqlTransaction(QSqlDatabase db) : db_(std::move(db))
{
    // A throw here means the destructor never runs, so no rollback is tried for a transaction that
    // did not begin.
    if (!db_.transaction())
        fail(db_.lastError());
}

SqlTransaction::~SqlTransaction()
{
    if (open_)
        db_.rollback();
}

void SqlTransaction::commit()
{
    if (!db_.commit())
        fail(db_.lastError());
    // Cleared only after success: a failed commit throws with open_ still true, and the destructor
    // rolls back.
    open_ = false;
}
