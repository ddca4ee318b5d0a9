/*
 * Checks which source wins for the text scale: a factor set for tests goes before the environment
 * variable, and 1.0 is used when the variable is missing or unusable.
 */
#include "platform/text_scale.h"

#include <QTest>

class TestTextScale : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test function and each data row, as both settings belong to the whole
    // process and would leak into the next case.
    void cleanup()
    {
        qunsetenv("ORVESSA_TEXT_SCALE");
        TextScale::setFactorForTests(0);
    }

    void environmentSetsTheScale_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qreal>("factor");
        QTest::newRow("unset") << QByteArray() << 1.0;
        QTest::newRow("two") << QByteArray("2.0") << 2.0;
        QTest::newRow("smaller") << QByteArray("0.8") << 0.8;
        QTest::newRow("not a number") << QByteArray("big") << 1.0;
        QTest::newRow("zero") << QByteArray("0") << 1.0;
        QTest::newRow("negative") << QByteArray("-2") << 1.0;
        QTest::newRow("infinite") << QByteArray("inf") << 1.0;
    }
    void environmentSetsTheScale()
    {
        QFETCH(QByteArray, value);
        QFETCH(qreal, factor);
        // A null value leaves the variable unset.
        if (!value.isNull())
            qputenv("ORVESSA_TEXT_SCALE", value);
        QCOMPARE(TextScale::factor(), factor);
    }

    void testsOverrideAndViewsClamp()
    {
        qputenv("ORVESSA_TEXT_SCALE", "1.2");
        TextScale::setFactorForTests(2.0);
        QCOMPARE(TextScale::factor(), 2.0);
        QCOMPARE(TextScale::factorUpTo(1.3), 1.3);
        // Zero lifts the override, so 1.2 from the environment counts again and stays under the
        // 1.3 limit.
        TextScale::setFactorForTests(0);
        QCOMPARE(TextScale::factor(), 1.2);
        QCOMPARE(TextScale::factorUpTo(1.3), 1.2);
    }
};

QTEST_MAIN(TestTextScale)
#include "tst_text_scale.moc"
