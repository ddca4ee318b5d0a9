#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// Prepares a statement, binds the values in order and runs it. Throws
// StoreError with the database's message when any step fails. Values from
// data only ever reach SQL through here, as bound values.
QSqlQuery runSql(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// "?, ?, …", one placeholder per value of an IN list.
QString placeholders(qsizetype count);

// The first column of the first row of a query, or an invalid value.
QVariant firstValue(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// A transaction that rolls back unless committed. Statements run inside it
// must have finished (their queries gone) before commit().
class SqlTransaction
{
public:
    explicit SqlTransaction(QSqlDatabase db);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction &) = delete;
    SqlTransaction &operator=(const SqlTransaction &) = delete;

    void commit();

private:
    QSqlDatabase db_;
    bool open_ = true;
};
