/*
 * Checks how a conversation gets its short title, from the prompt that names the systems used to
 * the cleaning of the model's reply and the storing of the result. The text functions are called
 * directly, while the other tests build a TitleSetup, whose server gives canned replies. Such a
 * reply has to be routed before a title is asked for. generateTitle hands its result to a
 * callback, whereas generateAutoTitle stores it in the session, so tests of the latter wait for a
 * log line. After a failure the session keeps the title it had.
 */
#include "assistant/auto_title.h"
#include "assistant/model_config_service.h"
#include "assistant/agent_service.h"
#include "assistant/chat_provider.h"
#include "agent_rig.h"
#include "core/app_flavor.h"
#include "log_capture.h"
#include "model_events.h"

#include <QTest>

namespace ev = model_events;

namespace {

const std::string completionsPath = "/v1/chat/completions";

void answerTitle(FixtureServer &server, const std::string &content)
{
    server.routeJson("POST", completionsPath, ev::completion({{"role", "assistant"}, {"content", content}}));
}

// A signed-in session whose light model is the fixture server's canned one,
// with the conversation store and holder the titles go to.
struct TitleSetup
{
    // Waits for the model configuration to call back, so that a test does not ask for a title
    // before the light model is known.
    TitleSetup()
    {
        (void)awaitResult<bool>([&](auto done) { modelConfig.loadModelConfig(&r.f.context, [done] { done(true); }); });
    }

    // The outer optional tells whether the callback came at all, the inner one whether it brought
    // a title.
    std::optional<std::optional<QString>> generate(const QString &question, const QStringList &tools = {})
    {
        return awaitResult<std::optional<QString>>([&](auto done) {
            autoTitle.generateTitle(QStringLiteral("这是  回答\n的开头"), question, tools, &r.f.context, done);
        });
    }

    // A session that is not stored reads as one with the default title, so a comparison fails
    // instead of dereferencing nothing.
    QString storedTitle(const QString &sessionId) { return r.db.getSession(sessionId).value_or(ChatSession()).title; }

    // The order of these members matters: the references point into this rig, chats is built from
    // them, and autoTitle is built from chats.
    AgentRig a;
    ConversationRig &r = a.r;
    ModelConfigService &modelConfig = a.engine.modelConfig;
    AgentService &agent = a.agent;
    ChatProvider chats{agent, r.db, r.sync, r.f.backend, r.clock};
    // Read through the callback given to autoTitle, so a test can fill it after the setup has been
    // built.
    QStringList turnTools;
    AutoTitle autoTitle{r.f.transport, r.clock, r.f.backend, modelConfig, chats, [this] { return turnTools; }};
};

// The operation finished and handed over no title.
bool answeredWithoutTitle(const std::optional<std::optional<QString>> &result)
{
    // A callback that did not come in time gives false here, so a hanging request is not taken for
    // a refusal to name a title.
    return result && !*result;
}

}  // namespace

class TestAutoTitle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setAppFlavor(AppFlavor::cn); }

    void cleanTitleStripsWrappingAndCapsTheLength_data()
    {
        QTest::addColumn<QString>("raw");
        // Selects the limit: 20 characters cut anywhere for true, 48 characters cut between words
        // where possible for false.
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("title");  // empty: none

        QTest::newRow("book-title brackets") << "《八字·事业分析》" << true << "八字·事业分析";
        // Nothing is left inside the quotes, which counts as no title and not as an empty one.
        QTest::newRow("only two quotes") << "\"\"" << true << "";
        // The spaces go first, then one pair after the other, so stripping has to go on after the
        // first pair is removed.
        QTest::newRow("nested pairs") << " “「六爻·感情复合」” " << true << "六爻·感情复合";
        QTest::newRow("quote pair tried in order") << "'\"奇门·出行\"'" << true << "奇门·出行";
        // A quote is stripped only together with its partner at the other end.
        QTest::newRow("unpaired quote stays") << "\"八字·财运" << true << "\"八字·财运";
        QTest::newRow("code fence") << "```\n八字 · 事业\n```" << true << "八字 · 事业";
        QTest::newRow("whitespace runs") << "八字\t\n  事业" << true << "八字 事业";
        // 22 characters, of which the first 20 stay.
        QTest::newRow("chinese cut at 20")
            << "一二三四五六七八九十一二三四五六七八九十多余" << true << "一二三四五六七八九十一二三四五六七八九十";
        // 19 characters of one UTF-16 unit and one of two make 21 units. A cut at 20 would split
        // the last character, so it is dropped and 19 remain.
        QTest::newRow("chinese cut keeps a surrogate pair whole")
            << QStringLiteral("一二三四五六七八九十一二三四五六七八九𠀀") << true
            << "一二三四五六七八九十一二三四五六七八九";
        // The title up to "And" has 43 characters; with "Beyond" it would have 50, over the limit
        // of 48.
        QTest::newRow("english cut at the last fitting word")
            << "BaZi Career Outlook For The Coming Year And Beyond Into Twenty" << false
            << "BaZi Career Outlook For The Coming Year And";
        QTest::newRow("english exactly 48 stays")
            << "abcdefghij abcdefghij abcdefghij abcdefghij abcd" << false
            << "abcdefghij abcdefghij abcdefghij abcdefghij abcd";
        // There is no space within the first 48 characters, so the word itself is cut.
        QTest::newRow("english first word too long")
            << QString(60, QLatin1Char('x')) + " tail" << false << QString(48, QLatin1Char('x'));
        // The cut falls right after the space, and that space stays: the expected title has 20
        // characters with it.
        QTest::newRow("chinese mode keeps a long english title to 20")
            << "BaZi Career Outlook For The Coming Year" << true << "BaZi Career Outlook ";
    }

    void cleanTitleStripsWrappingAndCapsTheLength()
    {
        QFETCH(QString, raw);
        QFETCH(bool, chinese);
        QFETCH(QString, title);
        const std::optional<QString> cleaned = cleanTitle(raw, chinese);
        // An empty expected title stands for no result, because a table column cannot say so by
        // itself.
        if (title.isEmpty())
            QVERIFY(!cleaned);
        else
            QCOMPARE(cleaned, std::optional<QString>(title));
    }

    void systemsAreNamedOnceInFirstSeenOrder()
    {
        // Five tools give two systems: the lookup has none, and each calculation shares its system
        // with its variant. The first tool of a system sets its place.
        const QStringList tools = {"location_lookup", "calculate_qizheng", "calculate_bazi",
                                   "calculate_qizheng_transit", "calculate_bazi_candidates"};
        QCOMPARE(titleSystems(tools, true), QStringList({"七政四余", "四柱八字"}));
        QCOMPARE(titleSystems(tools, false), QStringList({"Qi Zheng Si Yu", "Four Pillars (BaZi)"}));
        // Helper tools alone give an empty list, the case in which the prompt below leaves its
        // systems line out.
        QVERIFY(titleSystems({"location_lookup", "time_convert"}, true).isEmpty());
    }

    void theSystemsLineAppearsOnlyWithSystems()
    {
        const QString chinese = titleSystemPrompt({"七政四余", "六爻"}, true);
        // The neighbouring text is part of the comparison, so the line must stand between the
        // opening sentence and the rules, with one line break on each side.
        QVERIFY(chinese.contains(
            QStringLiteral("App 的会话生成一个简短标题。\n本次对话使用了以下术数工具：七政四余、六爻。标题应体现对应术数体系。\n要求：")));
        QVERIFY(!titleSystemPrompt({}, true).contains(QStringLiteral("本次对话使用了")));
        const QString english = titleSystemPrompt({"Liu Yao"}, false);
        QVERIFY(english.contains(QStringLiteral(
            "reply.\nThe following astrology systems were used in this conversation: Liu Yao. The title should reflect "
            "the system used.\nRules:")));
        QVERIFY(!titleSystemPrompt({}, false).contains(QStringLiteral("The following")));
    }

    void aTitleIsAskedOfTheLightModelAndStored()
    {
        TitleSetup s;
        answerTitle(s.r.f.server, "《七政四余·事业》");
        const QString session = s.agent.createSession(QStringLiteral("新对话 01-01 08:00"));
        // Both tools belong to one system, so the prompt compared below names it once.
        s.turnTools = {"calculate_qizheng", "calculate_qizheng_transit"};
        // Has to exist before the title is asked for, or the line waited for could be missed.
        LogCapture log;
        s.autoTitle.generateAutoTitle(session, QStringLiteral("  我的事业\n\n如何？ "), QStringLiteral("答案"));
        // generateAutoTitle takes no callback here, so this line is the sign that the title can be
        // read from the store.
        QTRY_VERIFY(log.contains(QStringLiteral("🏷️ [AutoTitle] 已生成会话标题: 七政四余·事业")));
        QCOMPARE(s.storedTitle(session), QStringLiteral("七政四余·事业"));

        const RecordedRequest request = s.r.f.server.requestsTo(completionsPath).front();
        QCOMPARE(request.header("X-Internal-Task"), std::string("title"));
        QCOMPARE(request.header("Authorization"), std::string("Bearer fixture-model-key"));
        const Json body = request.json();
        QCOMPARE(body.value("model", ""), std::string("fixture-chat-light"));
        QCOMPARE(body.value("max_tokens", 0), 512);
        QCOMPARE(body.value("temperature", 0.0), 0.3);
        // The fallback is the wrong value, so a request that leaves the field out fails too.
        QCOMPARE(body.value("stream", true), false);
        const Json &messages = body.at("messages");
        QCOMPARE(messages.size(), size_t(2));
        QCOMPARE(json::toQString(messages.at(0).at("content")), titleSystemPrompt({"七政四余"}, true));
        // The question arrives with its blank lines and outer spaces collapsed.
        QCOMPARE(messages.at(1).at("content").get<std::string>(),
                 std::string("【用户问题】\n我的事业 如何？\n\n【助手回答开头】\n答案"));
    }

    void questionAndAnswerAreCollapsedAndCut()
    {
        QCOMPARE(collapseWhitespace(QStringLiteral(" a \n\t b  "), 300), QStringLiteral("a b"));
        // 250 characters without a space are cut to the limit of 200.
        QCOMPARE(collapseWhitespace(QString(250, QLatin1Char('x')), 200), QString(200, QLatin1Char('x')));
    }

    void nothingIsAskedWithoutAQuestionOrALightModel()
    {
        TitleSetup s;
        QVERIFY(answeredWithoutTitle(s.generate(QStringLiteral(" \n "))));
        // The model configuration was loaded under the former token. After the change there is no
        // light model to use, although the question is a proper one.
        s.r.f.backend.setToken(QStringLiteral("another-session"));
        QVERIFY(answeredWithoutTitle(s.generate(QStringLiteral("问题"))));
        // No title could also mean a failed request, so the server is asked whether it saw one.
        QVERIFY(s.r.f.server.requestsTo(completionsPath).empty());
    }

    void failuresLeaveTheTemporaryTitle()
    {
        TitleSetup s;
        LogCapture log;
        // The reply is two quotation marks and nothing else. Cleaning leaves no title, and the log
        // reports the raw length of 2.
        answerTitle(s.r.f.server, "“”");
        QVERIFY(answeredWithoutTitle(s.generate(QStringLiteral("问题"))));
        QVERIFY(log.contains(QStringLiteral("⚠️ [TitleGen] 模型未返回有效标题内容（raw=2字符），保留临时标题")));

        // Routes the same path again, so this error has to take the place of the canned reply
        // above.
        s.r.f.server.routeJson("POST", completionsPath, {{"error", "down"}}, 500);
        const QString session = s.agent.createSession(QStringLiteral("新对话"));
        s.autoTitle.generateAutoTitle(session, QStringLiteral("问题"), QStringLiteral("答"));
        QTRY_VERIFY(log.contains(QStringLiteral("⚠️ [TitleGen] 标题生成失败（不影响主流程）: LLM request failed: HTTP 500")));
        QCOMPARE(s.storedTitle(session), QStringLiteral("新对话"));
    }
};

QTEST_GUILESS_MAIN(TestAutoTitle)
#include "tst_auto_title.moc"
