#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

// The reviewable table the text sets are generated from: complete in every
// language, with every declared value placed in every language.
class TestMessageTable : public QObject
{
    Q_OBJECT
private:
    QList<QStringList> m_rows;

private slots:
    void initTestCase()
    {
        QFile file(qEnvironmentVariable("ORVESSA_TEST_DATA") + "/../src/app/texts/messages.tsv");
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.first(), QStringLiteral("area\tmessage\tvalues\ten\tja\tko\tzh_Hant\tzh_Hans"));
        for (const QString &line : lines.mid(1))
            m_rows << line.split(u'\t');
    }

    void holdsEveryMessageOfEveryAreaOnce()
    {
        QMap<QString, int> perArea;
        QSet<QString> names;
        for (const QStringList &row : m_rows) {
            ++perArea[row.value(0)];
            QVERIFY2(!names.contains(row.value(1)), qPrintable(row.value(1)));
            names.insert(row.value(1));
        }
        const QMap<QString, int> expected{{"common", 34}, {"chat", 30},    {"account", 29}, {"theme", 4},
                                          {"charts", 35}, {"tools", 21},   {"daily", 18},   {"info", 40},
                                          {"updater", 14}, {"admin", 35}, {"referral", 44}};
        QCOMPARE(perArea, expected);
        QCOMPARE(m_rows.size(), 304);
    }

    void everyRowHasFiveNonEmptyTexts()
    {
        for (const QStringList &row : m_rows) {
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
            if (row.value(2) != u"-") {
                for (const QString &value : row.value(2).split(u','))
                    declared.insert(value.trimmed().section(u':', 0, 0));
            }
            for (int language = 3; language < 8; ++language) {
                QSet<QString> named;
                for (const auto &match : placeholder.globalMatch(row.value(language)))
                    if (!match.captured(1).startsWith(u'@'))
                        named.insert(match.captured(1));
                QVERIFY2(named == declared, qPrintable(row.value(1) + " in " + row.value(language)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestMessageTable)
#include "tst_message_table.moc"
