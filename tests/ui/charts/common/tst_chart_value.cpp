/*
 * Checks how ChartValue reads JSON whose shape can't be relied on. Lookups, conversions and list
 * readers give an absent value, a fallback or an empty list instead of failing. A ChartReading
 * handed in beside the JSON collects the other half of the answer: its wrongKind flag is raised
 * where a container or scalar stands in the place of something else, while null and missing values
 * leave it alone. Most tests therefore check the value and the flag together, and start a new
 * ChartReading where an earlier note would hide the result.
 */
#include "ui/charts/common/chart_value.h"

#include <QTest>

#include <cmath>

namespace {

const Json kChart = Json::parse(R"({
    "text": "甲", "int": 3, "float": 1.0, "half": 2.5, "yes": true, "null": null,
    "map": {"b": 1, "a": 2}, "list": ["子", 7, null, {"x": 1}], "digits": " 12 ", "empty": ""
})");

}  // namespace

class TestChartValue : public QObject
{
    Q_OBJECT
private slots:
    void scalarsReadAsTextAndContainersAsWrongKind_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wrongKind");
        QTest::newRow("text") << "text" << "甲" << false;
        QTest::newRow("integer") << "int" << "3" << false;
        QTest::newRow("float keeps its point") << "float" << "1.0" << false;
        QTest::newRow("boolean") << "yes" << "true" << false;
        QTest::newRow("null is absent") << "null" << "fallback" << false;
        QTest::newRow("missing is absent") << "nope" << "fallback" << false;
        // An empty text counts as a value, so the fallback must not replace it.
        QTest::newRow("empty text is present") << "empty" << "" << false;
        QTest::newRow("map") << "map" << "fallback" << true;
        QTest::newRow("list") << "list" << "fallback" << true;
    }
    void scalarsReadAsTextAndContainersAsWrongKind()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(bool, wrongKind);
        // Each row gets its own reading, so a note from one row can't reach the next.
        ChartReading reading;
        const ChartValue chart(kChart, &reading);
        QCOMPARE(chart[key.toStdString()].text(QStringLiteral("fallback")), text);
        QCOMPARE(reading.wrongKind, wrongKind);
    }

    void numbersReadLeniently_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<qint64>("integer");  // -1 for none
        QTest::newRow("integer") << "int" << qint64(3);
        QTest::newRow("float without fraction") << "float" << qint64(1);
        // A fraction is refused, not cut: 2.5 gives no integer instead of 2.
        QTest::newRow("float with fraction") << "half" << qint64(-1);
        QTest::newRow("text of digits") << "digits" << qint64(12);
        QTest::newRow("other text") << "text" << qint64(-1);
        // A boolean is not taken for 0 or 1.
        QTest::newRow("boolean") << "yes" << qint64(-1);
        QTest::newRow("missing") << "nope" << qint64(-1);
    }
    void numbersReadLeniently()
    {
        QFETCH(QString, key);
        QFETCH(qint64, integer);
        const ChartValue chart(kChart);
        // An absent integer becomes -1 here, which works because no row expects a real -1.
        QCOMPARE(chart[key.toStdString()].integer().value_or(-1), integer);
    }

    void nanAndInfinityAreAbsent()
    {
        // Built in code because JSON text has no notation for NaN or infinity.
        const Json odd = {{"nan", std::nan("")}, {"inf", INFINITY}, {"big", 1e300}};
        const ChartValue chart(odd);
        QVERIFY(!chart["nan"].present());
        QVERIFY(!chart["inf"].present());
        QCOMPARE(chart["inf"].text(QStringLiteral("-")), QStringLiteral("-"));
        // 1e300 is finite, so number() returns it, but it lies far beyond the 64-bit range of
        // about 9.2e18 and has no integer form.
        QVERIFY(!chart["big"].integer());
        QCOMPARE(chart["big"].number(), std::optional<double>(1e300));
    }

    void containersOfTheWrongKindAreNotedOnlyWhereExpected()
    {
        ChartReading reading;
        const ChartValue chart(kChart, &reading);
        // Plain indexing only tries: a key on a text or a position on a map gives an absent value
        // and leaves no note.
        QVERIFY(!chart["text"]["x"].present());
        QVERIFY(!chart["map"][0].present());
        QVERIFY(!reading.wrongKind);
        // map() and list() state which kind is expected, and only these can raise the flag here. A
        // missing key or a null still counts as absent, not as wrong.
        QVERIFY(chart.map("map").isMap() && chart.list("list").isList());
        QVERIFY(!chart.map("nope").present() && !chart.list("null").present());
        QVERIFY(!reading.wrongKind);
        QVERIFY(!chart.list("map").present());
        QVERIFY(reading.wrongKind);

        // The first reading is already marked, so the opposite mismatch needs a new one to prove
        // anything.
        ChartReading second;
        QVERIFY(!ChartValue(kChart, &second).map("list").present());
        QVERIFY(second.wrongKind);
    }

    void listsAreBoundsCheckedAndMapsKeepTheServersOrder()
    {
        ChartReading reading;
        const ChartValue chart(kChart, &reading);
        const ChartValue list = chart["list"];
        QCOMPARE(list.size(), 4);
        // Four elements make 0 to 3 the valid positions; -1 does not count from the end.
        QVERIFY(!list[-1].present());
        QVERIFY(!list[4].present());
        QCOMPARE(list[1].text(), QStringLiteral("7"));
        // The map lists "b" first as in the JSON text; a container sorted by key would put "a"
        // there.
        QCOMPARE(chart["map"].members().front().first, QStringLiteral("b"));
        QCOMPARE(chart["map"].members().back().first, QStringLiteral("a"));
        QCOMPARE(chart["text"].size(), 0);

        // Element by element: scalars by their text form, null empty, a map noted.
        QCOMPARE(list.texts(), (QStringList{"子", "7", "", ""}));
        // The note arrives in the reading given to `chart`, so a value reached by indexing reports
        // to the same place as its parent.
        QVERIFY(reading.wrongKind);
        ChartReading notList;
        QVERIFY(ChartValue(kChart, &notList)["text"].texts().isEmpty());
        QVERIFY(notList.wrongKind);
        // With no reading attached the lists can still be read; a missing one is simply empty.
        QVERIFY(ChartValue(kChart)["nope"].texts().isEmpty());
    }

    void listsOfMapsNoteEveryOtherElement_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("wrongKind");
        QTest::newRow("maps") << R"([{"a": 1}, {}])" << 2 << false;
        QTest::newRow("null reads as an empty map") << R"([{}, null])" << 2 << false;
        QTest::newRow("a text") << R"([{}, "子"])" << 2 << true;
        QTest::newRow("a number") << R"([3])" << 1 << true;
        QTest::newRow("a list") << R"([[{}]])" << 1 << true;
        // A map in place of the list gives no elements and no note, whereas texts() above notes a
        // text it finds there.
        QTest::newRow("not a list") << R"({"a": {}})" << 0 << false;
    }
    void listsOfMapsNoteEveryOtherElement()
    {
        QFETCH(QString, list);
        QFETCH(int, size);
        QFETCH(bool, wrongKind);
        const Json value = Json::parse(list.toStdString());
        ChartReading reading;
        const std::vector<ChartValue> maps = ChartValue(value, &reading).maps();
        // Elements of the wrong kind are noted but keep their place, so positions still match the
        // JSON list.
        QCOMPARE(int(maps.size()), size);
        QCOMPARE(reading.wrongKind, wrongKind);
        // Only the rows with two elements have a second one to look at, and in each of them it
        // must read as a map without "a".
        if (size == 2)
            QVERIFY(!maps[1]["a"].present());
    }

    void anyValueHasATextForm()
    {
        const ChartValue chart(kChart);
        // Nested values are written on one line, with no quotes around texts or keys, and a null
        // inside a list is spelled out.
        QCOMPARE(chart["list"].textForm(), QStringLiteral("[子, 7, null, {x: 1}]"));
        // A null at the top gives the fallback, unlike the null inside the list.
        QCOMPARE(chart["null"].textForm(QStringLiteral("-")), QStringLiteral("-"));
    }

    void wrapIndexLandsInRange_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::newRow("inside") << qint64(5) << 12 << 5;
        QTest::newRow("past the end") << qint64(25) << 12 << 1;
        // The % operator of C++ keeps the sign, so -1 % 12 is -1 and needs 12 added to reach 11.
        QTest::newRow("negative") << qint64(-1) << 12 << 11;
        // Here the remainder is already 0. Adding 12 without taking the remainder again would give
        // 12, one past the last index.
        QTest::newRow("negative multiple") << qint64(-24) << 12 << 0;
        // A count of 0 must be caught before the division and gives 0.
        QTest::newRow("no count") << qint64(3) << 0 << 0;
    }
    void wrapIndexLandsInRange()
    {
        QFETCH(qint64, value);
        QFETCH(int, count);
        QFETCH(int, index);
        QCOMPARE(wrapIndex(value, count), index);
    }
};

QTEST_MAIN(TestChartValue)
#include "tst_chart_value.moc"
