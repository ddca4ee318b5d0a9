/*
 * Checks how the Qi Zheng wheel data and detail records are read from JSON that may be incomplete
 * or of the wrong kind. Both parsers take a whole JSON object, and in the cases here a bad field
 * or block falls back to its own default without spoiling its neighbours. The tests feed in small
 * inline objects for the edge cases and the sample charts for a full result. The last one sends a
 * detail through the chat store and parses what comes back, because the order of its keys matters
 * to the view.
 */
#include "sample_charts.h"

#include "core/clock.h"
#include "data/store/chat_database.h"
#include "ui/charts/qizheng/qizheng_detail.h"
#include "ui/charts/qizheng/qizheng_wheel_data.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// Takes the JSON as the server would send it; the text itself must be valid, only its content may
// be odd.
QiZhengWheelData wheel(const char *data)
{
    return parseQiZhengWheelData(Json::parse(data));
}

// Collects the keys as they are stored, without sorting, so that the tests can check their order.
QStringList enYongKeys(const QiZhengDetail &detail)
{
    QStringList keys;
    for (const auto &[key, value] : detail.enYong)
        keys << key;
    return keys;
}

}  // namespace

class TestQiZhengRecords : public QObject
{
    Q_OBJECT
private slots:
    void emptyDataGivesEveryDefault()
    {
        const QiZhengWheelData data = wheel("{}");
        QVERIFY(data.meta.birth.isEmpty() && data.meta.timezone.isEmpty());
        QCOMPARE(data.meta.longitude, 0.0);
        QCOMPARE(data.meta.latitude, 0.0);
        QCOMPARE(data.meta.mansionMode, 0);
        QVERIFY(data.planets.empty() && data.stellarBoundaries.empty() && data.houses.empty());
        // The life and self signs are absent and not 0, since 0 is a real degree.
        QVERIFY(!data.lifeSign && !data.selfSign);
        QVERIFY(data.fourPillars.stems.isEmpty() && data.fourPillars.branches.isEmpty());
        QVERIFY(data.shensha.empty());
        QVERIFY(data.isEmpty());
    }

    void blocksOfTheWrongKindGiveTheirDefaultsAlone()
    {
        // Three blocks are of the wrong kind, namely an array for meta, a text for the pillars and
        // an object for the planets. The valid house and life sign beside them must still be read.
        const QiZhengWheelData data =
            wheel(R"({"meta": [1], "fourPillars": "庚午", "planets": {"a": 1}, "houses": [30], "lifeSign": 12})");
        QCOMPARE(data.meta.mansionMode, 0);
        QVERIFY(data.fourPillars.stems.isEmpty());
        QVERIFY(data.planets.empty());
        QCOMPARE(data.houses.size(), size_t(1));
        QCOMPARE(data.lifeSign, std::optional<double>(12));
        QVERIFY(!data.isEmpty());
    }

    void mansionModeIsAWholeNumberOrZero_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("mode");
        QTest::newRow("integer") << "3" << 3;
        QTest::newRow("text") << R"("3")" << 3;
        QTest::newRow("number without fraction") << "3.0" << 3;
        // A fraction makes the whole mode invalid; it is not cut to 3. The index of a planet is
        // treated differently, see the planets test below.
        QTest::newRow("fraction") << "3.5" << 0;
        QTest::newRow("not a number") << R"("x")" << 0;
        QTest::newRow("null") << "null" << 0;
        // A boolean is not taken as the number 1.
        QTest::newRow("boolean") << "true" << 0;
        // A whole number, but too large for an int, so it falls back to 0 and is not cut down by a
        // cast.
        QTest::newRow("beyond int") << "1e12" << 0;
    }
    void mansionModeIsAWholeNumberOrZero()
    {
        QFETCH(QString, value);
        QFETCH(int, mode);
        // The value is put in as raw JSON, which is why the rows for texts carry their own quotes.
        const std::string data = R"({"meta": {"mansion_mode": )" + value.toStdString() + "}}";
        QCOMPARE(parseQiZhengWheelData(Json::parse(data)).meta.mansionMode, mode);
    }

    // A life degree that is no number is no life degree: it would otherwise
    // be drawn at 0°, and "NaN" or "Infinity" would reach integer casts.
    void degreesThatAreNoNumberAreAbsent_data()
    {
        QTest::addColumn<QString>("value");  // empty for an absent key
        QTest::addColumn<std::optional<double>>("degree");
        QTest::newRow("absent") << "" << std::optional<double>();
        QTest::newRow("null") << "null" << std::optional<double>();
        QTest::newRow("not a number") << R"("abc")" << std::optional<double>();
        QTest::newRow("NaN text") << R"("NaN")" << std::optional<double>();
        QTest::newRow("Infinity text") << R"("-Infinity")" << std::optional<double>();
        // A number written as text is accepted, even with a space in front.
        QTest::newRow("number as text") << R"(" 190.5")" << std::optional<double>(190.5);
        // Zero must stay apart from absent, so the result is an optional holding 0.
        QTest::newRow("zero is a degree") << "0" << std::optional<double>(0);
    }
    void degreesThatAreNoNumberAreAbsent()
    {
        QFETCH(QString, value);
        QFETCH(std::optional<double>, degree);
        // Builds an object with just the one key, or an empty object for an empty value, so that
        // both signs go through the same rows.
        const auto read = [&value](const char *key) {
            return parseQiZhengWheelData(
                Json::parse(value.isEmpty() ? std::string("{}") : "{\"" + std::string(key) + "\": " + value.toStdString() + "}"));
        };
        QCOMPARE(read("lifeSign").lifeSign, degree);
        QCOMPARE(read("selfSign").selfSign, degree);
    }

    void planetsReadStrictFlagsAndKeepTheirOrder()
    {
        // Five entries give four planets, as the plain text "日" is no object and is skipped. The
        // others keep their order, and each has at least one field that is missing or of an
        // unexpected kind.
        const QiZhengWheelData data = wheel(R"({"planets": [
            {"index": 4, "short": "火", "longitude": "333.5", "retrograde": "true", "name": "火星"},
            {"short": 7, "longitude": 20, "retrograde": true},
            "日",
            {"index": 2.7, "longitude": "abc"},
            {"index": "NaN", "longitude": "Infinity"}]})");
        QCOMPARE(data.planets.size(), size_t(4));
        QCOMPARE(data.planets[0].index, 4);
        QCOMPARE(data.planets[0].shortName, "火");
        QCOMPARE(data.planets[0].longitude, std::optional<double>(333.5));
        // Only the JSON value true marks a retrograde planet. The text "true" does not, although
        // the longitude given as text in the same entry is read.
        QVERIFY(!data.planets[0].retrograde);
        // A missing index becomes -1, and so does "NaN" further down, while 2.7 is cut to 2.
        QCOMPARE(data.planets[1].index, -1);
        QCOMPARE(data.planets[1].shortName, "7");
        QVERIFY(data.planets[1].retrograde);
        QCOMPARE(data.planets[2].index, 2);
        QVERIFY(!data.planets[2].longitude);
        QCOMPARE(data.planets[3].index, -1);
        QVERIFY(!data.planets[3].longitude);
    }

    void listsDropEmptyTextsAndKeepAbsentCusps()
    {
        const QiZhengWheelData data = wheel(R"({"houses": [0, "30.5", "x", null],
            "stellarBoundaries": "1, 2",
            "fourPillars": {"stems": ["甲", "", null, "丙"], "branches": 5, "animal": true},
            "shensha": [{"sector": 3, "stars": ["天乙", "", null, "文昌"]}]})");
        // An unreadable cusp stays in the list as an absent value. Dropping it would move the
        // cusps after it to the wrong place.
        QCOMPARE(data.houses, (std::vector<std::optional<double>>{0.0, 30.5, std::nullopt, std::nullopt}));
        // A text is not split at its commas; only an array gives boundaries.
        QVERIFY(data.stellarBoundaries.empty());
        QCOMPARE(data.fourPillars.stems, (QStringList{"甲", "丙"}));
        QVERIFY(data.fourPillars.branches.isEmpty());
        // A single text field takes other plain values in text form, so true becomes "true". A
        // list field given a number stays empty.
        QCOMPARE(data.fourPillars.animal, "true");
        QCOMPARE(data.shensha.front().stars, (QStringList{"天乙", "文昌"}));
    }

    void shenshaIsSortedBySectorWithoutSectorFirst()
    {
        // A missing or unreadable sector counts as -1 and so sorts first, 0.9 is cut to 0, and the
        // entry [1] is dropped as it is no object.
        const QiZhengWheelData data = wheel(R"({"shensha": [
            {"sector": 3, "stars": ["a"]}, {"stars": ["b"]}, {"sector": 0.9, "stars": ["c"]},
            {"sector": 3, "stars": ["d"]}, [1], {"sector": "x", "stars": ["e"]}]})");
        QStringList order;
        for (const QiZhengWheelShensha &entry : data.shensha)
            order << QString::number(entry.sector) + entry.stars.join("");
        // Each text is the sector followed by the star. Entries with an equal sector keep the
        // order they came in, b before e and a before d, so the sort has to be stable.
        QCOMPARE(order, (QStringList{"-1b", "-1e", "0c", "3a", "3d"}));
    }

    void pillarsAreCompleteWithFourStemsAndFourBranches_data()
    {
        QTest::addColumn<QStringList>("stems");
        QTest::addColumn<QStringList>("branches");
        QTest::addColumn<bool>("complete");
        const QStringList four{"庚", "辛", "丙", "壬"};
        QTest::newRow("four and four") << four << QStringList{"午", "巳", "寅", "辰"} << true;
        QTest::newRow("three branches") << four << QStringList{"午", "巳", "寅"} << false;
        QTest::newRow("none") << QStringList{} << QStringList{} << false;
    }
    void pillarsAreCompleteWithFourStemsAndFourBranches()
    {
        QFETCH(QStringList, stems);
        QFETCH(QStringList, branches);
        QFETCH(bool, complete);
        // The animal is left empty and plays no part in the result. The outer brackets keep the
        // commas inside the braces from splitting the macro's arguments.
        QCOMPARE((QiZhengWheelPillars{stems, branches, {}}.isComplete()), complete);
    }

    void theSampleChartHoldsAFullWheel()
    {
        const QiZhengWheelData data = parseQiZhengWheelData(sampleChart("qizheng_chart"));
        QCOMPARE(data.planets.size(), size_t(11));
        // Just one planet of the sample runs backwards, which would fail if the flag were read too
        // loosely or not at all.
        QCOMPARE(std::count_if(data.planets.begin(), data.planets.end(), [](const auto &p) { return p.retrograde; }),
                 1);
        QCOMPARE(data.houses.size(), size_t(12));
        QVERIFY(data.lifeSign && data.selfSign && data.fourPillars.isComplete());
        QCOMPARE(data.meta.birth, "1990-05-12T08:30:00+08:00");
    }

    // Takes at least one value from each block of the sample, often from a later entry of a list,
    // so that a reader which stops after the first entry is noticed.
    void detailReadsEveryBlock()
    {
        const QiZhengDetail detail = parseQiZhengDetail(sampleChart("qizheng_detail"));
        QCOMPARE(detail.basic.fourPillars.joinedText(), "庚午 辛巳 丙寅 壬辰");
        QCOMPARE(detail.basic.longitude, std::optional<double>(116.4));
        QCOMPARE(detail.planets.size(), size_t(2));
        QCOMPARE(detail.planets[1].energyState, (QStringList{"旺", "留"}));
        QVERIFY(detail.planets[1].fixedStars.isEmpty());
        QCOMPARE(detail.lifeBody.bodyLongitude, std::optional<double>(75.2));
        QCOMPARE(detail.houses[2].ruler, "木星");
        QCOMPARE(detail.tianXing.tianLu, "月孛");
        QCOMPARE(detail.limits.currentAge, std::optional<double>(36.5));
        QCOMPARE(detail.limits.timeline[1].endYear, std::optional<double>(2025));
        QCOMPARE(detail.houseStatus.moonset, "09:12");
        // This is the order in the JSON, not that of sorted keys, which would put 土 first.
        QCOMPARE(enYongKeys(detail), (QStringList{"火", "土", "木", "金", "水"}));
        QCOMPARE(detail.enYong[2].second.relation, "仇");
        QCOMPARE(detail.patterns.bad.front().level, std::optional<double>(1));
        QCOMPARE(detail.shensha.front().items[1].meaning, "主文才");
        QVERIFY(detail.hasContent());
    }

    void detailHasContentWhenAnyTableHasSomething_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("content");
        QTest::newRow("only note") << R"({"note": "无"})" << false;
        // None of this counts as content: an animal without pillars, an empty pattern block, a
        // life longitude without a sign, and a planet list with no object in it.
        QTest::newRow("empty blocks") << R"({"basic": {"fourPillars": {"animal": "马"}}, "patterns": {},
            "lifeBody": {"lifeLongitude": 3}, "planets": [1, "x"]})" << false;
        // An empty object is still a star. What counts is that the list has an entry, not that the
        // entry has fields.
        QTest::newRow("a star") << R"({"planets": [{}]})" << true;
        QTest::newRow("a house") << R"({"houses": [{}]})" << true;
        QTest::newRow("a shensha group") << R"({"shensha": [{}]})" << true;
        QTest::newRow("one pillar") << R"({"basic": {"fourPillars": {"hour": "壬辰"}}})" << true;
        QTest::newRow("life sign") << R"({"lifeBody": {"lifeSign": "辰"}})" << true;
        QTest::newRow("a bad pattern") << R"({"patterns": {"bad": [{"name": "x"}]}})" << true;
        // The key alone is content, even though its value is a text and not an object.
        QTest::newRow("en yong text value") << R"({"enYong": {"火": "恩"}})" << true;
    }
    void detailHasContentWhenAnyTableHasSomething()
    {
        QFETCH(QString, detail);
        QFETCH(bool, content);
        QCOMPARE(parseQiZhengDetail(Json::parse(detail.toStdString())).hasContent(), content);
    }

    void enYongTextValueGivesEmptyTexts()
    {
        const QiZhengDetail detail = parseQiZhengDetail(Json::parse(R"({"enYong": {"火": "恩", "土": {"relation": 2}}})"));
        QCOMPARE(enYongKeys(detail), (QStringList{"火", "土"}));
        // A text in place of the object keeps the key but gives no relation: 恩 is not taken over
        // as one.
        QVERIFY(detail.enYong[0].second.wuXing.isEmpty() && detail.enYong[0].second.relation.isEmpty());
        // A number inside a proper object is read as its text.
        QCOMPARE(detail.enYong[1].second.relation, "2");
    }

    void joinedPillarsDropEmptyOnesAndTheAnimal()
    {
        // Empty pillars leave no double space behind, and the animal, given last, is not part of
        // the text.
        QCOMPARE((QiZhengPillarTexts{"", "辛巳", "", "壬辰", "马"}.joinedText()), "辛巳 壬辰");
        QVERIFY((QiZhengPillarTexts{{}, {}, {}, {}, "马"}.joinedText().isEmpty()));
    }

    // The detail dialog lists en-yong relations in the server's order, also
    // for a conversation read back from the store.
    void enYongKeepsTheServersOrderThroughTheStore()
    {
        // Declared before the store, so it is destroyed after it, and the directory is removed
        // only when the store is done with it.
        QTemporaryDir dir;
        // A fixed time keeps the stored records independent of the real clock.
        ManualClock clock(QDateTime::fromMSecsSinceEpoch(1'700'000'000'000));
        ChatDatabase store(clock, dir.path());
        // The same shape as a chart in a message: its type, the chart data and the detail side by
        // side.
        const Json entry = {{"type", "qizheng"}, {"data", sampleChart("qizheng_chart")},
                            {"detail", sampleChart("qizheng_detail")}};
        // The session is saved first, as the message refers to it by its id.
        store.saveSession({.id = "s1", .title = "七政"});
        store.saveMessage({.id = "m1", .role = MessageRole::assistant, .content = "答", .sessionId = "s1",
                           .metadata = Json{{"charts", Json::array({entry})}}});
        const QList<ChatMessage> messages = store.getMessages("s1");
        QCOMPARE(messages.size(), 1);
        // Refers into the list of messages, which must therefore stay alive until the detail has
        // been parsed.
        const Json &stored = messages.front().metadata->at("charts").at(0).at("detail");
        // The same order as in the sample. Writing the metadata as text and reading it back must
        // not sort the keys on the way.
        QCOMPARE(enYongKeys(parseQiZhengDetail(stored)), (QStringList{"火", "土", "木", "金", "水"}));
    }
};

QTEST_MAIN(TestQiZhengRecords)
#include "tst_qizheng_records.moc"
