// Reading the daily records from the server's answers: the sky report's
// forgiving rules, the fortune report's strict ones, and the star status in
// its three shapes.
#include "ui/daily/daily_fortune_report.h"
#include "ui/daily/fortune_state.h"
#include "ui/daily/lunar_mansion_day.h"
#include "ui/daily/sky_report.h"
#include "ui/daily/star_status.h"

#include <QTest>

// Needed for the Json columns of the data-driven tests; the optional star status gets its own
// declaration for the same reason.
Q_DECLARE_METATYPE(Json)
Q_DECLARE_METATYPE(std::optional<StarStatus>)

namespace {

// A star status is a sequence of pairs, so comparing with the result checks the order as well as
// the contents.
StarStatus entries(std::initializer_list<QPair<QString, QString>> list)
{
    return StarStatus(list);
}

// Turns a reader's refusal into a bool, so that both readers fit one table despite returning
// different records. Only UnreadableRecord counts as a refusal; another exception passes through
// and fails the test.
template <typename Read>
bool readsAs(Read read, const Json &answer)
{
    try {
        (void)read(answer);
        return true;
    } catch (const UnreadableRecord &) {
        return false;
    }
}

}  // namespace

class TestDailyRecords : public QObject
{
    Q_OBJECT

private slots:
    void starStatusReadsEveryShape_data()
    {
        QTest::addColumn<Json>("value");
        QTest::addColumn<std::optional<StarStatus>>("expected");
        // Shared by several rows to show that different spellings of the same status lead to an
        // identical result.
        const StarStatus sunMoon = entries({{"太阳", "入射手"}, {"太阴", "入心宿"}});
        // 太阴 comes first in the answer and must stay first, and the number 3 is turned into the
        // text "3".
        QTest::newRow("object keeps the server's order")
            << Json::parse(R"({"太阴": "入心宿", "太阳": 3})")
            << std::optional(entries({{"太阴", "入心宿"}, {"太阳", "3"}}));
        // Unlike the row above, this value is a JSON string that contains an object, so the reader
        // has to parse a second time.
        QTest::newRow("text holding an object") << Json(R"({"太阳": "入射手", "太阴": "入心宿"})")
                                                << std::optional(sunMoon);
        QTest::newRow("two lines of planets") << Json("太阳: 入射手\n太阴: 入心宿\n") << std::optional(sunMoon);
        // Names and states are picked out by pattern, not line by line. 今日 has no colon after it
        // and is skipped.
        QTest::newRow("matches inside a line") << Json("今日 太阳: 入射手 太阴: 入心宿") << std::optional(sunMoon);
        // 太阳 is first seen with 旧 and later with 入射手: it keeps the first position and takes the
        // last state.
        QTest::newRow("a repeated name keeps its place and the later state")
            << Json("太阳: 旧\n太阴: 入心宿\n太阳: 入射手") << std::optional(sunMoon);
        // A name may contain blanks and brackets while a state ends at the blank, so "bright"
        // stops before "South" and the rest becomes the next name.
        QTest::newRow("English names with blanks and brackets")
            << Json("Sun: bright South Lunar Node (Ketu): hidden")
            << std::optional(entries({{"Sun", "bright"}, {"South Lunar Node (Ketu)", "hidden"}}));
        // Text without a match gives no status at all rather than an empty one.
        QTest::newRow("full-width colon is no match") << Json("太阳：入射手") << std::optional<StarStatus>();
        QTest::newRow("colon without blank is no match") << Json("太阳:入射手") << std::optional<StarStatus>();
        QTest::newRow("blank text") << Json("  \n ") << std::optional<StarStatus>();
        // The text is valid JSON, but only an object can hold planets, and the pattern finds
        // nothing in it either.
        QTest::newRow("text holding a list") << Json("[1, 2]") << std::optional<StarStatus>();
        QTest::newRow("null") << Json() << std::optional<StarStatus>();
        QTest::newRow("number") << Json(5) << std::optional<StarStatus>();
    }

    void starStatusReadsEveryShape()
    {
        QFETCH(Json, value);
        QFETCH(std::optional<StarStatus>, expected);
        QCOMPARE(parseStarStatus(&value), expected);
    }

    // Neither reader is stricter throughout. The sky report accepts wrong scalar types but insists
    // on the shape of its lists and hints, while the fortune report rejects wrong scalars and lets
    // several wrong shapes pass.
    void skyReportIsForgivingWhereTheFortuneIsStrict_data()
    {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<bool>("skyReads");
        QTest::addColumn<bool>("fortuneReads");
        QTest::newRow("empty object") << Json::object() << true << true;
        QTest::newRow("special_events a number") << Json{{"special_events", 5}} << true << false;
        QTest::newRow("title a number") << Json{{"title", 5}} << true << false;
        // The fortune reader treats a text here as having no key hours, while the sky reader
        // refuses the whole answer.
        QTest::newRow("key_hours a text") << Json{{"key_hours", "07:00"}} << false << true;
        QTest::newRow("key_hours entry not an object") << Json{{"key_hours", {1}}} << false << false;
        QTest::newRow("mingong_impacts a map") << Json{{"mingong_impacts", Json::object()}} << false << true;
        // Here both readers agree: the block itself must be an object, even though the fields
        // inside it are judged differently.
        QTest::newRow("dos_and_donts a text") << Json{{"dos_and_donts", "多喝水"}} << false << false;
        // The sky report expects an object with a name and a reason, the fortune report also takes
        // the bare colour.
        QTest::newRow("lucky_color a text") << Json{{"dos_and_donts", {{"lucky_color", "红"}}}} << false << true;
        QTest::newRow("do_list a text") << Json{{"dos_and_donts", {{"do_list", "散步"}}}} << false << true;
        // The fortune score must be a whole number: 4.5 is refused rather than rounded.
        QTest::newRow("overall_score with a fraction") << Json{{"overall_score", 4.5}} << true << false;
        QTest::newRow("overall_score a text") << Json{{"overall_score", "4"}} << true << false;
        QTest::newRow("mingong_name a number") << Json{{"mingong_name", 1}} << true << false;
        QTest::newRow("not an object") << Json::array() << false << false;
    }

    void skyReportIsForgivingWhereTheFortuneIsStrict()
    {
        QFETCH(Json, answer);
        QFETCH(bool, skyReads);
        QFETCH(bool, fortuneReads);
        QCOMPARE(readsAs(readSkyReport, answer), skyReads);
        // Both readers get the same answer, so a row shows directly where their rules part.
        QCOMPARE(readsAs(readDailyFortuneReport, answer), fortuneReads);
    }

    void skyReportReadsAFullAnswer()
    {
        // Several fields have the wrong type on purpose, to show what the forgiving reader makes
        // of each one in a single pass.
        const SkyReport report = readSkyReport(Json::parse(R"({
            "date": "2026-12-31", "title": 7, "overview": null, "moon_analysis": "月入心宿",
            "special_events": 5, "star_status": "太阳: 入射手",
            "mingong_impacts": [{"mingong": "子宫", "palaces": "命宫", "impact": "平稳"}],
            "general_advice": "静养",
            "dos_and_donts": {"do_list": [{"item": "读书", "reason": "清明"}], "lucky_color": {"name": "青", "reason": "木"}},
            "key_hours": [{"time": "07:00", "type": "吉", "event": "辰时", "advice": 1.0}]})"));
        QCOMPARE(report.date, QStringLiteral("2026-12-31"));
        // A number is turned into text for the title, while the number in special_events below is
        // dropped as if it had not been sent.
        QCOMPARE(report.title, QStringLiteral("7"));
        QCOMPARE(report.overview, QString());
        QCOMPARE(report.specialEvents, std::nullopt);
        QCOMPARE(report.starStatus, std::optional(entries({{"太阳", "入射手"}})));
        QCOMPARE(report.mingongImpacts.size(), 1);
        QCOMPARE(report.mingongImpacts[0].impact, QStringLiteral("平稳"));
        // Checked on its own because the lines after it read through this optional; a failure here
        // ends the test first.
        QVERIFY(report.dosAndDonts);
        QCOMPARE(report.dosAndDonts->doList[0].reason, QStringLiteral("清明"));
        QVERIFY(report.dosAndDonts->dontList.isEmpty());
        QCOMPARE(report.dosAndDonts->luckyColor->name, QStringLiteral("青"));
        QVERIFY(!report.dosAndDonts->luckyDirection);
        // The number keeps its decimal when it becomes text, so 1.0 does not shrink to "1".
        QCOMPARE(report.keyHours[0].advice, QStringLiteral("1.0"));

        const SkyReport bare = readSkyReport(Json::object());
        QVERIFY(bare.mingongImpacts.isEmpty() && bare.keyHours.isEmpty() && !bare.dosAndDonts && !bare.starStatus);
    }

    void fortuneReportFillsDefaultsAndReadsHints()
    {
        // An empty object is a valid report: the score falls back to 3, the level to 平稳, and the
        // rest stays empty.
        const DailyFortuneReport bare = readDailyFortuneReport(Json::object());
        QCOMPARE(bare.overallScore, 3);
        QCOMPARE(bare.overallLevel, QStringLiteral("平稳"));
        QVERIFY(bare.starStatus.isEmpty() && bare.doList.isEmpty() && !bare.luckyColor && !bare.mingongName);

        const DailyFortuneReport report = readDailyFortuneReport(Json::parse(R"({
            "overall_score": 5, "overall_level": "大吉", "star_status": {"木星": "顺行", "太阳": 1},
            "dos_and_donts": {"do_list": [{"item": "推进"}, {"reason": "木星"}], "dont_list": "争执",
                              "lucky_color": {"name": "青绿"}, "lucky_direction": "东南"},
            "key_hours": "none", "mingong_name": "子宫"})"));
        QCOMPARE(report.overallScore, 5);
        QCOMPARE(report.overallLevel, QStringLiteral("大吉"));
        QCOMPARE(report.starStatus, entries({{"木星", "顺行"}, {"太阳", "1"}}));
        QCOMPARE(report.doList.size(), 2);
        QCOMPARE(report.doList[0].item, QStringLiteral("推进"));
        // An entry without "item" is not dropped; the whole map is written out as its text, with
        // no quotes.
        QCOMPARE(report.doList[1].item, QStringLiteral("{reason: 木星}"));
        QVERIFY(report.dontList.isEmpty());
        // The colour may be a map, whose name is taken, or a plain text as with the direction
        // below.
        QCOMPARE(report.luckyColor, std::optional(QStringLiteral("青绿")));
        QCOMPARE(report.luckyDirection, std::optional(QStringLiteral("东南")));
        QVERIFY(report.keyHours.isEmpty());
        QCOMPARE(report.mingongName, std::optional(QStringLiteral("子宫")));

        // A map without a name and a number both count as no hint, and neither makes the reader
        // refuse the answer.
        const DailyFortuneReport nameless =
            readDailyFortuneReport(Json::parse(R"({"dos_and_donts": {"lucky_color": {"reason": "木"}, "lucky_direction": 3}})"));
        QVERIFY(!nameless.luckyColor && !nameless.luckyDirection);
    }

    void mansionDayAndEnumerationTexts()
    {
        QCOMPARE(readLunarMansionDay(Json{{"name", "角"}, {"xiu", "角木蛟"}}).name, QStringLiteral("角"));
        // A null name and a missing one both read as an empty text, without an exception.
        QCOMPARE(readLunarMansionDay(Json{{"name", nullptr}}).name, QString());
        QCOMPARE(readLunarMansionDay(Json::object()).name, QString());
        QCOMPARE(fortuneStateText(FortuneState::notGenerated), QStringLiteral("FortuneState.notGenerated"));
        QCOMPARE(fortuneV2StatusText(FortuneV2Status::needBirthInfo), QStringLiteral("FortuneV2Status.needBirthInfo"));
        // Pins the position of error in the enumeration, so a state added before it fails here.
        QCOMPARE(int(FortuneState::error), 4);
    }
};

// These tests only read records, so they run without a GUI application and need no display.
QTEST_GUILESS_MAIN(TestDailyRecords)
#include "tst_daily_records.moc"
