#include "data/store/sqlite_rows.h"

#include "data/store/sql_statement.h"
#include "data/store/store_error.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>

namespace {

sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// The error Qt's driver reports for the same failure: its own words, in the
// application's language, after SQLite's message.
[[noreturn]] void fail(sqlite3 *db, const char *what, QSqlError::ErrorType type, int code)
{
    const QSqlError error(QCoreApplication::translate("QSQLiteResult", what),
                          QString::fromUtf8(sqlite3_errmsg(db)), type, QString::number(code));
    throw StoreError(error.text());
}

}  // namespace

// The same release built with the same options is checked first: only then
// does this library know the layout of the handle it is asked about. The
// same copy then owns the file system layer the connection was opened with.
bool SqliteRows::canRead(const QSqlDatabase &db)
{
    sqlite3 *handle = handleOf(db);
    if (!handle)
        return false;
    QStringList build{QString::fromUtf8(sqlite3_sourceid())};
    for (int i = 0; const char *option = sqlite3_compileoption_get(i); ++i)
        build << QString::fromUtf8(option);
    try {
        const QString driverBuild = firstValue(db, QStringLiteral("SELECT sqlite_source_id() || ' ' || "
                                                                  "(SELECT group_concat(compile_options, ' ') "
                                                                  "FROM pragma_compile_options)"))
                                        .toString();
        if (driverBuild != build.join(QLatin1Char(' ')))
            return false;
    } catch (const StoreError &) {
        return false;
    }
    if (sqlite3_initialize() != SQLITE_OK)
        return false;
    sqlite3_vfs *vfs = nullptr;
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK || !vfs)
        return false;
    return sqlite3_vfs_find(vfs->zName) == vfs;
}

SqliteRows::SqliteRows(const QSqlDatabase &db, const QString &sql) : db_(handleOf(db))
{
    if (!db_)
        throw StoreError(QStringLiteral("the connection %1 has no SQLite handle").arg(db.connectionName()));
    const QByteArray text = sql.toUtf8();
    const int code = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &statement_, nullptr);
    if (code != SQLITE_OK)
        fail(db_, "Unable to execute statement", QSqlError::StatementError, code);
}

SqliteRows::~SqliteRows()
{
    sqlite3_finalize(statement_);
}

bool SqliteRows::next()
{
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    // The step's own code is generic; the reset gives the specific one.
    fail(db_, "Unable to fetch row", QSqlError::ConnectionError, sqlite3_reset(statement_));
}

QVariant SqliteRows::value(int position) const
{
    switch (sqlite3_column_type(statement_, position)) {
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(statement_, position)),
                          sqlite3_column_bytes(statement_, position));
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(statement_, position));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement_, position);
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default:
        return QString(static_cast<const QChar *>(sqlite3_column_text16(statement_, position)),
                       sqlite3_column_bytes16(statement_, position) / qsizetype(sizeof(QChar)));
    }
}

// Well-formed UTF-8 decodes alike here and in SQLite, except that SQLite
// reads U+FFFE and U+FFFF as a replacement character; Qt alone drops a
// leading byte-order mark, and each reads a malformed sequence its own way
// (Qt's reading then holds a replacement character): those go through
// SQLite's UTF-16, as Qt's driver reads them.
QString SqliteRows::text(int position) const
{
    if (sqlite3_column_type(statement_, position) == SQLITE_TEXT) {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(statement_, position));
        const QByteArrayView utf8(bytes, sqlite3_column_bytes(statement_, position));
        if (bytes && !utf8.startsWith("\xEF\xBB\xBF")) {
            QString text = QString::fromUtf8(utf8);
            // U+FFFD, U+FFFE and U+FFFF are the last three UTF-16 units.
            const bool readsAlike =
                std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0xFFFD; });
            if (readsAlike)
                return text;
        }
    }
    return value(position).toString();
}

std::optional<qint64> SqliteRows::number(int position) const
{
    switch (sqlite3_column_type(statement_, position)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        return sqlite3_column_int64(statement_, position);
    default:
        return value(position).toLongLong();
    }
}

void SqliteRows::finish()
{
    sqlite3_reset(statement_);
}
