/*
 * Tests the three Qizheng tools against the fixture's backend: a single chart, a set of candidate
 * charts around an uncertain birth time, and the transits over a span of dates. The candidates
 * tool posts one chart request per shifted time and joins the answers into one result, so order
 * and partial failure matter there. The tools share the backend but not their checks: the same
 * date or mistake can be treated differently by each.
 */
#include "log_capture.h"
#include "tool_runner.h"

#include "tools/qizheng_executors.h"

#include <QTest>


namespace {

// A complete birth that the chart tool accepts as it stands; birthWith adds or replaces keys on a
// copy of it.
const Json kBirth = {{"birth_date", "1990-05-01"}, {"birth_time", "10:20"}, {"longitude", 120.2}, {"latitude", 30.3}};

Json birthWith(const Json &extra)
{
    return merged(kBirth, extra);
}

}  // namespace

class TestQizhengExecutors : public QObject
{
    Q_OBJECT

private slots:
    void chartSendsTheZoneOnlyWhenGiven()
    {
        ToolFixture f;
        QizhengTool tool(f.backend);
        const ToolResult result = f.run(tool, birthWith({{"utc_offset", 8}}));
        QVERIFY2(result.success, qPrintable(errorOf(result)));
        // The offset comes after the fixed keys and as 8.0, although 8 was given. The modes and
        // the timezone are defaults.
        QCOMPARE(f.onlyBodyTo("/qizheng/chart").dump(),
                 Json({{"birth_date", "1990-05-01"}, {"birth_time", "10:20"}, {"longitude", 120.2}, {"latitude", 30.3},
                       {"timezone", "Asia/Shanghai"}, {"mansion_mode", 0}, {"life_mode", 1}, {"self_mode", 0},
                       {"adjust_mode", 0}, {"include_transit_history", false}, {"utc_offset", 8.0}})
                     .dump());
        // 10:20 is 40 minutes from the nearest change of the double hour at 11:00, so there is no
        // time_boundary_warning among the keys.
        QCOMPARE(keysOf(dataOf(result)), QStringList({"birth_date", "birth_time", "longitude", "latitude", "chart_text",
                                                      "chart_data", "qizheng_chart", "qizheng_detail"}));
    }

    void chartWarnsNearABoundaryAndChecksFormats()
    {
        ToolFixture f;
        QizhengTool tool(f.backend);
        // 20:50 lies ten minutes before the change at 21:00, inside the window of about 15
        // minutes.
        const ToolResult near = f.run(tool, birthWith({{"birth_time", "20:50"}}));
        QVERIFY(text(dataOf(near).at("time_boundary_warning"))
                    .startsWith(QStringLiteral("⚠️ 出生时间接近时辰交界（21:00 前后约15分钟内），时辰一换命宫即换")));
        // The chart tool insists on two digits for the hour, so 8:40 is refused and not padded.
        QCOMPARE(errorOf(f.run(tool, birthWith({{"birth_time", "8:40"}}))),
                 QStringLiteral("birth_time format error: \"8:40\" is not valid. Must be exactly HH:mm (e.g., 00:40, "
                                "14:30). Please check and retry with the correct format."));
        QCOMPARE(errorOf(f.run(tool, {{"birth_date", "1990-05-01"}, {"birth_time", "10:20"}})),
                 QStringLiteral("Missing required parameters: longitude, latitude. Please provide all required "
                                "parameters and retry."));
        // A negative year is accepted by this tool, whereas the candidates tool fails on the same
        // date further down.
        QVERIFY(f.run(tool, birthWith({{"birth_date", "-0500-06-15"}})).success);
    }

    void candidatesAreCollectedInOffsetOrder()
    {
        ToolFixture f;
        // Later offsets answer first.
        f.server.route("POST", "/api/v1/qizheng/chart", [](const RecordedRequest &request) {
            const Json body = request.json();
            const std::string time = body.at("birth_time").get<std::string>();
            // One of the five requests fails, to show that a single error does not spoil the other
            // charts.
            if (time == "12:20")
                return FixtureResponse::json({{"detail", "命宫计算失败"}}, 500);
            FixtureResponse response = FixtureResponse::json({{"chart_text", time}, {"chart_data", {{"t", time}}}});
            // The earliest time is held back by 300 ms. If the results were listed as they arrive,
            // 06:20 would no longer come first.
            response.delayMs = time == "06:20" ? 300 : 0;
            return response;
        });
        QizhengCandidatesTool tool(f.backend);
        // A range of 2 means two steps of two hours to either side of 10:20, with the given time
        // in the middle: 2 * 2 + 1 = 5 charts.
        const ToolResult result = f.run(tool, birthWith({{"candidate_range", 2}, {"utc_offset", 8}}));
        QVERIFY2(result.success, qPrintable(errorOf(result)));
        const Json &data = dataOf(result);
        QCOMPARE(keysOf(data), QStringList({"birth_date", "birth_time", "longitude", "latitude", "candidate_range",
                                            "candidates", "note"}));
        const Json &candidates = data.at("candidates");
        QCOMPARE(candidates.size(), size_t(5));
        QStringList times;
        for (const Json &candidate : candidates)
            times << text(candidate.at("shifted_time"));
        QCOMPARE(times, QStringList({"06:20", "08:20", "10:20", "12:20", "14:20"}));
        // The failed candidate keeps its place in the list, with an error key where the chart
        // would be.
        QCOMPARE(keysOf(candidates.at(3)), QStringList({"offset", "label", "shifted_date", "shifted_time", "error"}));
        QCOMPARE(text(candidates.at(3).at("error")), QStringLiteral("命宫计算失败"));
        // The slow answer still belongs to the first entry, so each chart stays with its own time.
        QCOMPARE(text(candidates.at(0).at("chart_text")), QStringLiteral("06:20"));
        QVERIFY(text(data.at("note")).startsWith(QStringLiteral("共 5 张候选七政盘")));
        // The closing remark about failed charts is needed because the call as a whole reports
        // success.
        QVERIFY(text(data.at("note")).endsWith(QStringLiteral("注意：部分候选盘排盘失败，请重点看成功者。")));
        for (const Json &body : f.bodiesTo("/qizheng/chart")) {
            // The offset was given to the tool, but the candidate requests do not carry it, unlike
            // the request of the single chart.
            QVERIFY(!body.contains("utc_offset"));
            QCOMPARE(body.at("include_transit_history").get<bool>(), false);
        }
    }

    void candidatesAllFailedIsAFailure()
    {
        ToolFixture f;
        // Every request now gets the same 503, and its detail becomes the cause in the one error
        // returned.
        f.answer("POST", "/qizheng/chart", {{"detail", "服务维护中"}}, 503);
        QizhengCandidatesTool tool(f.backend);
        const ToolResult result = f.run(tool, kBirth);
        QVERIFY(!result.success);
        QCOMPARE(errorOf(result), QStringLiteral("七政候选盘计算失败: 服务维护中"));
        // Without candidate_range one step to either side is taken, so three requests went out.
        QCOMPARE(f.bodiesTo("/qizheng/chart").size(), size_t(3));
    }

    void candidatesRejectWithTheirOwnTexts()
    {
        ToolFixture f;
        QizhengCandidatesTool tool(f.backend);
        QCOMPARE(errorOf(f.run(tool, {{"birth_date", "1990-05-01"}, {"birth_time", "10:20"}})),
                 QStringLiteral("Missing required parameters: longitude, latitude. Required: birth_date (YYYY-MM-DD), "
                                "birth_time (HH:mm), longitude, latitude."));
        // A range must be a whole number; 1.5 is not rounded.
        QCOMPARE(errorOf(f.run(tool, birthWith({{"candidate_range", 1.5}}))), QStringLiteral("Parameter validation failed."));
        QCOMPARE(errorOf(f.run(tool, birthWith({{"birth_date", "1990-5-01"}}))),
                 QStringLiteral("birth_date 格式错误，必须为 YYYY-MM-DD"));
        // The date has a valid form for the chart tool, but here it ends in the general error,
        // before a request is made.
        QVERIFY(errorOf(f.run(tool, birthWith({{"birth_date", "-0500-06-15"}})))
                    .startsWith(QStringLiteral("七政候选盘计算失败: ")));
        QVERIFY(f.bodiesTo("/qizheng/chart").empty());
    }

    void transitSendsItsDefaults()
    {
        ToolFixture f;
        QiZhengTransitTool tool(f.backend);
        // The capture has to exist before the run, otherwise the line checked below would be
        // missed.
        LogCapture log;
        const ToolResult result = f.run(tool, {{"start_date", "2025-01-01"}, {"end_date", "2025-12-31"}});
        QVERIFY2(result.success, qPrintable(errorOf(result)));
        // Without a birth no birth keys are sent, and the place falls back to 116.4 east and 39.9
        // north.
        QCOMPARE(f.onlyBodyTo("/qizheng/transit").dump(),
                 Json({{"start_date", "2025-01-01"}, {"end_date", "2025-12-31"}, {"longitude", 116.4},
                       {"latitude", 39.9}, {"sample_days", 7}, {"timezone", "Asia/Shanghai"}, {"mansion_mode", 0},
                       {"life_mode", 1}, {"self_mode", 0}, {"adjust_mode", 0}})
                     .dump());
        QVERIFY(log.contains(QStringLiteral("[QiZhengTransitTool] 2025-01-01 ~ 2025-12-31, sample_days=7, birth=null")));
        // natal_chart_text is among the keys even though no birth was given.
        QCOMPARE(keysOf(dataOf(result)), QStringList({"start_date", "end_date", "transit_text", "natal_chart_text"}));
    }

    void transitNeedsBothDates()
    {
        ToolFixture f;
        QiZhengTransitTool tool(f.backend);
        QCOMPARE(errorOf(f.run(tool, {{"start_date", "2025-01-01"}})), QStringLiteral("必须提供 start_date 和 end_date"));
        // A date of the wrong type is present, so it gets past the check for missing dates and
        // fails with the general prefix.
        QVERIFY(errorOf(f.run(tool, {{"start_date", 2025}, {"end_date", "2025-12-31"}}))
                    .startsWith(QStringLiteral("七政四余天体运行查询失败: ")));
        // This stands before the last case, which does reach the backend.
        QVERIFY(f.bodiesTo("/qizheng/transit").empty());
        f.answer("POST", "/qizheng/transit", {{"error", ""}});
        // The same day for start and end is allowed and is sent. The empty error text from the
        // server is replaced by the default one.
        QCOMPARE(errorOf(f.run(tool, {{"start_date", "2025-01-01"}, {"end_date", "2025-01-01"}})),
                 QStringLiteral("七政四余天体运行查询失败: 查询失败，请检查网络连接"));
    }
};

QTEST_GUILESS_MAIN(TestQizhengExecutors)
#include "tst_qizheng_executors.moc"
