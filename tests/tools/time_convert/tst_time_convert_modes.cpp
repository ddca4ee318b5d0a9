#include "tools/time_convert/time_convert_modes.h"

#include "log_capture.h"

#include <QTest>

namespace {

// A Sunday.
const QDateTime now(QDate(2025, 3, 16), QTime(10, 41, 7, 250));

ToolResult run(const char *arguments)
{
    return convertTime(*json::parse(arguments), now);
}

}  // namespace

class TestTimeConvertModes : public QObject
{
    Q_OBJECT
private slots:
    void currentReportsEveryFieldInOrder()
    {
        LogCapture log;
        const ToolResult conversion = run(R"({"mode":"current","query":"明天"})");
        QVERIFY(conversion.success);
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
        QTest::newRow("bazi without query") << R"({"mode":"bazi_to_solar","query":null})"
                                            << "bazi_to_solar 模式需要提供 query 参数";
        QTest::newRow("era without query") << R"({"mode":"era_to_solar"})" << "era_to_solar 模式需要提供 query 参数";
        QTest::newRow("unrecognised relative phrase")
            << R"({"mode":"relative","query":"星期五"})"
            << "无法识别的相对时间: 星期五\n请使用如\"明天下午3点\"、\"3天后\"、\"两周前\"的说法";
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

    void otherModesReachTheirConversions()
    {
        QCOMPARE(json::toQString(run(R"({"mode":"lunar_to_solar","query":"农历2024年正月初一"})").data->at("result").at("solar_date")),
                 QStringLiteral("2024-02-10"));
        QCOMPARE(run(R"({"mode":"era_to_solar","query":"康熙15年"})").data->at("result").at("gregorian_year").get<int>(), 1676);
        QCOMPARE(run(R"({"mode":"bazi_to_solar","query":"甲辰年丙寅月戊午日庚申时"})").data->at("match_count").get<int>(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTimeConvertModes)
#include "tst_time_convert_modes.moc"
