/*
 * Checks the two chart tools against a fixture server: one requests a single chart, the other a
 * row of charts for neighbouring double hours. A call starts from a common birth record, and the
 * tests compare what was posted to /bazi/chart with what the tool returned. Bad arguments have to
 * be rejected before anything is posted, so those tests also require that no request arrived. Both
 * tools validate alike but word their failures differently, which is why each has its own table of
 * texts.
 */
#include "tool_runner.h"

#include "tools/bazi_executors.h"

#include <QTest>

// Lets Json serve as a column type in the data tables below.
Q_DECLARE_METATYPE(Json)

namespace {

// Has no coordinates, so tests that need a birthplace add it. The time 10:20 is 40 minutes from
// the nearest double-hour change and causes no boundary warning.
const Json kBirth = {{"birth_date", "1990-05-01"}, {"birth_time", "10:20"}, {"gender", "男"}};

// Keys in extra replace those of the base record, so a test can swap in a bad value such as gender
// "woman".
Json birthWith(const Json &extra)
{
    return merged(kBirth, extra);
}

}  // namespace

class TestBaziExecutors : public QObject
{
    Q_OBJECT

private slots:
    void chartSendsTheBodyAndEchoesInOrder()
    {
        ToolFixture f;
        BaziTool tool(f.backend);
        const ToolResult result = f.run(tool, birthWith({{"gender", "Female"}, {"longitude", 120.2}, {"latitude", 30.3},
                                                         {"utc_offset", 8}, {"is_dst", false}}));
        QVERIFY2(result.success, qPrintable(errorOf(result)));
        QCOMPARE(result.toolName, std::optional<QString>(QStringLiteral("calculate_bazi")));
        // Comparing the dumps also checks number types: the offset goes in as 8 and has to be sent
        // as 8.0. Gender is sent as 女 whatever form it came in, sect falls back to 1, and the true
        // solar time flag is on because coordinates are present.
        QCOMPARE(f.onlyBodyTo("/bazi/chart").dump(),
                 Json({{"date", "1990-05-01"}, {"time", "10:20"}, {"gender", "女"}, {"sect", 1},
                       {"is_truesolartime", true}, {"longitude", 120.2}, {"latitude", 30.3}, {"utc_offset", 8.0},
                       {"is_dst", false}})
                     .dump());
        const Json &data = dataOf(result);
        // The reply starts with the caller's own values and then adds the chart. The offset and
        // the daylight saving flag are sent but not echoed.
        QCOMPARE(keysOf(data), QStringList({"birth_date", "birth_time", "gender", "longitude", "latitude",
                                            "is_truesolartime", "sect", "bazi", "lunar", "solar", "yun", "bazi_chart",
                                            "paipan_result", "rule_engine_analysis"}));
        QCOMPARE(text(data.at("gender")), QStringLiteral("女"));
        // Both yearly entries are kept here, whereas the candidates tool trims this list.
        QVERIFY(data.at("rule_engine_analysis").at("大运分析").at(0).at("流年分析").size() == 2);
    }

    void chartFailuresNameTheirCause_data()
    {
        QTest::addColumn<Json>("arguments");
        QTest::addColumn<QString>("error");
        // The first list names only what is absent; the second repeats the full requirement.
        QTest::newRow("missing") << Json{{"birth_date", "1990-05-01"}}
                                 << "Missing required parameters: birth_time, gender. Please provide all required "
                                    "parameters and retry. Required: birth_date (YYYY-MM-DD), birth_time (HH:mm), "
                                    "gender (男/女 or male/female).";
        QTest::newRow("woman") << birthWith({{"gender", "woman"}})
                               << "Parameter validation failed. Please check parameter types and values.";
        // A floating-point 1.0 is refused although its value is whole: sect has to be a JSON
        // integer.
        QTest::newRow("sect fraction") << birthWith({{"sect", 1.0}})
                                       << "Parameter validation failed. Please check parameter types and values.";
        QTest::newRow("date") << birthWith({{"birth_date", "1990/05/01"}})
                              << "birth_date format error: \"1990/05/01\" is not valid. Must be exactly YYYY-MM-DD "
                                 "(e.g., 1990-05-15). Please check and retry with the correct format.";
        // The hour needs two digits, so 9:05 has to be written 09:05.
        QTest::newRow("time") << birthWith({{"birth_time", "9:05"}})
                              << "birth_time format error: \"9:05\" is not valid. Must be exactly HH:mm (e.g., 12:00, "
                                 "08:30). Please check and retry with the correct format.";
        // A negative year gets a different text from the format error that 1990/05/01 receives.
        QTest::newRow("before the era") << birthWith({{"birth_date", "-0500-03-01"}}) << "出生日期或时间格式错误";
    }

    void chartFailuresNameTheirCause()
    {
        QFETCH(Json, arguments);
        ToolFixture f;
        BaziTool tool(f.backend);
        const ToolResult result = f.run(tool, arguments);
        QVERIFY(!result.success);
        // QTEST compares with the "error" column of the current row, so no QFETCH is needed for
        // it.
        QTEST(errorOf(result), "error");
        QCOMPARE(result.toolName, std::optional<QString>(QStringLiteral("calculate_bazi")));
        QVERIFY(f.bodiesTo("/bazi/chart").empty());
    }

    void chartServerFailureIsPrefixed()
    {
        ToolFixture f;
        // The reply has to be set before the tool runs. The server's detail text is passed on
        // after the prefix.
        f.answer("POST", "/bazi/chart", {{"detail", "日期超出范围"}}, 400);
        BaziTool tool(f.backend);
        QCOMPARE(errorOf(f.run(tool, kBirth)), QStringLiteral("八字排盘失败: 日期超出范围"));
    }

    void chartWarnsNearADoubleHourBoundary_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("boundary");
        // Double hours change at odd hours, and the warning covers about 15 minutes on either
        // side. 00:50 is 10 minutes before 01:00 and 23:10 is 10 minutes after 23:00, while 00:30
        // and 22:00 are too far from a change. An empty boundary means that no warning is
        // expected.
        QTest::newRow("00:50") << "00:50" << "01:00";
        QTest::newRow("23:10") << "23:10" << "23:00";
        QTest::newRow("00:30") << "00:30" << "";
        QTest::newRow("22:00") << "22:00" << "";
    }

    void chartWarnsNearADoubleHourBoundary()
    {
        QFETCH(QString, time);
        QFETCH(QString, boundary);
        ToolFixture f;
        BaziTool tool(f.backend);
        const ToolResult result = f.run(tool, birthWith({{"birth_time", time.toStdString()}}));
        const Json &data = dataOf(result);
        QCOMPARE(data.contains("time_boundary_warning"), !boundary.isEmpty());
        if (!boundary.isEmpty())
            QCOMPARE(text(data.at("time_boundary_warning")),
                     QStringLiteral("⚠️ 出生时间接近时辰交界（") + boundary +
                         QStringLiteral(" 前后约15分钟内），钟表误差十几分钟或真太阳时校正都可能换时辰。建议先做生时校正（调用 "
                                        "calculate_bazi_candidates 排前后时辰候选盘，结合命主真实经历比对）确定正时后再解读。"));
    }

    void candidatesShiftTheTimeAndSlimTheAnalysis()
    {
        ToolFixture f;
        BaziCandidatesTool tool(f.backend);
        // A range of 1 gives one double hour before, the given time and one after, in steps of two
        // hours: 21:40, 23:40 and 01:40. The last one crosses midnight, so its date has to move to
        // 2 May.
        const ToolResult result =
            f.run(tool, birthWith({{"birth_time", "23:40"}, {"gender", "male"}, {"candidate_range", 1}}));
        QVERIFY2(result.success, qPrintable(errorOf(result)));
        const auto bodies = f.bodiesTo("/bazi/chart");
        QCOMPARE(bodies.size(), size_t(3));
        // Without a birthplace the coordinates are left out of the body and the true solar time
        // flag is off.
        QCOMPARE(bodies[0].dump(), Json({{"date", "1990-05-01"}, {"time", "21:40"}, {"gender", "男"}, {"sect", 1},
                                         {"is_truesolartime", false}})
                                       .dump());
        QCOMPARE(text(bodies[2].at("date")), QStringLiteral("1990-05-02"));
        QCOMPARE(text(bodies[2].at("time")), QStringLiteral("01:40"));

        const Json &data = dataOf(result);
        QCOMPARE(keysOf(data), QStringList({"birth_date", "birth_time", "gender", "candidate_range",
                                            "is_truesolartime", "candidates", "note"}));
        const Json &last = data.at("candidates").at(2);
        QCOMPARE(keysOf(last), QStringList({"offset", "label", "shifted_time", "shifted_date", "time_pillar", "pillars",
                                            "dayun_start", "paipan", "rule_engine_analysis"}));
        QCOMPARE(text(last.at("label")), QStringLiteral("后1个时辰"));
        // The pillar text carries the shifted time, which shows that the reply was matched to its
        // own candidate.
        QCOMPARE(text(last.at("time_pillar")), QStringLiteral("时柱@01:40"));
        QCOMPARE(text(last.at("dayun_start")), QStringLiteral("1997-08-01"));
        const Json &analysis = last.at("rule_engine_analysis");
        // Only one of the two yearly entries is left, and the note added to the analysis counts
        // the one removed.
        QCOMPARE(analysis.at("大运分析").at(0).at("流年分析").size(), size_t(1));
        QVERIFY(text(analysis.at("瘦身说明")).startsWith(QStringLiteral("已省去 1 条")));
        QVERIFY(text(data.at("note")).endsWith(QStringLiteral("未提供出生地，未做真太阳时校正，时辰交界处建议补出生地重算。")));
    }

    void candidateRangeIsClamped_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("charts");
        // The range is held between 1 and 3, and r steps each way give 2 * r + 1 charts: 0 becomes
        // 1 with 3 charts, and 5 becomes 3 with 7.
        QTest::newRow("0") << 0 << 3;
        QTest::newRow("2") << 2 << 5;
        QTest::newRow("5") << 5 << 7;
    }

    void candidateRangeIsClamped()
    {
        QFETCH(int, range);
        ToolFixture f;
        BaziCandidatesTool tool(f.backend);
        const ToolResult result = f.run(tool, birthWith({{"candidate_range", range}}));
        const Json &data = dataOf(result);
        // The size is cast because QTEST needs the same type as the int column.
        QTEST(int(data.at("candidates").size()), "charts");
        // Candidates run from earliest to latest, so the first label shows the clamped range.
        QCOMPARE(text(data.at("candidates").at(0).at("label")),
                 QStringLiteral("前%1个时辰").arg(std::clamp(range, 1, 3)));
    }

    // The note claims a correction only when one was made: with a place and
    // the correction on.
    void candidatesNoteFollowsThePlaceAndTheCorrection_data()
    {
        QTest::addColumn<Json>("arguments");
        QTest::addColumn<bool>("corrected");
        QTest::addColumn<QString>("noteEnd");
        const QString done = QStringLiteral("已按出生地做真太阳时校正。");
        const QString off = QStringLiteral("已提供出生地，但未开启真太阳时校正，时辰交界处建议开启校正后重算。");
        const QString noPlace = QStringLiteral("未提供出生地，未做真太阳时校正，时辰交界处建议补出生地重算。");
        // Both coordinates switch the correction on without its being asked for.
        QTest::newRow("coordinates") << birthWith({{"longitude", 120.2}, {"latitude", 30.3}}) << true << done;
        // An explicit false wins over the coordinates, and the note then advises turning the
        // correction on.
        QTest::newRow("coordinates, correction off")
            << birthWith({{"longitude", 120.2}, {"latitude", 30.3}, {"is_truesolartime", false}}) << false << off;
        QTest::newRow("no coordinates") << kBirth << false << noPlace;
        // The requested flag is kept and sent, but the note goes by the missing place.
        QTest::newRow("correction asked, no coordinates") << birthWith({{"is_truesolartime", true}}) << true << noPlace;
        // A longitude by itself does not count as a place.
        QTest::newRow("longitude only") << birthWith({{"longitude", 120.2}}) << false << noPlace;
    }

    void candidatesNoteFollowsThePlaceAndTheCorrection()
    {
        QFETCH(Json, arguments);
        QFETCH(bool, corrected);
        QFETCH(QString, noteEnd);
        ToolFixture f;
        BaziCandidatesTool tool(f.backend);
        const ToolResult result = f.run(tool, arguments);
        const Json &data = dataOf(result);
        QCOMPARE(data.at("is_truesolartime").get<bool>(), corrected);
        // The flag reported to the caller has to be the one that was sent; otherwise the note
        // would describe a different calculation.
        QCOMPARE(f.bodiesTo("/bazi/chart").at(0).at("is_truesolartime").get<bool>(), corrected);
        const QString note = text(data.at("note"));
        QVERIFY2(note.endsWith(noteEnd), qPrintable(note));
    }

    void candidatesStopAtTheFirstFailure()
    {
        ToolFixture f;
        int calls = 0;
        // Routes are registered under the full path with /api/v1, while bodiesTo takes the path
        // without it. The first call is answered with an almost empty chart, which the tool
        // accepts, and the second one fails.
        f.server.route("POST", "/api/v1/bazi/chart", [&calls](const RecordedRequest &request) {
            if (++calls == 2)
                return FixtureResponse::json({{"detail", "服务繁忙"}}, 503);
            return FixtureResponse::json({{"chart_data", Json::object()}, {"paipan_result", request.body}});
        });
        BaziCandidatesTool tool(f.backend);
        const ToolResult result = f.run(tool, kBirth);
        QCOMPARE(errorOf(result), QStringLiteral("八字候选盘计算失败: 服务繁忙"));
        // At least three charts are due even for the smallest range, so two requests mean that
        // nothing was sent after the failure. The caller gets the error and not a partial list.
        QCOMPARE(f.bodiesTo("/bazi/chart").size(), size_t(2));
    }

    void candidatesRejectWithTheirOwnTexts_data()
    {
        QTest::addColumn<Json>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing") << Json{{"birth_date", "1990-05-01"}, {"birth_time", "10:00"}}
                                 << "Missing required parameters: gender. Required: birth_date (YYYY-MM-DD), "
                                    "birth_time (HH:mm), gender (男/女).";
        QTest::newRow("woman") << birthWith({{"gender", "woman"}}) << "Parameter validation failed.";
        // Month and day need two digits each, as in 1990-05-01.
        QTest::newRow("date") << birthWith({{"birth_date", "1990-5-1"}}) << "birth_date 格式错误，必须为 YYYY-MM-DD";
        QTest::newRow("time") << birthWith({{"birth_time", "1020"}}) << "birth_time 格式错误，必须为 HH:mm";
        // This value gets past the format check and fails when date and time are read together, so
        // the message quotes both.
        QTest::newRow("before the era") << birthWith({{"birth_date", "-0500-03-01"}})
                                        << "八字候选盘计算失败: invalid date or time: \"-0500-03-01 10:20\"";
    }

    void candidatesRejectWithTheirOwnTexts()
    {
        QFETCH(Json, arguments);
        ToolFixture f;
        BaziCandidatesTool tool(f.backend);
        QTEST(errorOf(f.run(tool, arguments)), "error");
        // The date is therefore found unusable before the first chart is requested, not midway
        // through the candidates.
        QVERIFY(f.bodiesTo("/bazi/chart").empty());
    }
};

QTEST_GUILESS_MAIN(TestBaziExecutors)
#include "tst_bazi_executors.moc"
