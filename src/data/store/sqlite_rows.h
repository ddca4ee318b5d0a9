#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// A read run through SQLite's own interface on the handle of a Qt
// connection, for reads of many rows: Qt's result layer costs about as much
// as SQLite's own work there (a QVariant per column, copied on every read,
// and every text converted by SQLite to UTF-16 first). Every value reads
// exactly as Qt's SQLite driver reads it.
class SqliteRows
{
public:
    // Whether the connection's handle belongs to the SQLite library linked
    // here, the only one that may use it; a Qt whose SQLite driver carries a
    // copy of its own is read through Qt.
    static bool canRead(const QSqlDatabase &db);

    // Prepares sql, which binds no values, on the connection; throws
    // StoreError with the message Qt would give.
    SqliteRows(const QSqlDatabase &db, const QString &sql);
    ~SqliteRows();
    SqliteRows(const SqliteRows &) = delete;
    SqliteRows &operator=(const SqliteRows &) = delete;

    // Moves to the next row; false after the last. Throws StoreError when
    // the read fails.
    bool next();
    // The current row's column at position, as Qt's driver gives it.
    QVariant value(int position) const;
    // value(position).toString(), without the QVariant for a text.
    QString text(int position) const;
    // value(position).toLongLong(), without the QVariant for a whole
    // number; none for NULL.
    std::optional<qint64> number(int position) const;
    // Ends the read; the statement stays until the object goes.
    void finish();

private:
    sqlite3 *db_ = nullptr;
    sqlite3_stmt *statement_ = nullptr;
};
