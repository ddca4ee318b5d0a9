/*
 * Tests two conversions to solar dates, one from four pillars and one from lunar dates written in
 * Chinese. The pillar tests cover the parsing alone, then the matches found, the start of the
 * search and the error texts. The lunar tests cover the converted details and the limits of the
 * calendar. A failure shows either as an error in the ToolResult or as a thrown CalendarError, and
 * each test expects the one that applies. The year and the day passed in are fixed, so the
 * expected values do not depend on the day of the run.
 */
#include "tools/time_convert/bazi_to_solar.h"
#include "tools/time_convert/lunar_to_solar.h"

#include "calendar/lunar_calendar.h"
#include "log_capture.h"

#include <QTest>

namespace {

const QDate today(2025, 3, 12);

// Writes all four places as one text, a missing pillar as null, so a single comparison also shows
// which place is wrong.
QString pillarsForm(const PillarTexts &p)
{
    return json::textForm(p.toJson());
}

}  // namespace

class TestBaziAndLunarToSolar : public QObject
{
    Q_OBJECT
private slots:
    void pillarsAreReadLeftToRight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("labelled") << "甲子年丙寅月戊寅日庚申时" << "{year: 甲子, month: 丙寅, day: 戊寅, time: 庚申}";
        QTest::newRow("unlabelled with blanks") << "甲子 乙丑 丙寅 丁卯" << "{year: 甲子, month: 乙丑, day: 丙寅, time: 丁卯}";
        // Equal pillars must still fill four places; dropping duplicates would leave three of them
        // null.
        QTest::newRow("repeated pillar") << "甲子甲子甲子甲子" << "{year: 甲子, month: 甲子, day: 甲子, time: 甲子}";
        // Only the year is labelled, and the other pillars take the remaining places in order.
        QTest::newRow("partly labelled") << "甲子年 丙寅 戊午 庚申" << "{year: 甲子, month: 丙寅, day: 戊午, time: 庚申}";
        // A label outweighs the position: the hour pillar comes first in the text and still lands
        // in time.
        QTest::newRow("labels out of order") << "庚申时戊午日甲辰年丙寅月" << "{year: 甲辰, month: 丙寅, day: 戊午, time: 庚申}";
        QTest::newRow("incomplete") << "甲子年丙寅月" << "{year: 甲子, month: 丙寅, day: null, time: null}";
        // The second 年 finds its place taken, so 乙丑 is dropped and does not move into the free
        // month.
        QTest::newRow("label already taken") << "甲子年乙丑年丙寅日丁卯时"
                                             << "{year: 甲子, month: null, day: 丙寅, time: 丁卯}";
    }
    void pillarsAreReadLeftToRight()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(pillarsForm(parseFourPillars(text)), expected);
    }

    void oneMatchGivesTheMatchAndANullNote()
    {
        // The capture must exist before the conversion, or the log line checked at the end would
        // be missed.
        LogCapture log;
        // The 申 double hour runs from 15:00 to 17:00, and the expected 16:00 is its middle.
        const ToolResult conversion = baziToSolar(QStringLiteral("甲辰年丙寅月戊午日庚申时"), QString(), 2025);
        QVERIFY(conversion.success);
        // Comparing bytes also pins the order of the keys and requires note to be present as null.
        QCOMPARE(json::toBytes(*conversion.data),
                 QByteArray(R"({"mode":"bazi_to_solar","input":"甲辰年丙寅月戊午日庚申时","match_count":1,)"
                            R"("results":[{"solar_date":"2024-02-24","solar_time":"16:00","lunar_date":"二〇二四年正月十五"}],)"
                            R"("best_match":{"solar_date":"2024-02-24","solar_time":"16:00","datetime":"2024-02-24 16:00",)"
                            R"("lunar_info":{"lunar_year":"二〇二四","lunar_year_ganzhi":"甲辰","lunar_month":"正",)"
                            R"("lunar_day":"十五","zodiac":"龙"}},"note":null})"));
        QVERIFY(log.contains(QStringLiteral("[TimeConvertTool] Solar.fromBaZi(sect=1) found 1 results")));
    }

    void severalMatchesAreCountedAndTheLatestIsBest()
    {
        // 辛丑 years come 60 years apart, here 1901, 1961 and 2021, with one match in each. The
        // results start with the oldest, while best_match takes the newest.
        const ToolResult conversion = baziToSolar(QStringLiteral("辛丑 辛卯 癸丑 丁巳"), QString(), 2025);
        QVERIFY(conversion.success);
        const Json &data = *conversion.data;
        QCOMPARE(data.at("match_count").get<int>(), 3);
        QCOMPARE(json::toQString(data.at("note")), QStringLiteral("共找到 3 个可能的时间（每60年循环一次），显示最近的一个"));
        QCOMPARE(json::toQString(data.at("results").front().at("solar_date")), QStringLiteral("1901-04-05"));
        QCOMPARE(json::toQString(data.at("best_match").at("datetime")), QStringLiteral("2021-03-06 10:00"));
    }

    void baseDateStartsTheSearchSixtyYearsEarlier_data()
    {
        QTest::addColumn<QString>("baseDate");
        QTest::addColumn<int>("count");
        // 2000 less 60 starts the search in 1940, which loses the match of 1901 and keeps those of
        // 1961 and 2021.
        QTest::newRow("1940 on") << "2000-05-01" << 2;
        // A date with slashes is no error: it finds as many matches as an empty base date.
        QTest::newRow("no dashes: 1900 on") << "2000/05/01" << 3;
        QTest::newRow("none") << "" << 3;
    }
    void baseDateStartsTheSearchSixtyYearsEarlier()
    {
        QFETCH(QString, baseDate);
        QFETCH(int, count);
        const ToolResult conversion = baziToSolar(QStringLiteral("辛丑 辛卯 癸丑 丁巳"), baseDate, 2025);
        QCOMPARE(conversion.data->at("match_count").get<int>(), count);
    }

    void failuresCarryTheirTexts()
    {
        QCOMPARE(baziToSolar(QStringLiteral("甲子年丙寅月"), QString(), 2025).error.value_or(QString()),
                 QStringLiteral("四柱转公历需要完整的四柱（年柱、月柱、日柱、时柱）"));
        // All four pillars are given, but in a 甲 year the 寅 month is 丙寅, so 甲寅 cannot occur and
        // the search finds nothing.
        QCOMPARE(baziToSolar(QStringLiteral("甲子年甲寅月丙寅日戊子时"), QString(), 2025).error.value_or(QString()),
                 QStringLiteral("未找到匹配的公历日期"));
        // With dashes, the part before the first one is read as the year, and the error quotes it
        // when it is no number.
        QVERIFY(baziToSolar(QStringLiteral("甲子年丙寅月丙寅日戊子时"), QStringLiteral("ab-05-01"), 2025)
                    .error == QStringLiteral("四柱转公历失败: 基准日期的年份无效: ab"));
    }

    void lunarDateGivesItsSolarDateAndDetails()
    {
        const ToolResult conversion = convertLunarToSolar(QStringLiteral("农历2023年闰二月初一"), today);
        QVERIFY(conversion.success);
        const Json &result = conversion.data->at("result");
        // The text names no hour and the result is set to noon, which is why the hour pillar below
        // is a 午 one.
        QCOMPARE(json::toQString(result.at("datetime")), QStringLiteral("2023-03-22 12:00"));
        QCOMPARE(result.at("weekday").get<int>(), 3);
        QCOMPARE(json::toQString(result.at("weekday_name")), QStringLiteral("星期三"));
        // The leap month shows as 闰 before the month's name. 春分 fell on the day before, so jieqi
        // names the term already begun.
        QCOMPARE(QString::fromUtf8(json::toBytes(result.at("lunar_info"))),
                 QString::fromUtf8(R"({"lunar_year":"二〇二三","lunar_year_ganzhi":"癸卯","lunar_month":"闰二",)"
                            R"("lunar_day":"初一","lunar_day_ganzhi":"己卯","lunar_month_ganzhi":"乙卯",)"
                            R"("lunar_time_ganzhi":"庚午","zodiac":"兔","jieqi":"春分"})"));
    }

    void jieqiOnASolarTermsOwnDayNamesThatTerm()
    {
        // 立春 2024 fell on 2024-02-04 at 16:27, the 25th of the twelfth month.
        const ToolResult conversion = convertLunarToSolar(QStringLiteral("2023年腊月廿五上午"), today);
        QCOMPARE(json::toQString(conversion.data->at("result").at("solar_date")), QStringLiteral("2024-02-04"));
        // The text asks for the morning, hours before the term begins at 16:27, so the day decides
        // and not the moment.
        QCOMPARE(json::toQString(conversion.data->at("result").at("lunar_info").at("jieqi")), QStringLiteral("立春"));
    }

    // The twelfth month of the last supported year ends in the next solar
    // year; the first month after it is refused.
    void theLastSupportedLunarYearConvertsToItsEnd()
    {
        const ToolResult conversion = convertLunarToSolar(QStringLiteral("农历3000年腊月十五"), today);
        QVERIFY2(conversion.success, qPrintable(conversion.error.value_or(QString())));
        const Json &result = conversion.data->at("result");
        QVERIFY(json::toQString(result.at("solar_date")).startsWith(QStringLiteral("3001-")));
        QCOMPARE(json::toQString(result.at("lunar_info").at("lunar_year")), QStringLiteral("三〇〇〇"));
        QCOMPARE(json::toQString(result.at("lunar_info").at("lunar_month")), QStringLiteral("腊"));
        QCOMPARE(json::toQString(result.at("lunar_info").at("lunar_day")), QStringLiteral("十五"));
        // Both sides of the limit are tested: the last supported day still lies in lunar year
        // 3000, and the day after it throws.
        const int last = calendar::lastSupportedDay();
        QCOMPARE(calendar::lunarDateOf(last).year, 3000);
        QVERIFY_THROWS_EXCEPTION(calendar::CalendarError, calendar::lunarDateOf(last + 1));
        // The conversion lets the calendar's exception through and does not turn it into a failed
        // result.
        QVERIFY_THROWS_EXCEPTION(calendar::CalendarError,
                                 convertLunarToSolar(QStringLiteral("农历3001年正月初一"), today));
    }

    void impossibleLunarDatesThrowTheCalendarText()
    {
        // QFAIL is needed because the check sits in the catch block and would be skipped if
        // nothing were thrown.
        try {
            convertLunarToSolar(QStringLiteral("2023年正月三十"), today);
            QFAIL("no error");
        } catch (const calendar::CalendarError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("only 29 days in lunar year 2023 month 1"));
        }
        // Text that cannot be read as a lunar date comes back as an error in the result, unlike
        // the readable but impossible date above, which throws.
        QCOMPARE(convertLunarToSolar(QStringLiteral("三月"), today).error.value_or(QString()), QStringLiteral("无法解析农历日期: 三月"));
    }
};

// The test class is declared in a .cpp, so its moc code has to be included after it.
QTEST_GUILESS_MAIN(TestBaziAndLunarToSolar)
#include "tst_bazi_and_lunar_to_solar.moc"
