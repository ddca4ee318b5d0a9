/*
 * Runs QimenTool against the fixture's backend and pins the options it posts, the defaults it
 * fills in and the keys it hands back. Option names change on the way: the caller and the result
 * use forms such as paipanFangshi, the request paipan_fangshi. Arguments that do not fit must fail
 * without a request.
 */
#include "tool_runner.h"

#include "tools/qimen_executor.h"

#include <QTest>

class TestQimenExecutor : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAreSentInTableOrder()
    {
        ToolFixture f;
        QimenTool tool(f.backend);
        const ToolResult result = f.run(tool, {{"date", "2025-03-01"}, {"time", "09:30"}});
        QVERIFY2(result.success, qPrintable(errorOf(result)));
        // Just a date and a time were given, so everything else here is a default. There is no
        // utc_offset because it has none, and birthday and question are sent as empty text.
        QCOMPARE(f.onlyBodyTo("/qimen/chart").dump(),
                 Json({{"date", "2025-03-01"}, {"time", "09:30"}, {"sect", 1}, {"qiju_fangshi", 0},
                       {"paipan_fangshi", 0}, {"jigong_fangshi", 1}, {"usezhongmen", 1},
                       {"feipanxingmenfeigong_fangshi", 0}, {"feipantianpanfeigong_fangshi", 0}, {"anganqufa", 1},
                       {"birthday", ""}, {"question", ""}, {"jia", 3}, {"year_jia_ju", "sanyuan"},
                       {"yue_jia_qi_ju_type", 0}, {"day_jia_ju", "yiyuan"}})
                     .dump());
        const Json &data = dataOf(result);
        QCOMPARE(keysOf(data), QStringList({"date", "time", "birthday", "question", "sect", "qijuFangshi",
                                            "paipanFangshi", "jigongFangshi", "usezhongmen", "jia", "jiaName", "anchor",
                                            "yearJiaJu", "yueJiaQiJuType", "dayJiaJu", "gan_zhi", "solar", "lunar",
                                            "jieqi_ju", "shixun", "paipan_result", "rule_engine_analysis",
                                            "qimen_chart"}));
        // What went out as empty text comes back as null, so the reader can tell that nothing was
        // given.
        QVERIFY(data.at("birthday").is_null() && data.at("question").is_null());
        // The name belongs to the default jia of 3.
        QCOMPARE(text(data.at("jiaName")), QStringLiteral("时家奇门"));
    }

    void givenOptionsAreSentAndEchoed()
    {
        ToolFixture f;
        QimenTool tool(f.backend);
        const ToolResult result = f.run(tool, {{"date", "2025-03-01"}, {"time", "9:05"}, {"jia", 1},
                                               {"paipanFangshi", 1}, {"utc_offset", -5}, {"dayJiaJu", "shitian"}});
        QVERIFY(result.success);
        const Json body = f.onlyBodyTo("/qimen/chart");
        // The hour needs no leading zero here, and the time is sent as it was written.
        QCOMPARE(text(body.at("time")), QStringLiteral("9:05"));
        QCOMPARE(body.at("paipan_fangshi").get<int>(), 1);
        // The dump shows that the whole number -5 was turned into a floating-point one.
        QCOMPARE(body.at("utc_offset").dump(), std::string("-5.0"));
        QCOMPARE(dataOf(result).at("jia").get<int>(), 1);
        QCOMPARE(text(dataOf(result).at("dayJiaJu")), QStringLiteral("shitian"));
    }

    void fractionalIntegersAndBadTimesFail()
    {
        ToolFixture f;
        QimenTool tool(f.backend);
        // 2.0 is a whole number by value but not an integer by type, so it is refused rather than
        // converted.
        QCOMPARE(errorOf(f.run(tool, {{"date", "2025-03-01"}, {"time", "09:30"}, {"jia", 2.0}})),
                 QStringLiteral("Parameter validation failed. Please check parameter types and values."));
        // Without a colon the text cannot be split into hour and minute, which is a format error.
        // 9h:30 below can be split and fails later, when its hour is read as a number, hence the
        // different text.
        QCOMPARE(errorOf(f.run(tool, {{"date", "2025-03-01"}, {"time", "0930"}})), QStringLiteral("日期或时间格式错误"));
        QCOMPARE(errorOf(f.run(tool, {{"date", "2025-03-01"}, {"time", "9h:30"}})),
                 QStringLiteral("奇门遁甲计算失败: invalid number: \"9h\""));
        // None of the three calls may have reached the backend.
        QVERIFY(f.bodiesTo("/qimen/chart").empty());
    }
};

QTEST_GUILESS_MAIN(TestQimenExecutor)
#include "tst_qimen_executor.moc"
