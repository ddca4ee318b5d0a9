/*
 * Checks how LiuyaoTool turns hexagram names, moving lines or ready codes into the six line codes
 * it posts, and what it does when none are given. hexagramPattern spells a hexagram from its top
 * line down, while the codes run from the bottom line up, so one is the reverse of the other. In
 * the codes 0 and 1 are resting yin and yang lines, 2 and 3 the same lines when they move.
 */
#include "tool_runner.h"

#include "tools/liuyao_executor.h"

#include <QTest>

Q_DECLARE_METATYPE(Json)

class TestLiuyaoExecutor : public QObject
{
    Q_OBJECT

private slots:
    void hexagramPatternsComeFromTheTrigrams()
    {
        QCOMPARE(hexagramPattern("乾为天"), std::optional<QString>("111111"));
        // The upper trigram comes first: 天 gives 111 and 风 gives 110, whose broken line is at the
        // bottom.
        QCOMPARE(hexagramPattern("天风姤"), std::optional<QString>("111110"));
        QCOMPARE(hexagramPattern("地天泰"), std::optional<QString>("000111"));
        QCOMPARE(hexagramPattern("坤为地"), std::optional<QString>("000000"));
        QCOMPARE(hexagramPattern("水地比"), std::optional<QString>("010000"));
        // The traditional character 為 is not mapped to 为, so the name stays unknown and yields no
        // pattern.
        QVERIFY(!hexagramPattern("乾為天"));
    }

    void lineCodesFollowTheNames_data()
    {
        QTest::addColumn<Json>("extra");
        QTest::addColumn<Json>("codes");
        // 天 over 火 is the pattern 111101; read from the bottom it becomes 1, 0, 1, 1, 1, 1.
        QTest::newRow("main alone") << Json{{"zhugua_name", "天火同人"}} << Json({1, 0, 1, 1, 1, 1});
        QTest::newRow("moving lines") << Json{{"zhugua_name", "乾为天"}, {"dongyao", {1, 6, 9}}}
                                      << Json({3, 1, 1, 1, 1, 3});
        // Without dongyao the moving lines follow from comparing both hexagrams: 111111 and 111110
        // differ in the bottom line, so the first code becomes 3.
        QTest::newRow("changed hexagram") << Json{{"zhugua_name", "乾为天"}, {"biangua_name", "天风姤"}}
                                          << Json({3, 1, 1, 1, 1, 1});
        QTest::newRow("yin turns yang") << Json{{"zhugua_name", "坤为地"}, {"biangua_name", "地雷复"}}
                                        << Json({2, 0, 0, 0, 0, 0});
        // When a name and codes contradict each other, the codes are worked out from the name.
        QTest::newRow("names win over codes") << Json{{"zhugua_name", "天火同人"}, {"xuanyao", {0, 0, 0, 0, 0, 0}}}
                                              << Json({1, 0, 1, 1, 1, 1});
        QTest::newRow("codes of the model") << Json{{"xuanyao", {0, 1, 2, 3, 0, 1}}} << Json({0, 1, 2, 3, 0, 1});
    }

    void lineCodesFollowTheNames()
    {
        QFETCH(Json, extra);
        QFETCH(Json, codes);
        ToolFixture f;
        LiuyaoTool tool(f.backend);
        Json args = {{"date", "2025-03-01"}, {"time", "09:30"}};
        args.update(extra);
        const ToolResult result = f.run(tool, args);
        QVERIFY2(result.success, qPrintable(errorOf(result)));
        const Json body = f.onlyBodyTo("/liuyao/chart");
        QCOMPARE(keysOf(body), QStringList({"date", "time", "xuanyao", "sect", "birthday", "question"}));
        QCOMPARE(body.at("xuanyao").dump(), codes.dump());
        // The result must show the very codes that were sent, so the reader can see what was cast.
        QCOMPARE(dataOf(result).at("xuanyao").dump(), codes.dump());
    }

    void theMomentAloneSendsNoCodes()
    {
        ToolFixture f;
        LiuyaoTool tool(f.backend);
        // An empty code list is the same as none: the request leaves the xuanyao key out and the
        // result reports null. is_dst appears in the request because it was given; the key list in
        // the test above lacks it.
        const ToolResult result = f.run(tool, {{"date", "2025-03-01"}, {"time", "09:30"}, {"xuanyao", Json::array()},
                                               {"question", "问工作"}, {"is_dst", true}});
        QVERIFY(result.success);
        QCOMPARE(f.onlyBodyTo("/liuyao/chart").dump(),
                 Json({{"date", "2025-03-01"}, {"time", "09:30"}, {"sect", 1}, {"birthday", ""}, {"question", "问工作"},
                       {"is_dst", true}})
                     .dump());
        const Json &data = dataOf(result);
        QCOMPARE(keysOf(data), QStringList({"date", "time", "xuanyao", "zhugua_name", "biangua_name", "dongyao",
                                            "question", "birthday", "sect", "paipan_result", "liuyao_chart",
                                            "rule_engine_analysis"}));
        QVERIFY(data.at("xuanyao").is_null());
    }

    void unknownNamesAndBadDatesFail()
    {
        ToolFixture f;
        LiuyaoTool tool(f.backend);
        QCOMPARE(errorOf(f.run(tool, {{"date", "2025-03-01"}, {"time", "09:30"}, {"zhugua_name", "乾為天"}})),
                 QStringLiteral("找不到卦名\"乾為天\"，请检查卦名是否正确"));
        // With two names given the text quotes both, although here just the second is unknown.
        QCOMPARE(errorOf(f.run(tool, {{"date", "2025-03-01"}, {"time", "09:30"}, {"zhugua_name", "乾为天"},
                                      {"biangua_name", "天风"}})),
                 QStringLiteral("找不到卦名\"乾为天\"或\"天风\"，请检查卦名是否正确"));
        // A date before year 0 is refused as a format error.
        QCOMPARE(errorOf(f.run(tool, {{"date", "-0500-03-01"}, {"time", "09:30"}})),
                 QStringLiteral("日期或时间格式错误"));
        // Codes must be integers; a word fails during conversion and is quoted in the error.
        QCOMPARE(errorOf(f.run(tool, {{"date", "2025-03-01"}, {"time", "09:30"}, {"xuanyao", {"阳"}}})),
                 QStringLiteral("六爻计算失败: \"阳\" is not an integer"));
        QVERIFY(f.bodiesTo("/liuyao/chart").empty());
    }
};

QTEST_GUILESS_MAIN(TestLiuyaoExecutor)
#include "tst_liuyao_executor.moc"
