/*
 * Checks how JSON values are read and written and how a value is made into one URL path segment.
 * textForm writes for reading: text without quotes and objects with bare keys. toBytes writes
 * compact JSON; in both the keys keep the order of the source.
 */
#include "core/json.h"
#include "core/url_path.h"

#include <QTest>

class TestJson : public QObject
{
    Q_OBJECT
private slots:
    void textFormPrintsValuesAsWritten_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << R"("木")" << QStringLiteral("木");
        QTest::newRow("integer") << "42" << "42";
        QTest::newRow("fraction keeps .0") << "1.0" << "1.0";
        // The value is kept as a number, so the final zero of 116.40 is lost, while 1.0 above
        // keeps its .0 and stays apart from the integer 1.
        QTest::newRow("fraction") << "116.40" << "116.4";
        QTest::newRow("list") << "[1, 2]" << "[1, 2]";
        QTest::newRow("nested") << R"({"b": [true, null], "a": "x"})" << "{b: [true, null], a: x}";
    }
    void textFormPrintsValuesAsWritten()
    {
        QFETCH(QString, source);
        QFETCH(QString, expected);
        const auto value = json::parse(source.toUtf8());
        QVERIFY(value);
        QCOMPARE(json::textForm(*value), expected);
    }

    void keyOrderSurvivesARoundTrip()
    {
        const QByteArray body = R"({"zeta":1,"alpha":2,"mid":{"y":1,"x":2}})";
        QCOMPARE(json::toBytes(*json::parse(body)), body);
    }

    void invalidJsonGivesNone()
    {
        QVERIFY(!json::parse("{\"a\":"));
        QVERIFY(!json::parse(""));
    }

    void pathSegmentCannotLeaveItsSegment_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "llm_model" << "llm_model";
        // With the slash encoded, ../admin is one segment and its dots can stay; a bare .. would
        // mean the parent level, so there the dots are encoded.
        QTest::newRow("slash") << "../admin" << "..%2Fadmin";
        QTest::newRow("query") << "a?b#c" << "a%3Fb%23c";
        QTest::newRow("dot-dot") << ".." << "%2E%2E";
        QTest::newRow("unicode") << QStringLiteral("会话 1") << "%E4%BC%9A%E8%AF%9D%201";
    }
    void pathSegmentCannotLeaveItsSegment()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(pathSegment(value), expected);
    }
};

QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
