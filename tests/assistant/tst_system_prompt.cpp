/*
 * Checks how the system prompt is put together from a server-held base text, the custom analysis
 * rules and fixed passages, and what happens when either download fails. Each test scripts the
 * replies of a local fixture server, loads the rules first if it needs them, then has the prompt
 * load its base text and compares the built string. The prompt refers to the rules object it was
 * given, and a base text that could not be loaded is asked for again on the next call. The last
 * test covers the headings that introduce a system's interpretation guide.
 */
#include "assistant/analysis_rules.h"
#include "assistant/system_prompt.h"
#include "backend_fixture.h"
#include "log_capture.h"

#include <QTest>

namespace {

// These constants repeat the expected wording in full, blank lines included, because the tests
// compare the start and end of the built prompt literally.
const QString fallback = QStringLiteral(
    "你是一位精通东方传统术数的专业分析师。所有排盘计算必须调用对应工具，禁止自行推算或编造排盘结果。回答要专业、详细，使用正统术数术语。");
const QString studyOpening = QStringLiteral(
    "【研习原则 — 初筮告，再三渎】\n传统术数讲究\"初筮告，再三渎，渎则不告\"。同一事项，首次研习最准；反复研习是轻慢，结果会失准。请在分析中遵循：");
const QString positioning = QStringLiteral(
    "\n\n【平台定位】本应用是东方传统术数文化学习与研究平台。所有分析仅供文化学习与学术研究参考，不构成任何生活决策或专业咨询建议。"
    "回复中请使用\"研习/解读/学习参考\"等表述，体现学习研究平台的定位。");
const QString rulesOpening = QStringLiteral(
    "\n\n【自定义分析规则 — 必须优先遵循】\n以下规则来自专业师父的独家经验，分析时必须严格参照执行：\n");
const QString specHint = QStringLiteral("\n（各术数的深度解读规范将随对应排盘结果一并提供，收到后必须遵循。）\n");

void serveRules(FixtureServer &server, const Json &rules)
{
    server.routeJson("GET", "/api/v1/analysis_rules", {{"rules", rules}});
}

void servePrompt(FixtureServer &server, const Json &value)
{
    server.routeJson("GET", "/api/v1/config/system_prompt_zh", {{"key", "system_prompt_zh"}, {"value", value}});
}

// True means that the callback ran, not that rules arrived: a reply with status 500 also ends in
// true. False means that no callback came while waiting.
bool loadRules(AnalysisRules &rules, BackendFixture &f)
{
    return awaitResult<bool>([&](auto done) { rules.load(f.backend, &f.context, [done] { done(true); }); })
        .value_or(false);
}

// As with loadRules, true says that loading finished, even if it finished without a usable text.
// The tests look at basePrompt() to tell the two apart.
bool ensure(SystemPrompt &prompt, QObject &context)
{
    return awaitResult<bool>([&](auto done) { prompt.ensureLoaded(&context, [done] { done(true); }); })
        .value_or(false);
}

}  // namespace

class TestSystemPrompt : public QObject
{
    Q_OBJECT

private slots:
    void rulesLoadKeepsTheServerOrderAndTakesEveryValueAsText()
    {
        BackendFixture f;
        // The keys are deliberately not in alphabetical order, which would put jyotish2 first, so
        // a container that sorts its keys would fail the check on keys().
        serveRules(f.server, {{"output_format", "先结论"}, {"wuxing", 1.0}, {"jyotish2", "第二册"}});
        AnalysisRules rules;
        LogCapture log;
        QVERIFY(loadRules(rules, f));
        QCOMPARE(rules.keys(), QStringList({"output_format", "wuxing", "jyotish2"}));
        // A number is turned into text with its fraction kept, so 1.0 reads "1.0" and not "1". A
        // key that was not served gives an empty string.
        QCOMPARE(rules.text(QStringLiteral("wuxing")), QStringLiteral("1.0"));
        QCOMPARE(rules.text(QStringLiteral("bazi")), QString());
        QVERIFY(log.contains(QStringLiteral("✅ [Rules] 已加载 3 条规则: output_format, wuxing, jyotish2")));
    }

    void aFailedOrMisshapenRulesReplyLeavesNoRules_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<Json>("reply");
        QTest::addColumn<QString>("line");
        // The last column is a fragment to look for in the log. In the second row it stops before
        // the error detail, whose wording is not fixed here.
        QTest::newRow("request failed") << 500 << Json{{"detail", "boom"}} << "获取分析规则失败: HTTP 500";
        QTest::newRow("rules not a map") << 200 << Json{{"rules", Json::array({"x"})}} << "⚠️ [Rules] 加载失败: ";
    }

    void aFailedOrMisshapenRulesReplyLeavesNoRules()
    {
        QFETCH(int, status);
        QFETCH(Json, reply);
        QFETCH(QString, line);
        BackendFixture f;
        f.server.routeJson("GET", "/api/v1/analysis_rules", reply, status);
        AnalysisRules rules;
        LogCapture log;
        QVERIFY(loadRules(rules, f));
        QVERIFY(rules.isEmpty());
        QVERIFY(log.contains(line));
    }

    void withoutRulesThePromptHasNoRulesBlock()
    {
        BackendFixture f;
        servePrompt(f.server, "  基础提示词\n");
        AnalysisRules rules;
        SystemPrompt prompt(f.backend, rules);
        LogCapture log;
        QVERIFY(ensure(prompt, f.context));
        // The count covers the text as served: two blanks, five characters and a line break make
        // 8. Nothing is trimmed before counting or before building.
        QVERIFY(log.contains(QStringLiteral("[SystemPrompt] 已从后端取得提示词正文：8 字符")));
        const QString text = prompt.build();
        // The first of the four line breaks belongs to the served text. The other three are the
        // separators around the two rules blocks, which stay in place although both blocks are
        // empty.
        QVERIFY2(text.startsWith(QStringLiteral("  基础提示词\n\n\n\n") + studyOpening), qPrintable(text));
        QVERIFY(text.endsWith(positioning));
        QCOMPARE(text.count(QStringLiteral("1. ")), 1);
        QVERIFY(text.contains(QStringLiteral("\"复占可能失准\"")));
        QVERIFY(text.contains(QStringLiteral("\"此为复占，参考价值较首次降低\"")));
        QVERIFY(text.contains(
            QStringLiteral("5. 八字/七政四余的本命盘一生一次，不存在复占问题；但同一流年事项反复问，也适用本原则。")));
    }

    void theRulesBlockStandsTwiceWithTheGeneralRulesInFixedOrder_data()
    {
        QTest::addColumn<Json>("served");
        QTest::addColumn<QString>("block");
        // The server sends wuxing before output_format, yet the block lists output_format first,
        // so general rules follow a fixed order and not the order of the reply.
        QTest::newRow("two rules, no hint")
            << Json{{"wuxing", "五行"}, {"output_format", "格式"}}
            << rulesOpening + QStringLiteral("\n--- output_format ---\n格式\n\n--- wuxing ---\n五行\n");
        // The bazi text itself stays out of the block and brings in the closing hint instead. The
        // empty wuxing rule leaves no heading behind.
        QTest::newRow("system rules bring the hint")
            << Json{{"bazi", "八字规范"}, {"re_divination", "复占"}, {"wuxing", ""}}
            << rulesOpening + QStringLiteral("\n--- re_divination ---\n复占\n") + specHint;
    }

    void theRulesBlockStandsTwiceWithTheGeneralRulesInFixedOrder()
    {
        QFETCH(Json, served);
        QFETCH(QString, block);
        BackendFixture f;
        serveRules(f.server, served);
        servePrompt(f.server, "基础");
        AnalysisRules rules;
        QVERIFY(loadRules(rules, f));
        SystemPrompt prompt(f.backend, rules);
        QVERIFY(ensure(prompt, f.context));
        QCOMPARE(customRulesBlock(rules), block);
        // The block comes after the base text and again before the study passage, each time
        // followed by one line break. With an empty block the same pattern gives the three bare
        // line breaks seen without rules.
        QVERIFY(prompt.build().startsWith(QStringLiteral("基础\n") + block + QLatin1Char('\n') + block + QLatin1Char('\n') +
                                          studyOpening));
    }

    void aBlankServerPromptFallsBackAndTheNextTurnAsksAgain()
    {
        BackendFixture f;
        // A text of nothing but white space counts as no text, so basePrompt() stays empty and
        // build() uses the fallback.
        servePrompt(f.server, " \n\t");
        AnalysisRules rules;
        SystemPrompt prompt(f.backend, rules);
        LogCapture log;
        QVERIFY(ensure(prompt, f.context));
        QVERIFY(!prompt.basePrompt());
        QVERIFY(prompt.build().startsWith(fallback + QStringLiteral("\n\n\n") + studyOpening));
        QVERIFY(log.contains(QStringLiteral("[SystemPrompt] 后端返回空值（配置项未播种？）")));
        QVERIFY(log.contains(QStringLiteral("[SystemPrompt] ⚠️ 本次使用极简兜底（下次调用会重试）")));

        f.server.routeJson("GET", "/api/v1/config/system_prompt_zh", {{"detail", "boom"}}, 500);
        QVERIFY(ensure(prompt, f.context));
        QVERIFY(!prompt.basePrompt());
        // The log has been running since the first attempt, so the blank reply and the status 500
        // add up to two warnings.
        QCOMPARE(log.count(QStringLiteral("[SystemPrompt] ⚠️ 本次使用极简兜底（下次调用会重试）")), 2);

        servePrompt(f.server, "后台提示词");
        QVERIFY(ensure(prompt, f.context));
        QVERIFY(ensure(prompt, f.context));
        // Four calls make three requests: the blank reply, the failure and the success. The fourth
        // call finds the text already held and sends nothing.
        QCOMPARE(f.server.requestsTo("/api/v1/config/system_prompt_zh").size(), size_t(3));
        QCOMPARE(prompt.basePrompt(), std::optional<QString>(QStringLiteral("后台提示词")));
    }

    void concurrentCallersShareOneLoad()
    {
        BackendFixture f;
        f.server.route("GET", "/api/v1/config/system_prompt_zh", [](const RecordedRequest &) {
            FixtureResponse response = FixtureResponse::json({{"key", "system_prompt_zh"}, {"value", "提示词"}});
            // The delay keeps the first request open while the other callers arrive, so they have
            // to join it.
            response.delayMs = 100;
            return response;
        });
        AnalysisRules rules;
        SystemPrompt prompt(f.backend, rules);
        int finished = 0;
        prompt.ensureLoaded(&f.context, [&] { ++finished; });
        prompt.ensureLoaded(&f.context, [&] { ++finished; });
        {
            // This caller's context is destroyed before the delayed reply comes, so its callback
            // must be dropped. If it ran it would add 100, and the count would not settle at 2.
            QObject gone;
            prompt.ensureLoaded(&gone, [&] { finished += 100; });
        }
        QTRY_COMPARE(finished, 2);
        QCOMPARE(f.server.requestsTo("/api/v1/config/system_prompt_zh").size(), size_t(1));
    }

    void guideHeadersCarryTheLabelOfTheirKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        // A key without a label of its own is shown as it is, while the jyotish keys are
        // translated and their suffix becomes a volume number or the question-and-answer mark.
        QTest::newRow("system") << "bazi" << "bazi";
        QTest::newRow("jyotish") << "jyotish" << "印度占星";
        QTest::newRow("volume") << "jyotish3" << "印度占星 第3册";
        QTest::newRow("question and answer") << "jyotish_qa" << "印度占星 问答";
    }

    void guideHeadersCarryTheLabelOfTheirKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, label);
        QCOMPARE(interpretationSpecHeader(key),
                 QStringLiteral("\n\n【") + label + QStringLiteral(" 解读规范 — 必须遵循】排盘解读必须严格参照以下规范执行：\n"));
    }
};

QTEST_GUILESS_MAIN(TestSystemPrompt)
#include "tst_system_prompt.moc"
