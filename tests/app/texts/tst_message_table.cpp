/*
 * Checks messages.tsv itself and the script that reads it. The table is loaded once and split into
 * rows; three tests go over the rows for unique names, filled cells and matching placeholders, and
 * the last damages a copy of the raw bytes and expects the generator to refuse it.
 */
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The reviewable table the text sets are generated from: complete in every
// language, with every declared value placed in every language.
class TestMessageTable : public QObject
{
    Q_OBJECT
private:
    QString m_textsDir = qEnvironmentVariable("ORVESSA_TEST_DATA") + "/../src/app/texts";
    // The unparsed bytes, kept so that the generator tests can alter one spot and leave the rest
    // as it is.
    QByteArray m_table;
    // The rows without the header; cells 0 to 2 are area, message and values, 3 to 7 the
    // languages.
    QList<QStringList> m_rows;

private slots:
    void initTestCase()
    {
        QFile file(m_textsDir + "/messages.tsv");
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        m_table = file.readAll();
        const QStringList lines = QString::fromUtf8(m_table).split(u'\n', Qt::SkipEmptyParts);
        // The tests address cells by index, so a moved or added column must fail here first.
        QCOMPARE(lines.first(), QStringLiteral("area\tmessage\tvalues\ten\tja\tko\tzh_Hant\tzh_Hans"));
        // Empty cells are kept by this split, so a missing text stays visible as an empty cell and
        // does not shift its neighbours.
        for (const QString &line : lines.mid(1))
            m_rows << line.split(u'\t');
    }

    void holdsEveryMessageOfEveryAreaOnce()
    {
        QMap<QString, int> perArea;
        QSet<QString> names;
        for (const QStringList &row : m_rows) {
            ++perArea[row.value(0)];
            // Names must be unique across all areas, not just within one.
            QVERIFY2(!names.contains(row.value(1)), qPrintable(row.value(1)));
            names.insert(row.value(1));
        }
        // Adding or removing a message means changing its area's count and the total below, which
        // is their sum.
        const QMap<QString, int> expected{{"common", 35}, {"chat", 38},    {"account", 31}, {"theme", 4},
                                          {"charts", 36}, {"tools", 21},   {"daily", 19},   {"info", 46},
                                          {"updater", 14}, {"admin", 50}, {"referral", 48}};
        QCOMPARE(perArea, expected);
        QCOMPARE(m_rows.size(), 342);
    }

    void everyRowHasFiveNonEmptyTexts()
    {
        for (const QStringList &row : m_rows) {
            // The cell count comes first, since an extra or missing tab would put texts under the
            // wrong language.
            QVERIFY2(row.size() == 8, qPrintable(row.join(u'|')));
            for (const QString &cell : row)
                QVERIFY2(!cell.trimmed().isEmpty(), qPrintable(row.value(1)));
        }
    }

    void everyDeclaredValueAppearsInEveryLanguage()
    {
        static const QRegularExpression placeholder(QStringLiteral("\\{(@?\\w+)\\}"));
        for (const QStringList &row : m_rows) {
            QSet<QString> declared;
            // A lone "-" means the message takes no values. Otherwise the cell is a
            // comma-separated list, and only the part before a colon is the name: "count:int"
            // gives "count".
            if (row.value(2) != u"-") {
                for (const QString &value : row.value(2).split(u','))
                    declared.insert(value.trimmed().section(u':', 0, 0));
            }
            for (int language = 3; language < 8; ++language) {
                QSet<QString> named;
                // The pattern also matches names that begin with "@", but these are not counted as
                // values.
                for (const auto &match : placeholder.globalMatch(row.value(language)))
                    if (!match.captured(1).startsWith(u'@'))
                        named.insert(match.captured(1));
                // Comparing sets catches both a value left out and one never declared; a repeated
                // placeholder counts once.
                QVERIFY2(named == declared, qPrintable(row.value(1) + " in " + row.value(language)));
            }
        }
    }

    void generatorRefusesAFaultyTable_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("complaint");
        QTest::newRow("empty cell") << QByteArray("\tSave\t") << QByteArray("\t \t") << "empty cell in column en";
        // Only the Korean cell loses its placeholder, so the complaint has to name that language.
        QTest::newRow("value missing in one language")
            << QByteArray("{count}개 메시지") << QByteArray("개 메시지") << "ko lacks {count}";
        QTest::newRow("undeclared value") << QByteArray("\tHome\t") << QByteArray("\tHome {page}\t")
                                          << "en names unknown value {page}";
        QTest::newRow("message twice") << QByteArray("\thome\t") << QByteArray("\tsave\t")
                                       << "message 'save' occurs twice";
    }
    void generatorRefusesAFaultyTable()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, complaint);
        QTemporaryDir dir;
        QByteArray faulty = m_table;
        // If the table's wording changes, this fails here, before a replacement at index -1.
        QVERIFY(faulty.contains(from));
        // Only the first occurrence is changed, so each row brings in a single fault.
        faulty.replace(faulty.indexOf(from), from.size(), to);
        QFile table(dir.filePath("messages.tsv"));
        QVERIFY(table.open(QIODevice::WriteOnly));
        table.write(faulty);
        // Closing flushes the buffered bytes, so the generator reads the complete table.
        table.close();

        QProcess generator;
        generator.start("python3", {m_textsDir + "/generate_texts.py", table.fileName(), dir.filePath("out")});
        // Also false when python3 cannot be started.
        QVERIFY(generator.waitForFinished());
        QCOMPARE_NE(generator.exitCode(), 0);
        const QString error = QString::fromUtf8(generator.readAllStandardError());
        QVERIFY2(error.contains(complaint), qPrintable(error));
        // A refused table must not leave a generated source behind.
        QVERIFY(!QFile::exists(dir.filePath("out/app_localizations_sets.cpp")));
    }
};

QTEST_GUILESS_MAIN(TestMessageTable)
#include "tst_message_table.moc"
