#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <unordered_map>

// Prepares a statement, binds the values in order and runs it. Throws
// StoreError with the database's message when any step fails. Values from
// data only ever reach SQL through here, as bound values.
QSqlQuery runSql(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// "?, ?, …", one placeholder per value of an IN list.
QString placeholders(qsizetype count);

// The first column of the first row of a query, or an invalid value.
QVariant firstValue(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// The prepared statements of one connection, each prepared on its first
// run and run again with new values. A statement is reset before it runs
// again, so a caller reads its rows before running the same text again.
// Texts with a variable number of placeholders go through runSql instead:
// each would stay here.
class StatementCache
{
public:
    // Binds the values in order and runs the statement; throws StoreError.
    QSqlQuery &run(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});
    void clear();

private:
    std::unordered_map<QString, QSqlQuery> statements_;
};

// The first column of the query's first row, or an invalid value; the
// query is finished afterwards.
QVariant firstValueOf(QSqlQuery &query);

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
