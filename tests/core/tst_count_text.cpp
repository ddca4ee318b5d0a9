/*
 * Checks the short form of token counts with rows set around the steps where the unit changes:
 * plain up to 999, then one decimal with K or M.
 */
#include "core/count_text.h"

#include <QTest>

class TestCountText : public QObject
{
    Q_OBJECT
private slots:
    void tokenCountsAreShortened_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("plain") << qint64(999) << "999";
        QTest::newRow("one thousand") << qint64(1000) << "1.0K";
        QTest::newRow("thousands") << qint64(1500) << "1.5K";
        // 999949 / 1000 rounds to 999.9, while 999950 would round to 1000.0K, so the unit goes up
        // there rather than at a full million.
        QTest::newRow("last below the rounding edge") << qint64(999'949) << "999.9K";
        QTest::newRow("rounds to a million") << qint64(999'950) << "1.0M";
        QTest::newRow("just below a million") << qint64(999'999) << "1.0M";
        QTest::newRow("millions") << qint64(1'500'000) << "1.5M";
    }

    void tokenCountsAreShortened()
    {
        QFETCH(qint64, count);
        QFETCH(QString, shown);
        QCOMPARE(formatTokenCount(count), shown);
    }
};

QTEST_GUILESS_MAIN(TestCountText)
#include "tst_count_text.moc"
