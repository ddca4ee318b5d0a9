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
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        fail(query.lastError());
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        fail(query.lastError());
    return query;
}

QString placeholders(qsizetype count)
{
    return QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "));
}

QVariant firstValue(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query = runSql(db, sql, values);
    return query.next() ? query.value(0) : QVariant();
}

SqlTransaction::SqlTransaction(QSqlDatabase db) : db_(std::move(db))
{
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
    open_ = false;
}
