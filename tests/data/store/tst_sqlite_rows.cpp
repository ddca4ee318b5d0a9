/*
 * Checks SqliteRows against Qt's own SQLite driver by running the same SQL through both on one
 * shared connection. The connection is opened on a file in a temporary directory before the tests
 * and torn down after them. Expected values and error messages come from runSql and QSqlQuery at
 * run time, so the data tables hold SQL and no expected results.
 */
#include "data/store/sql_statement.h"
#include "data/store/sqlite_rows.h"
#include "data/store/store_error.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// What SqliteRows reads must be what Qt's SQLite driver gives for the same
// row: every storage class, and the texts that two UTF-8 readers could read
// apart. A column is read in one form per row, so each form gets a fresh read.
class TestSqliteRows : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    QSqlDatabase db_;

    // Gives a reader already standing on its first row, or null when the query yields no row, so
    // callers check the pointer before reading.
    std::unique_ptr<SqliteRows> firstRow(const QString &sql)
    {
        auto rows = std::make_unique<SqliteRows>(db_, sql);
        return rows->next() ? std::move(rows) : nullptr;
    }

private slots:
    void initTestCase()
    {
        db_ = QSqlDatabase::addDatabase("QSQLITE", "rows");
        db_.setDatabaseName(dir_.filePath("rows.db"));
        QVERIFY(db_.open());
    }

    void cleanupTestCase()
    {
        db_.close();
        // removeDatabase expects no QSqlDatabase copy to hold the connection, so the member is
        // emptied first.
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase("rows");
    }

    // Debian's Qt driver uses the system SQLite, which the store links.
    void theDriversHandleBelongsToTheLinkedLibrary()
    {
        QVERIFY(SqliteRows::canRead(db_));
    }

    void valuesReadAsQtReadsThem_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::newRow("null") << "NULL";
        QTest::newRow("integer") << "1710000000000";
        QTest::newRow("smallest integer") << "-9223372036854775807 - 1";
        QTest::newRow("one") << "1";
        QTest::newRow("real") << "5000.7";
        QTest::newRow("huge real") << "1e300";
        QTest::newRow("text") << "'对话 12'";
        QTest::newRow("number as text") << "'6000'";
        QTest::newRow("empty text") << "''";
        QTest::newRow("four-byte characters") << "'😀中文'";
        QTest::newRow("replacement character") << "'a' || char(65533)";
        QTest::newRow("noncharacter U+FFFE") << "'a' || char(65534)";
        // EF BF BF is the UTF-8 form of U+FFFF, here set between a and b.
        QTest::newRow("noncharacter U+FFFF") << "CAST(X'61EFBFBF62' AS TEXT)";
        QTest::newRow("byte-order mark") << "char(65279) || 'x'";
        // The bytes are a, NUL, b; a reader that stops at the first NUL would return only a.
        QTest::newRow("NUL inside") << "CAST(X'610062' AS TEXT)";
        // C3 opens a two-byte sequence, but FF cannot continue it.
        QTest::newRow("malformed UTF-8") << "CAST(X'61C3FF62' AS TEXT)";
        // E4 B8 are the first two bytes of a three-byte character whose last byte is absent.
        QTest::newRow("cut sequence") << "CAST(X'61E4B8' AS TEXT)";
        QTest::newRow("encoded surrogate") << "CAST(X'EDA080' AS TEXT)";
        QTest::newRow("blob") << "X'41FF'";
        QTest::newRow("empty blob") << "X''";
    }

    void valuesReadAsQtReadsThem()
    {
        QFETCH(QString, expression);
        const QString sql = "SELECT " + expression;
        QSqlQuery qt = runSql(db_, sql);
        QVERIFY(qt.next());
        const QVariant expected = qt.value(0);

        auto rows = firstRow(sql);
        QVERIFY(rows);
        const QVariant value = rows->value(0);
        // QVariant can compare numbers of different types as equal, so the type is checked apart
        // from the value.
        QCOMPARE(value.metaType(), expected.metaType());
        QCOMPARE(value.isNull(), expected.isNull());
        QCOMPARE(value, expected);

        rows = firstRow(sql);
        QVERIFY(rows);
        const QString text = rows->text(0);
        QCOMPARE(text, expected.toString());
        // QString treats null and empty as equal, so only this check tells NULL from ''.
        QCOMPARE(text.isNull(), expected.toString().isNull());

        rows = firstRow(sql);
        QVERIFY(rows);
        // NULL must give no number rather than 0. For 5000.7 the expected value is 5001, as
        // QVariant rounds where SQLite's own integer cast would cut to 5000.
        QCOMPARE(rows->number(0), expected.isNull() ? std::nullopt : std::optional(expected.toLongLong()));
    }

    void rowsEndAfterTheLast()
    {
        SqliteRows rows(db_, "SELECT 1 UNION ALL SELECT 2");
        QVERIFY(rows.next());
        QVERIFY(rows.next());
        QCOMPARE(rows.number(0), 2);
        QVERIFY(!rows.next());
    }

    void failuresAreReportedAsQtReportsThem_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("prepare") << "SELECT * FROM missing";
        // This statement prepares without error and fails only when stepped, because the positive
        // counterpart of the smallest 64-bit integer does not fit.
        QTest::newRow("read") << "SELECT abs(-9223372036854775807 - 1)";
    }

    void failuresAreReportedAsQtReportsThem()
    {
        QFETCH(QString, sql);
        QString expected;
        try {
            runSql(db_, sql);
            QFAIL("Qt ran the statement");
        } catch (const StoreError &error) {
            expected = error.message();
        }
        try {
            // Construction and stepping share one try block, so the error may come from either.
            SqliteRows rows(db_, sql);
            while (rows.next()) {
            }
            QFAIL("the statement ran");
        } catch (const StoreError &error) {
            QCOMPARE(error.message(), expected);
        }
    }
};

QTEST_GUILESS_MAIN(TestSqliteRows)
#include "tst_sqlite_rows.moc"
