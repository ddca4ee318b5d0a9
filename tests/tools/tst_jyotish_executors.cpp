/*
 * Exercises the three Jyotish tools against the fixture's backend: one fetches a data block, one
 * candidate charts, one the periods. A test runs a tool with birth arguments, then looks at the
 * body that was posted and at the ToolResult. Bad arguments must be stopped before a request goes
 * out, and the server's answer decides the rest. Bodies are compared as dumps, which tell 8.0 from
 * 8 where a plain comparison of the values would not.
 */
#include "tool_runner.h"

#include "tools/jyotish_executors.h"

#include <QTest>

Q_DECLARE_METATYPE(Json)

namespace {

Json birth(const Json &extra = Json::object())
{
    // The date and the gender carry spaces on purpose, so tests that use these defaults also pass
    // through the trimming. Keys in extra replace the ones given here.
    return merged({{"birth_date", " 1990-05-01 "}, {"birth_time", "10:20"}, {"longitude", 119.30}, {"latitude", 26.08},
                   {"gender", " 女 "}},
                  extra);
}

}  // namespace

class TestJyotishExecutors : public QObject
{
    Q_OBJECT

private slots:
    void datablockSendsTheBirthAndReadsTheBlock()
    {
        ToolFixture f;
        JyotishTool tool(f.backend);
        // The longitude comes as padded text and must still be sent as the number 119.3.
        const ToolResult result = f.run(tool, birth({{"longitude", " 119.30 "}, {"place", " 福州 "}}));
        QVERIFY2(result.success, qPrintable(errorOf(result)));
        // No utc_offset was given, so tz falls back to 8.0. Optional values that are absent are
        // sent as empty text, 0, \"qa\" or an empty list rather than left out.
        QCOMPARE(f.onlyBodyTo("/jyotish/datablock").dump(),
                 Json({{"birth", "1990-05-01 10:20"}, {"tz", 8.0}, {"lat", 26.08}, {"lon", 119.30}, {"gender", "女"},
                       {"now", ""}, {"place", "福州"}, {"volume", 0}, {"mode", "qa"}, {"focus", Json::array()}})
                     .dump());
        const Json &data = dataOf(result);
        QCOMPARE(keysOf(data), QStringList({"datablock", "chars", "volume", "mode", "jyotish_chart", "_note"}));
        // The length is counted in QString units, not in UTF-8 bytes: four Chinese characters and
        // 16 of date and time make 20, where bytes would make 28.
        QCOMPARE(data.at("chars").get<int>(), int(QStringLiteral("数据块：1990-05-01 10:20").size()));
        QVERIFY(text(data.at("_note")).contains(QStringLiteral("mode=\"full\", volume=0")));
    }

    void datablockArgumentsAreClampedAndNormalised_data()
    {
        QTest::addColumn<Json>("arguments");
        QTest::addColumn<QString>("key");
        QTest::addColumn<Json>("sent");
        // Volume is held within 0 to 4, so 7 becomes 4 and -1 becomes 0 instead of an error.
        QTest::newRow("volume 7") << birth({{"volume", 7}}) << "volume" << Json(4);
        QTest::newRow("volume -1") << birth({{"volume", -1}}) << "volume" << Json(0);
        QTest::newRow("mode FULL") << birth({{"mode", "FULL "}}) << "mode" << Json("full");
        // An unknown mode is not refused but falls back to qa.
        QTest::newRow("mode report") << birth({{"mode", "report"}}) << "mode" << Json("qa");
        // Focus text is cut at commas, trimmed and put in lower case, and the empty pieces left by
        // the trailing commas disappear.
        QTest::newRow("focus text") << birth({{"focus", "Parents, marriage,,"}}) << "focus"
                                    << Json({"parents", "marriage"});
        // A list goes through the same cleaning as text, and a number in it is turned into text.
        QTest::newRow("focus list") << birth({{"focus", {" Career ", "", 3}}}) << "focus" << Json({"career", "3"});
        QTest::newRow("utc offset text") << birth({{"utc_offset", "5.5"}}) << "tz" << Json(5.5);
    }

    void datablockArgumentsAreClampedAndNormalised()
    {
        QFETCH(Json, arguments);
        QFETCH(QString, key);
        QFETCH(Json, sent);
        ToolFixture f;
        JyotishTool tool(f.backend);
        QVERIFY(f.run(tool, arguments).success);
        QCOMPARE(f.onlyBodyTo("/jyotish/datablock").at(key.toStdString()).dump(), sent.dump());
    }

    void checksRunInTheirOrder_data()
    {
        QTest::addColumn<Json>("arguments");
        QTest::addColumn<QString>("error");
        // Each row spoils one argument of an otherwise good birth, so the error text tells which
        // check stopped the call.
        QTest::newRow("no time") << birth({{"birth_time", "  "}}) << "缺少出生日期或时间";
        // A word that is not a number counts as a missing coordinate, while 181 below is a number
        // and fails the range check instead.
        QTest::newRow("longitude word") << birth({{"longitude", "abc"}})
                                        << "缺少出生地经纬度。印度占星必须有精确经纬度才能定上升星座——请向用户确认出生城市，或直接问经度/纬度。";
        QTest::newRow("longitude 181") << birth({{"longitude", 181}}) << "经纬度超出范围";
        QTest::newRow("no gender") << birth({{"gender", " "}})
                                   << "缺少性别。婚恋、子女、D7/D9 的解读都依赖性别，请明确询问用户。";
        // A number where text is expected is not converted; it surfaces through the tool's general
        // error text, with the offending value quoted.
        QTest::newRow("date a number") << birth({{"birth_date", 19900501}})
                                       << "印度占星计算异常：argument birth_date must be a text, got 19900501";
    }

    void checksRunInTheirOrder()
    {
        QFETCH(Json, arguments);
        ToolFixture f;
        JyotishTool tool(f.backend);
        const ToolResult result = f.run(tool, arguments);
        // QTEST takes the expected value from the current row's column by itself, so that column
        // needs no QFETCH.
        QTEST(errorOf(result), "error");
        QCOMPARE(result.toolName, std::optional<QString>(QStringLiteral("calculate_jyotish")));
        // A refused call must not reach the backend at all.
        QVERIFY(f.bodiesTo("/jyotish/datablock").empty());
    }

    void edgesOfTheCoordinateRangePass()
    {
        ToolFixture f;
        JyotishTool tool(f.backend);
        // The limits belong to the range: 180 and -90 pass, whereas 181 was refused above.
        QVERIFY(f.run(tool, birth({{"longitude", 180}, {"latitude", -90}})).success);
    }

    void theServersVerdictDecides()
    {
        ToolFixture f;
        JyotishTool tool(f.backend);
        // A new answer replaces the earlier one for the same path, so each answer must stay
        // directly before the run that uses it. A 422 still has its body read, and its detail ends
        // up in the error.
        f.answer("POST", "/jyotish/datablock", {{"ok", false}, {"detail", "出生时间无效"}}, 422);
        QCOMPARE(errorOf(f.run(tool, birth())), QStringLiteral("印度占星排盘失败：出生时间无效"));
        // A detail that is a list instead of text is shown as compact JSON.
        f.answer("POST", "/jyotish/datablock", {{"ok", false}, {"detail", {{{"loc", {"lat"}}}}}}, 422);
        QCOMPARE(errorOf(f.run(tool, birth())), QStringLiteral("印度占星排盘失败：[{\"loc\":[\"lat\"]}]"));
        // ok has to be the boolean true. The text \"true\" counts as a refusal, and without a
        // detail the cause becomes 未知错误.
        f.answer("POST", "/jyotish/datablock", {{"ok", "true"}});
        QCOMPARE(errorOf(f.run(tool, birth())), QStringLiteral("印度占星排盘失败：未知错误"));
        // Success with a blank block is still a failure, since there is nothing to hand on.
        f.answer("POST", "/jyotish/datablock", {{"ok", true}, {"datablock", "  "}});
        QCOMPARE(errorOf(f.run(tool, birth())), QStringLiteral("后端返回的数据块为空"));
        // With status 500 the body is not consulted: the same ok=false that gave a server verdict
        // under 422 is now reported as a failed request.
        f.answer("POST", "/jyotish/datablock", {{"ok", false}}, 500);
        QCOMPARE(errorOf(f.run(tool, birth())), QStringLiteral("印度占星排盘请求失败（网络或后端异常）"));
    }

    void datablockWithoutChartHasNoChartKey()
    {
        ToolFixture f;
        // The chart is text here, not a map, so the result leaves out jyotish_chart instead of
        // passing on an unusable value.
        f.answer("POST", "/jyotish/datablock", {{"ok", true}, {"datablock", "块"}, {"chart", "text"}});
        JyotishTool tool(f.backend);
        const ToolResult result = f.run(tool, birth({{"mode", "full"}, {"volume", 2}}));
        const Json &data = dataOf(result);
        QVERIFY(!data.contains("jyotish_chart"));
        QCOMPARE(data.at("volume").get<int>(), 2);
        QCOMPARE(text(data.at("mode")), QStringLiteral("full"));
        QVERIFY(text(data.at("_note")).contains(QStringLiteral("分册结构")));
    }

    void candidatesClampTheSpan_data()
    {
        QTest::addColumn<Json>("span");
        QTest::addColumn<int>("sent");
        // The span is held within 5 to 60. Text that reads as a number is accepted, and a word
        // gives the default of 20.
        QTest::newRow("2") << Json(2) << 5;
        QTest::newRow("90") << Json(90) << 60;
        QTest::newRow("text 30") << Json("30") << 30;
        QTest::newRow("word") << Json("thirty") << 20;
    }

    void candidatesClampTheSpan()
    {
        QFETCH(Json, span);
        ToolFixture f;
        JyotishCandidatesTool tool(f.backend);
        const ToolResult result = f.run(tool, birth({{"span", span}, {"concern", " Marriage "}}));
        QVERIFY2(result.success, qPrintable(errorOf(result)));
        const Json body = f.onlyBodyTo("/jyotish/candidates");
        QCOMPARE(keysOf(body), QStringList({"birth", "tz", "lat", "lon", "gender", "concern", "span", "max_candidates"}));
        QTEST(body.at("span").get<int>(), "sent");
        // The concern is trimmed and put in lower case before it is sent.
        QCOMPARE(text(body.at("concern")), QStringLiteral("marriage"));
        QCOMPARE(keysOf(dataOf(result)), QStringList({"candidates_text", "chars", "concern", "concern_cn",
                                                      "total_segments", "shown", "truncated", "candidates", "_note"}));
    }

    void candidatesNeedGenderAndCoordinates()
    {
        ToolFixture f;
        JyotishCandidatesTool tool(f.backend);
        // A null argument is treated like a missing one. The error texts are this tool's own,
        // shorter than those of JyotishTool for the same gaps.
        QCOMPARE(errorOf(f.run(tool, birth({{"gender", nullptr}}))), QStringLiteral("缺少性别，请明确询问用户。"));
        QCOMPARE(errorOf(f.run(tool, birth({{"latitude", nullptr}}))),
                 QStringLiteral("缺少出生地经纬度。候选盘同样需要经纬度才能算上升。"));
    }

    void periodsNeedAStartDateButNoGender()
    {
        ToolFixture f;
        JyotishPeriodsTool tool(f.backend);
        QCOMPARE(errorOf(f.run(tool, birth())),
                 QStringLiteral("缺少 date_from。请明确用户要查哪一天（格式 YYYY-MM-DD）。"));
        // Unlike the other two tools, this one accepts a birth without gender and sends it as
        // empty text. date_to is optional and is sent empty as well.
        const ToolResult result = f.run(tool, birth({{"gender", nullptr}, {"date_from", " 2025-03-01 "}}));
        QVERIFY2(result.success, qPrintable(errorOf(result)));
        QCOMPARE(f.onlyBodyTo("/jyotish/periods").dump(),
                 Json({{"birth", "1990-05-01 10:20"}, {"tz", 8.0}, {"lat", 26.08}, {"lon", 119.30}, {"gender", ""},
                       {"now", ""}, {"date_from", "2025-03-01"}, {"date_to", ""}})
                     .dump());
        QCOMPARE(keysOf(dataOf(result)), QStringList({"periods_text", "chars", "mode", "granularity", "layers",
                                                      "moon_nak", "sookshma_today", "periods", "_note"}));
    }
};

QTEST_GUILESS_MAIN(TestJyotishExecutors)
#include "tst_jyotish_executors.moc"
