/*
 * Checks the entry point that picks a conversion by its "mode" argument, along with the texts it
 * returns when arguments are missing or a conversion fails. Calls go through convertTime with a
 * fixed now, either as JSON text through run or as a bare phrase through relative. A large part
 * concerns the limits of relative dates: huge counts have to end in a date or in one fixed failure
 * text, and the supported range is tested at both edges.
 */
#include "tools/time_convert/time_convert_modes.h"

#include "calendar/lunar_calendar.h"
#include "log_capture.h"

#include <QTest>

namespace {

// A Sunday.
const QDateTime now(QDate(2025, 3, 16), QTime(10, 41, 7, 250));

// The parse result is dereferenced unchecked, so the text has to be valid JSON.
ToolResult run(const char *arguments)
{
    return convertTime(*json::parse(arguments), now);
}

// Builds the arguments as an object, so the phrase needs no JSON escaping.
ToolResult relative(const QString &query)
{
    return convertTime(Json{{"mode", "relative"}, {"query", json::toStd(query)}}, now);
}

const QString outsideSupportedDays = QStringLiteral("时间转换失败: 日期超出支持范围（公元前1001年至公元3000年）");

}  // namespace

class TestTimeConvertModes : public QObject
{
    Q_OBJECT
private slots:
    void currentReportsEveryFieldInOrder()
    {
        // The capture has to exist before the call, since the log line is written during it.
        LogCapture log;
        // The query is ignored in this mode: the answer is for now, and its input reads 现在. The
        // log still shows the arguments as given.
        const ToolResult conversion = run(R"({"mode":"current","query":"明天"})");
        QVERIFY(conversion.success);
        // The timestamp is in milliseconds and keeps the 250 ms of now. It is computed here
        // because its value depends on the time zone of the machine. Sunday is weekday 7, with
        // Monday as 1.
        const QByteArray expected = QByteArray(R"({"mode":"current","input":"现在","result":{"solar_date":"2025-03-16",)"
                                               R"("solar_time":"10:41","datetime":"2025-03-16 10:41","timestamp":)")
                                    + QByteArray::number(now.toMSecsSinceEpoch())
                                    + R"(,"year":2025,"month":3,"day":16,"hour":10,"minute":41,"weekday":7,)"
                                      R"("weekday_name":"星期日"}})";
        QCOMPARE(json::toBytes(*conversion.data), expected);
        QVERIFY(log.contains(QStringLiteral("[TimeConvertTool] args: {mode: current, query: 明天}")));
    }

    void relativeReportsTheQueryAndTheMoment()
    {
        const ToolResult conversion = run(R"({"mode":"relative","query":"后天下午3点半"})");
        QVERIFY(conversion.success);
        QCOMPARE(json::toQString(conversion.data->at("input")), QStringLiteral("后天下午3点半"));
        QCOMPARE(json::toQString(conversion.data->at("result").at("datetime")), QStringLiteral("2025-03-18 15:30"));
    }

    void failuresCarryTheirTexts_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("no mode") << R"({"query":"明天"})" << "参数 mode 不能为空";
        QTest::newRow("empty mode") << R"({"mode":""})" << "参数 mode 不能为空";
        QTest::newRow("modes are case-sensitive") << R"({"mode":"Current"})" << "不支持的 mode: Current";
        QTest::newRow("relative without query") << R"({"mode":"relative","query":""})"
                                                << "relative 模式需要提供 query 参数";
        QTest::newRow("lunar without query") << R"({"mode":"lunar_to_solar"})" << "lunar_to_solar 模式需要提供 query 参数";
        // A null query is treated like an absent or empty one.
        QTest::newRow("bazi without query") << R"({"mode":"bazi_to_solar","query":null})"
                                            << "bazi_to_solar 模式需要提供 query 参数";
        QTest::newRow("era without query") << R"({"mode":"era_to_solar"})" << "era_to_solar 模式需要提供 query 参数";
        QTest::newRow("unrecognised relative phrase")
            << R"({"mode":"relative","query":"星期五"})"
            << "无法识别的相对时间: 星期五\n请使用如\"明天下午3点\"、\"3天后\"、\"两周前\"的说法";
        // The first lunar month of 2023 has 29 days. The calendar's own message follows the common
        // prefix.
        QTest::newRow("calendar refuses the lunar date")
            << R"({"mode":"lunar_to_solar","query":"2023年正月三十"})"
            << "时间转换失败: only 29 days in lunar year 2023 month 1";
    }
    void failuresCarryTheirTexts()
    {
        QFETCH(QString, arguments);
        QFETCH(QString, error);
        const ToolResult conversion = run(arguments.toUtf8().constData());
        QVERIFY(!conversion.success);
        QCOMPARE(conversion.error.value_or(QString()), error);
    }

    // Counts from the model, however large: a date or a clear failure. The
    // expected text is the date, or the failure text.
    void relativeCountsGiveADateOrAClearFailure_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        // The counts are zero, the largest int, one above it, the largest 64-bit integer, and a
        // number that no 64-bit integer holds. With four units they give twenty rows.
        const char *const counts[] = {"0", "2147483647", "2147483648", "9223372036854775807", "12345678901234567890"};
        for (const char *unit : {"天后", "天前", "周后", "周前"}) {
            for (const char *count : counts) {
                const QString query = QString::fromLatin1(count) + QString::fromUtf8(unit);
                // Zero days or weeks in either direction is today, at noon like other phrases
                // without a time. The other counts leave the supported range, whether or not they
                // fit an integer type.
                QTest::newRow(query.toUtf8().constData())
                    << query << (qstrcmp(count, "0") == 0 ? QStringLiteral("2025-03-16 12:00") : outsideSupportedDays);
            }
        }
        // The count fits an int but its days do not: 999999999 * 7 = 6999999993, so the product
        // needs a wider type.
        QTest::newRow("weeks beyond int days") << "999999999周后" << outsideSupportedDays;
        QTest::newRow("weeks far back") << "3000000周前" << outsideSupportedDays;
        // Today is Julian day 2460751, so this lands on day -656. A negative day number has to end
        // in the same refusal as other distant dates.
        QTest::newRow("back before day zero") << "2461407天前" << outsideSupportedDays;
        QTest::newRow("ten million days back") << "10000000天前" << outsideSupportedDays;
        // A count too large for an int must not collapse to 0, which would quietly answer with
        // today.
        QTest::newRow("beyond int, not zero") << "9999999999天后" << outsideSupportedDays;
        QTest::newRow("chinese numeral overflow") << QStringLiteral("九") + QString(12, QChar(u'百')) + "天后"
                                                  << outsideSupportedDays;
        QTest::newRow("hour beyond int") << "明天99999999999点" << outsideSupportedDays;
        // As hours this is roughly 245000 years, so the range has to be checked after hours are
        // turned into days.
        QTest::newRow("hours far beyond a day") << "2147483647点" << outsideSupportedDays;
        QTest::newRow("within range") << "300000天后" << "2846-07-30 12:00";
        // 70000 days is about 191 years, well inside the range, so a large count alone is no
        // reason to refuse.
        QTest::newRow("ten thousand weeks back") << "10000周前" << "1833-07-21 12:00";
    }
    void relativeCountsGiveADateOrAClearFailure()
    {
        QFETCH(QString, query);
        QFETCH(QString, expected);
        const ToolResult conversion = relative(query);
        // One column can expect either a date or a failure, because both outcomes are reduced to a
        // single string.
        const QString outcome = conversion.success
                                    ? json::toQString(conversion.data->at("result").at("datetime"))
                                    : conversion.error.value_or(QString());
        QCOMPARE(outcome, expected);
    }

    // The first and the last supported day convert, with a weekday from the
    // table; one day further is refused.
    void relativeDatesEndAtTheSupportedDays_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("converts");
        // Distances are differences of Julian day numbers, taken from the calendar's own limits,
        // so these rows follow if the limits are changed.
        const qint64 today = now.date().toJulianDay();
        const qint64 back = today - calendar::firstSupportedDay();
        const qint64 ahead = calendar::lastSupportedDay() - today;
        QTest::newRow("first day") << QStringLiteral("%1天前").arg(back) << true;
        QTest::newRow("before the first day") << QStringLiteral("%1天前").arg(back + 1) << false;
        QTest::newRow("last day") << QStringLiteral("%1天后").arg(ahead) << true;
        QTest::newRow("after the last day") << QStringLiteral("%1天后").arg(ahead + 1) << false;
        QTest::newRow("last day's evening runs over") << QStringLiteral("%1天后23点").arg(ahead) << true;
        // The day count itself is in range, but 25 hours lead to 01:00 on the day after the last
        // one. Checking the day before adding the hours would let this through.
        QTest::newRow("hours run past the last day") << QStringLiteral("%1天后25点").arg(ahead) << false;
    }
    void relativeDatesEndAtTheSupportedDays()
    {
        QFETCH(QString, query);
        QFETCH(bool, converts);
        const ToolResult conversion = relative(query);
        QCOMPARE(conversion.success, converts);
        // A refused row has no result to read, so it ends after its text has been compared.
        if (!converts) {
            QCOMPARE(conversion.error.value_or(QString()), outsideSupportedDays);
            return;
        }
        const Json &result = conversion.data->at("result");
        const int weekday = result.at("weekday").get<int>();
        // This has to hold before the lookup below, which uses weekday - 1 as its index: 1 gives
        // 星期一 and 7 gives 星期日.
        QVERIFY(weekday >= 1 && weekday <= 7);
        const QStringList names = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
        QCOMPARE(json::toQString(result.at("weekday_name")), names.at(weekday - 1));
    }

    // One query per mode is enough to show that each reaches its own conversion; details of eras
    // and relative phrases are covered by their own tests.
    void otherModesReachTheirConversions()
    {
        QCOMPARE(json::toQString(run(R"({"mode":"lunar_to_solar","query":"农历2024年正月初一"})").data->at("result").at("solar_date")),
                 QStringLiteral("2024-02-10"));
        QCOMPARE(run(R"({"mode":"era_to_solar","query":"康熙15年"})").data->at("result").at("gregorian_year").get<int>(), 1676);
        // The match count sits at the top level of the data, not inside "result" as in the other
        // modes.
        QCOMPARE(run(R"({"mode":"bazi_to_solar","query":"甲辰年丙寅月戊午日庚申时"})").data->at("match_count").get<int>(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTimeConvertModes)
#include "tst_time_convert_modes.moc"
