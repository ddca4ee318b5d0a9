/*
 * Runs the Tieban chart and kaoke tools against a ToolFixture's backend and checks both ends of a
 * call: the body or query that reaches the server, and the ToolResult that comes back. Each test
 * builds its own fixture, so recorded requests do not carry over between tests or rows. Arguments
 * mostly start from one shared birth with a few keys merged over it. Bodies are compared as dumped
 * text, so key order and number form (30.0, not 30) count as much as the values.
 */
#include "tool_runner.h"

#include "tools/tieban_executors.h"

#include <QTest>

// Json is used as a QTest column type, and addColumn and QFETCH need it known to the meta-type
// system.
Q_DECLARE_METATYPE(Json)

namespace {

// Complete enough for a chart on its own. 14:30 lies in the 未 hour (13:00 to 15:00), the branch
// the verify tests declare.
const Json kBirth = {{"date", "1990-05-15"}, {"time", "14:30"}, {"gender", "男"}};

// Keys in `extra` replace those of kBirth, so {"time", ""} yields a birth with an empty time, not
// one without the key.
Json birthWith(const Json &extra)
{
    return merged(kBirth, extra);
}

// Starts with the closing bracket because the refusal quotes what it received just before this
// text; the test below puts the three pieces together.
const QString kRefusal = QStringLiteral(
    "）。本工具**不允许**在用户未声明时辰的情况下使用——否则即构成「由条文反推出生时辰」，违反铁板神数规则。若用户**完全不知道**"
    "时辰，请改用 mode=present 做「时辰候选呈现」（或 calculate_bazi_candidates 做八字生时校正），而不要用本工具猜测。");

}  // namespace

class TestTiebanExecutors : public QObject
{
    Q_OBJECT

private slots:
    void chartSendsTheBodyAndLiftsTheHeader()
    {
        ToolFixture f;
        TiebanTool tool(f.backend);
        // The gender comes with blanks and as a letter, one coordinate as text and the other as an
        // integer: " M " must arrive as 男, "120.5" as 120.5 and 30 as 30.0.
        const ToolResult result = f.run(tool, birthWith({{"gender", " M "}, {"longitude", "120.5"}, {"latitude", 30}}));
        QVERIFY2(result.success, qPrintable(errorOf(result)));
        // sect, ask_date and ask_time were not passed, so their values here are the tool's
        // defaults, sent explicitly. is_truesolartime is true because both coordinates could be
        // read.
        QCOMPARE(f.onlyBodyTo("/tieban/chart").dump(),
                 Json({{"date", "1990-05-15"}, {"time", "14:30"}, {"gender", "男"}, {"sect", 1}, {"ask_date", ""},
                       {"ask_time", ""}, {"is_truesolartime", true}, {"longitude", 120.5}, {"latitude", 30.0}})
                     .dump());
        // No time_boundary_warning among the keys: 14:30 is 30 minutes from 15:00, which is too
        // far for one.
        QCOMPARE(keysOf(dataOf(result)), QStringList({"date", "time", "gender", "sect", "lunar", "bazi", "ask_ganzhi",
                                                      "ask_ganzhi_source", "paipan_result", "tieban_chart"}));
    }

    // Only coordinates read as values turn the correction on.
    void trueSolarTimeNeedsBothCoordinatesAsValues_data()
    {
        QTest::addColumn<Json>("extra");
        QTest::addColumn<bool>("sent");
        QTest::newRow("both") << Json{{"longitude", 120.5}, {"latitude", 30}} << true;
        QTest::newRow("longitude only") << Json{{"longitude", 120.5}} << false;
        // An unreadable latitude does not fail the call; it only leaves the correction off, as if
        // the latitude were absent.
        QTest::newRow("latitude unreadable") << Json{{"longitude", 120.5}, {"latitude", "北纬"}} << false;
        // An explicit false wins over two good coordinates.
        QTest::newRow("asked off") << Json{{"longitude", 120.5}, {"latitude", 30}, {"is_truesolartime", false}} << false;
    }

    void trueSolarTimeNeedsBothCoordinatesAsValues()
    {
        QFETCH(Json, extra);
        ToolFixture f;
        TiebanTool tool(f.backend);
        QVERIFY(f.run(tool, birthWith(extra)).success);
        QTEST(f.onlyBodyTo("/tieban/chart").at("is_truesolartime").get<bool>(), "sent");
    }

    void chartWarnsByDistanceToTheBoundary()
    {
        ToolFixture f;
        TiebanTool tool(f.backend);
        // 13:10 is ten minutes past the 13:00 boundary, and the warning quotes that distance.
        const ToolResult near = f.run(tool, birthWith({{"time", "13:10"}}));
        QVERIFY(text(dataOf(near).at("time_boundary_warning"))
                    .startsWith(QStringLiteral("⚠️ 出生时间距离时辰交界约 10 分钟。")));
        // 14:00 is 60 minutes from both 13:00 and 15:00, as far from a boundary as a time can be.
        // The key must then be absent, not empty.
        const ToolResult far = f.run(tool, birthWith({{"time", "14:00"}}));
        QVERIFY(!dataOf(far).contains("time_boundary_warning"));
    }

    void chartChecksGenderBeforeTheFormat()
    {
        ToolFixture f;
        TiebanTool tool(f.backend);
        // This call has two faults, no gender and a date with slashes. Getting the gender text
        // shows which check comes first.
        QCOMPARE(errorOf(f.run(tool, {{"date", "1990/05/15"}, {"time", "14:30"}})),
                 QStringLiteral("必须提供性别（男/女）——铁板神数的考刻与三元权重均依赖性别，不可猜测"));
        QCOMPARE(errorOf(f.run(tool, birthWith({{"date", "1990/05/15"}}))),
                 QStringLiteral("日期或时间格式错误，应为 YYYY-MM-DD 与 HH:mm（如 1990-05-15 与 14:30）"));
        // An empty time counts as missing and gets its own text, not the format one.
        QCOMPARE(errorOf(f.run(tool, birthWith({{"time", ""}}))), QStringLiteral("缺少出生日期或时间"));
        // None of the three refusals may reach the server.
        QVERIFY(f.bodiesTo("/tieban/chart").empty());
    }

    void kaokeRefusesAnUndeclaredHour_data()
    {
        QTest::addColumn<Json>("arguments");
        QTest::addColumn<QString>("received");
        // With nothing declared the refusal shows 空 as the received value.
        QTest::newRow("nothing") << Json::object() << "空";
        // Only the bare branch counts as a declaration: 子时 is refused and quoted back, whereas 午
        // or 未 alone passes in the tests below.
        QTest::newRow("two characters") << Json{{"declared_shichen", "子时"}} << "子时";
        QTest::newRow("eight_ke without hour") << Json{{"mode", "eight_ke"}} << "空";
    }

    void kaokeRefusesAnUndeclaredHour()
    {
        QFETCH(Json, arguments);
        QFETCH(QString, received);
        ToolFixture f;
        TiebanKaokeTool tool(f.backend);
        const ToolResult result = f.run(tool, arguments);
        QCOMPARE(errorOf(result), QStringLiteral("必须先由用户明确声明他已知的出生时辰（收到：") + received + kRefusal);
        // A refusal still carries the tool's name, so the caller can tell which tool it came from.
        QCOMPARE(result.toolName, std::optional<QString>(QStringLiteral("tieban_kaoke")));
    }

    void eightKeSendsOnlyTheBranch()
    {
        ToolFixture f;
        TiebanKaokeTool tool(f.backend);
        // Blanks around the mode and the branch are trimmed before use. No birth data is given, as
        // this mode needs none.
        const ToolResult result = f.run(tool, {{"mode", " eight_ke "}, {"declared_shichen", " 午 "}});
        QVERIFY2(result.success, qPrintable(errorOf(result)));
        const auto requests = f.server.requestsTo("/api/v1/tieban/kaoke/eight-ke");
        QCOMPARE(requests.size(), size_t(1));
        // %E5%8D%88 is the UTF-8 form of 午 percent-encoded; the whole query is compared, so no
        // other parameter may slip in.
        QCOMPARE(requests[0].query, std::string("shichen=%E5%8D%88"));
        QCOMPARE(keysOf(dataOf(result)), QStringList({"mode", "declared_shichen", "range", "eight_ke", "notice",
                                                      "usage_hint"}));
    }

    void verifySendsTheCleanedAnswers()
    {
        ToolFixture f;
        TiebanKaokeTool tool(f.backend);
        // Traces each cleaning rule. The number 2 becomes the text "2"; " 是 " becomes true and 不知道
        // becomes null, so an unsure answer is kept and not read as a no. Entries with a blank or
        // null label are dropped. The four excluded labels shrink to two: the blank and the repeat
        // go, and first-seen order stays. The offset 9 is sent as 9.0.
        const ToolResult result = f.run(
            tool, birthWith({{"declared_shichen", "未"},
                             {"answers", {{{"label", "兄弟"}, {"value", 2}, {"yes", " 是 "}},
                                          {{"label", " "}, {"value", "龙"}, {"yes", true}},
                                          {{"label", nullptr}, {"value", "龙"}, {"yes", true}},
                                          {{"label", "父命生肖"}, {"value", "龙"}, {"yes", "不知道"}}}},
                             {"exclude_labels", {"父命生肖", " ", "父命生肖", "兄弟"}},
                             {"declared_source", "candidate_pick"},
                             {"claimed_ke", 3},
                             {"utc_offset", 9}}));
        QVERIFY2(result.success, qPrintable(errorOf(result)));
        QCOMPARE(f.onlyBodyTo("/tieban/kaoke/verify").dump(),
                 Json({{"date", "1990-05-15"},
                       {"time", "14:30"},
                       {"gender", "男"},
                       {"sect", 1},
                       {"declared_shichen", "未"},
                       {"answers", {{{"label", "兄弟"}, {"value", "2"}, {"yes", true}},
                                    {{"label", "父命生肖"}, {"value", "龙"}, {"yes", nullptr}}}},
                       {"reveal", false},
                       {"include_eight_ke", true},
                       {"declared_source", "candidate_pick"},
                       {"claimed_ke", 3},
                       {"exclude_labels", {"父命生肖", "兄弟"}},
                       {"utc_offset", 9.0}})
                     .dump());
        const Json &data = dataOf(result);
        // The question is null here, yet the usage hint must still be there and word the hour as
        // the user's own pick, following declared_source.
        QVERIFY(data.at("question").is_null());
        QVERIFY(text(data.at("usage_hint")).contains(QStringLiteral("「您**自己选出的**候选 未 时")));
    }

    void verifyAsksTheNextQuestion()
    {
        ToolFixture f;
        TiebanKaokeTool tool(f.backend);
        // An empty exclusion list is left out of the request altogether, though the result still
        // has an excluded_labels key.
        const ToolResult result = f.run(tool, birthWith({{"declared_shichen", "未"}, {"exclude_labels", Json::array()}}));
        QVERIFY(!f.onlyBodyTo("/tieban/kaoke/verify").contains("exclude_labels"));
        const Json &data = dataOf(result);
        QCOMPARE(keysOf(data), QStringList({"mode", "declared_shichen", "declared_range", "declared_source",
                                            "excluded_labels", "candidate_shichen", "candidate_count", "question",
                                            "notice", "usage_hint"}));
        // The hint repeats the server's next question, so the text to ask is at hand without
        // reading `question`.
        QVERIFY(text(data.at("usage_hint")).contains(QStringLiteral("是否为 2 位？")));
    }

    void presentNeedsDateAndGender()
    {
        ToolFixture f;
        TiebanKaokeTool tool(f.backend);
        // Date and gender are both missing here, and the date is reported first.
        QCOMPARE(errorOf(f.run(tool, {{"mode", "present"}})), QStringLiteral("mode=present 需要出生年月日（date）"));
        QCOMPARE(errorOf(f.run(tool, {{"mode", "present"}, {"date", "1990-05-15"}})),
                 QStringLiteral("必须提供性别（男/女），不可猜测"));
        // No time is given: this mode works without one. "female" is sent as 女, and per_shichen
        // falls back to 3.
        const ToolResult result = f.run(tool, {{"mode", "present"}, {"date", "1990-05-15"}, {"gender", "female"}});
        QVERIFY2(result.success, qPrintable(errorOf(result)));
        const RecordedRequest request = f.server.requestsTo("/api/v1/tieban/kaoke/present").at(0);
        QCOMPARE(request.queryValue("gender"), std::string("女"));
        QCOMPARE(request.queryValue("per_shichen"), std::string("3"));
        QCOMPARE(keysOf(dataOf(result)), QStringList({"mode", "groups", "per_shichen", "distinct_presentations",
                                                      "notice", "usage_hint"}));
        QCOMPARE(text(dataOf(result).at("usage_hint")), QStringLiteral("请用户逐组比对"));
    }

    void kaokeServerFailuresUseTheModesTexts()
    {
        ToolFixture f;
        TiebanKaokeTool tool(f.backend);
        f.answer("POST", "/tieban/kaoke/verify", {{"detail", "盘面不可用"}}, 400);
        QCOMPARE(errorOf(f.run(tool, birthWith({{"declared_shichen", "未"}}))), QStringLiteral("验盘失败: 盘面不可用"));
        // The stubbed route would answer 盘面不可用 again, so the format text shows that the tool's own
        // check on "2pm" decides the outcome.
        QCOMPARE(errorOf(f.run(tool, birthWith({{"declared_shichen", "未"}, {"time", "2pm"}}))),
                 QStringLiteral("日期或时间格式错误，应为 YYYY-MM-DD 与 HH:mm（如 1990-05-15 与 14:30）"));
    }
};

// Needs no widgets, hence the guiless main. The test class is declared in a .cpp, so its moc
// output has to be included below.
QTEST_GUILESS_MAIN(TestTiebanExecutors)
#include "tst_tieban_executors.moc"
