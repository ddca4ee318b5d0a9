/*
 * Runs LiurenTool against the fixture's backend and compares the posted chart request with the
 * result handed back. The two may differ on purpose: a living hour changes the time that is cast,
 * while the result keeps the clock time the caller gave. Wrong arguments must fail before anything
 * is posted.
 */
#include "tool_runner.h"

#include "tools/liuren_executor.h"

#include <QTest>

class TestLiurenExecutor : public QObject
{
    Q_OBJECT

private slots:
    void livingHourCastsAtTheBranchButEchoesTheClock()
    {
        ToolFixture f;
        LiurenTool tool(f.backend);
        const ToolResult result = f.run(tool, {{"date", "2025-03-01"}, {"time", "09:30"}, {"huoshi", "午"},
                                               {"question", "求财"}, {"gender", "male"}, {"utc_offset", 9}});
        QVERIFY2(result.success, qPrintable(errorOf(result)));
        // 午 replaces 09:30 by 12:00 in the request. male is translated to 男, and the whole offset
        // 9 goes out as 9.0. The question is not sent; it only returns in the result.
        QCOMPARE(f.onlyBodyTo("/liuren/chart").dump(),
                 Json({{"date", "2025-03-01"}, {"time", "12:00"}, {"sect", 1}, {"guirenpaifa", 0}, {"sehaifa", 0},
                       {"birthday", ""}, {"gender", "男"}, {"utc_offset", 9.0}})
                     .dump());
        const Json &data = dataOf(result);
        QCOMPARE(keysOf(data), QStringList({"date", "time", "huoshi", "qishi_method", "question", "birthday", "sect",
                                            "guirenpaifa", "sehaifa", "paipan_result", "rule_engine_analysis",
                                            "liuren_chart"}));
        QCOMPARE(text(data.at("time")), QStringLiteral("09:30"));
        QCOMPARE(text(data.at("qishi_method")), QStringLiteral("活时占（月将加午起课，非正时）"));
        QCOMPARE(text(data.at("question")), QStringLiteral("求财"));
        // A birthday that was not given is empty text in the request but null in the result.
        QVERIFY(data.at("birthday").is_null());
    }

    void withoutLivingHourTheClockIsSent()
    {
        ToolFixture f;
        LiurenTool tool(f.backend);
        // An empty huoshi means none was chosen: the clock time is sent and the result has no
        // huoshi key.
        const ToolResult result = f.run(tool, {{"date", "2025-03-01"}, {"time", "09:30"}, {"huoshi", ""}});
        QVERIFY(result.success);
        const Json body = f.onlyBodyTo("/liuren/chart");
        QCOMPARE(text(body.at("time")), QStringLiteral("09:30"));
        QCOMPARE(text(body.at("gender")), QString());
        QVERIFY(!dataOf(result).contains("huoshi"));
    }

    void failuresNameTheirCause()
    {
        ToolFixture f;
        LiurenTool tool(f.backend);
        // Just the bare branch character is accepted, so 子时 with its added 时 is refused.
        QCOMPARE(errorOf(f.run(tool, {{"date", "2025-03-01"}, {"time", "09:30"}, {"huoshi", "子时"}})),
                 QStringLiteral("活时地支无效：\"子时\"，必须为子/丑/寅/卯/辰/巳/午/未/申/酉/戌/亥之一"));
        QCOMPARE(errorOf(f.run(tool, {{"date", "2025-03-01"}})),
                 QStringLiteral("Missing required parameters: time. Please provide all required parameters and retry."));
        QCOMPARE(errorOf(f.run(tool, {{"date", "2025/03/01"}, {"time", "09:30"}})), QStringLiteral("日期或时间格式错误"));
        // This check has to stand before the last case, which does post a request.
        QVERIFY(f.bodiesTo("/liuren/chart").empty());
        // An error key with empty text still makes the call fail; a default text fills in the
        // cause.
        f.answer("POST", "/liuren/chart", {{"error", ""}});
        QCOMPARE(errorOf(f.run(tool, {{"date", "2025-03-01"}, {"time", "09:30"}})),
                 QStringLiteral("大六壬排盘失败: 排盘失败，请检查网络连接"));
    }
};

QTEST_GUILESS_MAIN(TestLiurenExecutor)
#include "tst_liuren_executor.moc"
