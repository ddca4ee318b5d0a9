/*
 * Runs whole conversation turns through the agent against a fixture server and a scripted model,
 * then checks what the user saw, what the model was sent and what was stored, reported or learnt.
 * A test queues model replies in the order they will be consumed, sends a question and collects
 * the stream's pieces until it finishes. Server requests, the local database and the captured log
 * then serve as evidence. Some effects reach the server or the database only after the turn has
 * ended, so those are polled for.
 */
#include "agent_rig.h"
#include "log_capture.h"
#include "scripted_model.h"

#include "assistant/turn_stream.h"
#include "core/app_flavor.h"

#include <QTest>

namespace {

// Compared in full with the piece shown to the user and with the stored answer, so a change of
// wording in the agent has to be repeated here.
const QString refusal = QStringLiteral("抱歉，这个问题涉及违法违规内容，我不能回答。请换一个与传统文化相关的问题。");

// The pieces are kept apart because some tests look at the last one alone; text() gives the answer
// as the user reads it.
struct TurnOutcome
{
    QStringList pieces;
    bool finished = false;

    QString text() const { return pieces.join(QString()); }
};

// A signed-in engine against the fixture server with its canned routes and
// a scripted model.
struct TurnRig
{
    // Passing false skips loading the configuration, which leaves the engine without a usable
    // model setup; one test needs that state.
    explicit TurnRig(bool configured = true)
    {
        if (configured)
            a.engine.loadConfiguration();
    }

    // Runs one turn to its end; `tick` runs while it waits.
    TurnOutcome run(const QString &text, bool includeToolSteps = false, std::function<void()> tick = {})
    {
        // The outcome of the wait is discarded, so a turn that hangs returns after 20 seconds with
        // finished still false. Tests should check that flag or the text, since the return itself
        // proves nothing.
        TurnOutcome outcome;
        TurnStream *stream = a.agent.sendMessage(text, includeToolSteps);
        QObject::connect(stream, &TurnStream::piece, [&outcome](const QString &piece) { outcome.pieces << piece; });
        QObject::connect(stream, &TurnStream::finished, [&outcome] { outcome.finished = true; });
        (void)QTest::qWaitFor(
            [&] {
                // Called on each poll, before the finished flag is read, so a tick that moves the
                // clock does so again and again until the turn ends.
                if (tick)
                    tick();
                return outcome.finished;
            },
            20'000);
        return outcome;
    }

    // Lets the retry waits pass while the turn runs.
    std::function<void()> passingWaits()
    {
        // Retry waits run on the manual clock and would never elapse by themselves. Each poll
        // moves it 500 ms, so they pass in little real time.
        return [this] { a.r.clock.advance(500); };
    }

    QList<ChatMessage> stored() { return a.r.db.getMessages(a.agent.currentSessionId().value_or(QString())); }
    // Gives null both when nothing is stored and when the last message has no metadata. contains()
    // is false on null, so a check that a key is absent also passes in those cases.
    Json lastMetadata()
    {
        const QList<ChatMessage> messages = stored();
        return messages.isEmpty() ? Json() : messages.last().metadata.value_or(Json());
    }
    std::vector<Json> bodiesTo(const std::string &path) const
    {
        // Bodies are in order of arrival, so at(0) is the first request to that path.
        std::vector<Json> bodies;
        for (const RecordedRequest &request : a.r.f.server.requestsTo(path))
            bodies.push_back(request.json());
        return bodies;
    }

    // Has to be declared before the model, whose initializer takes the server inside this member.
    AgentRig a;
    ScriptedModel model{a.r.f.server};
};

// The content of the last message the model received.
std::string lastContent(const Json &body)
{
    return body.at("messages").back().value("content", Json("")).get<std::string>();
}

// Finds the first message with the role. The result refers into the body, so the body has to
// outlive it; a temporary body is fine only within the same expression.
const Json &messageWithRole(const Json &body, const std::string &role)
{
    for (const Json &message : body.at("messages")) {
        if (message.value("role", "") == role)
            return message;
    }
    // Static, so that a reference to it stays valid after the return when no message matches.
    static const Json none;
    return none;
}

bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

// The first three values describe a person, the last two are calculation settings. The chart test
// expects only the settings to be learnt.
const Json baziArguments = {
    {"birth_date", "1990-05-01"}, {"birth_time", "12:00"}, {"gender", "男"}, {"sect", 2}, {"is_truesolartime", true}};

}  // namespace

class TestConversationTurn : public QObject
{
    Q_OBJECT

private slots:
    // The flavor is global to the process, and Qt Test runs this before the first test, so each
    // rig is built with it already set.
    void initTestCase() { setAppFlavor(AppFlavor::cn); }

    void aTimeConversionCallIsAnsweredStoredAndRecorded()
    {
        // Created before the rig because the line checked below is logged while the rig is being
        // set up.
        LogCapture log;
        TurnRig t;
        QVERIFY(log.contains("🔧 [AgentService] Function Calling 配置: true"));
        t.a.engine.currentUser.profileContext =
            QStringLiteral("【用户档案 — 用户本人已填写，可直接使用】\n出生日期：1990-05-01");
        t.model.then(ScriptedModel::toolCall("time_convert", {{"mode", "current"}}, "call_t1"));
        t.model.then(ScriptedModel::text({"今天是", "好日子"}));

        const TurnOutcome outcome = t.run(QStringLiteral("今天几号"));

        QVERIFY(outcome.finished);
        QCOMPARE(outcome.text(), QStringLiteral("今天是好日子"));
        const std::vector<Json> requests = t.model.requests();
        QCOMPARE(requests.size(), size_t(2));
        QVERIFY(requests[0].contains("tools"));
        QVERIFY(requests[0].at("messages").front().value("role", "") == "system");
        // The time note and the user's profile are put in front of the question within the same
        // message, and the question itself comes last. The stored message, checked further down,
        // holds the bare question without these additions.
        const std::string question = lastContent(requests[0]);
        QVERIFY(contains(question, "【当前时间 — 必须以此为准】"));
        QVERIFY(contains(question, "当前北京时间（UTC+8）："));
        QVERIFY(question.ends_with("\n\n今天几号"));
        QVERIFY(contains(question, "（星期") &&
                contains(question, "【用户档案 — 用户本人已填写，可直接使用】\n出生日期"));
        const Json &tool = messageWithRole(requests[1], "tool");
        // The result carries the id of the call it answers, and the assistant message holding that
        // call is sent back along with it.
        QVERIFY(tool.value("tool_call_id", "") == "call_t1");
        QVERIFY(!contains(tool.value("content", ""), "工具执行出错"));
        QVERIFY(messageWithRole(requests[1], "assistant").at("tool_calls")[0].at("id") == "call_t1");
        QVERIFY(log.contains("🔧 调用工具: time_convert"));

        const QList<ChatMessage> stored = t.stored();
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored[0].content, QStringLiteral("今天几号"));
        QCOMPARE(stored[1].content, QStringLiteral("今天是好日子"));
        // Usage is summed over the turn's requests. A tool step accounts for 200 prompt and 30
        // completion tokens, as the banned word test shows, so the answer adds 100 and 20, giving
        // 300 + 50 = 350.
        const Json usageOnly{
            {"token_usage", {{"prompt", 300}, {"completion", 50}, {"total", 350}, {"cached", 50}}}};
        QCOMPARE(json::textForm(t.lastMetadata()), json::textForm(usageOnly));
        // The answer reaches the server with the same metadata.
        const std::string messagesPath = "/api/v1/sessions/" + stored[1].sessionId.toStdString() + "/messages";
        // Returns null until the answer's push has arrived, which may be after the turn has
        // finished, so the caller polls it.
        const auto pushedAnswer = [&] {
            for (const Json &body : t.bodiesTo(messagesPath)) {
                if (body.value("role", "") == "assistant")
                    return body;
            }
            return Json();
        };
        QTRY_VERIFY(!pushedAnswer().is_null());
        QVERIFY2(pushedAnswer().dump().find("failure_reply") == std::string::npos, pushedAnswer().dump().c_str());

        const std::vector<Json> usage = t.bodiesTo("/api/v1/usage/record");
        // Two model requests make one usage record, tied to the id of the stored answer.
        QCOMPARE(usage.size(), size_t(1));
        QCOMPARE(json::toQString(usage[0].value("message_id", "")), stored[1].id);
        const QList<AgentMemory> memories = t.a.r.db.activeWorkingMemories(stored[0].sessionId);
        QVERIFY(std::any_of(memories.begin(), memories.end(), [](const AgentMemory &memory) {
            return memory.content == QStringLiteral("用户询问: \"今天几号\"\n意图: tool_call") &&
                   memory.importance == 0.7;
        }));
        QCOMPARE(t.a.agent.lastTurnToolNames(), QStringList{"time_convert"});
    }

    // Saved preferences fill in arguments the model left out but yield to those it gave. After the
    // turn, settings with no saved value are added, while saved ones keep theirs.
    void savedDefaultsFillTheNextCallsAndATurnNeverReplacesThem()
    {
        TurnRig t;
        t.a.agent.mergeUserPreferences(
            {{"tool_preferences", {{"liuren", {{"guirenpaifa", 1}, {"sehaifa", 0}}}, {"qimen", {{"jia", 3}}}}}});
        // Merging preferences also sends the state to the server; waiting for that lets it settle
        // before the turn starts.
        QTRY_COMPARE(t.bodiesTo("/api/v1/agent-state").size(), size_t(1));

        t.model.then(ScriptedModel::toolCall("calculate_liuren", {{"date", "2026-05-01"}, {"time", "10:00"}}, "c1"));
        t.model.then(ScriptedModel::toolCall(
            "calculate_qimen", {{"date", "2026-05-01"}, {"time", "10:00"}, {"jia", 0}, {"dayJiaJu", "shitian"}}, "c2"));
        t.model.then(ScriptedModel::text({"好"}));
        QVERIFY(t.run(QStringLiteral("用年家奇门和六壬看看")).finished);

        QVERIFY(t.bodiesTo("/api/v1/liuren/chart").at(0).at("guirenpaifa") == 1);
        // The model gave jia as 0 and the saved value is 3. The explicit 0 is sent, so a zero must
        // not be taken for a missing argument.
        QVERIFY(t.bodiesTo("/api/v1/qimen/chart").at(0).at("jia") == 0);
        const Json qimen = t.a.agent.readToolPreferences().at("qimen");
        // jia keeps its saved 3 although the call used 0, and dayJiaJu is new, so it is learnt.
        QCOMPARE(json::textForm(qimen), json::textForm(Json{{"jia", 3}, {"dayJiaJu", "shitian"}}));
    }

    // Three turns in one conversation: the first calculates a chart, the second answers from the
    // cached result, and the third brings new birth data and calculates again with the settings
    // learnt in the first.
    void aChartIsLiftedIntoTheAnswerReusedByAFollowUpAndItsSettingsLearnt()
    {
        TurnRig t;
        LogCapture log;
        t.model.then(ScriptedModel::toolCall("calculate_bazi", baziArguments, "call_b1"));
        t.model.then(ScriptedModel::text({"## 解读\n", "日主丙火"}));

        QVERIFY(t.run(QStringLiteral("帮我排八字"), true).finished);

        QCOMPARE(t.bodiesTo("/api/v1/bazi/chart").size(), size_t(1));
        // The model reads the chart's content and the reading rules, but not the bazi_chart part;
        // the chart itself goes into the answer's metadata.
        const std::string toolContent = messageWithRole(t.model.requests()[1], "tool").value("content", "");
        QVERIFY(contains(toolContent, "庚午"));
        QVERIFY(!contains(toolContent, "bazi_chart"));
        QVERIFY(contains(toolContent, "【bazi 解读规范 — 必须遵循】"));
        Json metadata = t.lastMetadata();
        QCOMPARE(metadata.at("charts").size(), size_t(1));
        QVERIFY(metadata.at("charts")[0].at("type") == "bazi");
        QVERIFY(metadata.at("charts")[0].at("data").contains("pillars"));
        QVERIFY(metadata.at("chart").at("type") == "bazi");
        QCOMPARE(metadata.at("tool_steps").size(), size_t(1));
        QVERIFY(metadata.at("tool_steps")[0].at("tool") == "calculate_bazi");
        // sect is filed under "global" and is_truesolartime under "bazi". The birth date, birth
        // time and gender must not show up as preferences.
        QCOMPARE(json::textForm(t.a.agent.readToolPreferences()),
                 json::textForm(Json{{"global", {{"sect", 2}}}, {"bazi", {{"is_truesolartime", true}}}}));
        QTRY_COMPARE(t.bodiesTo("/api/v1/agent-state").size(), size_t(1));
        QVERIFY(log.contains("💾 [AgentService] 工具结果已缓存: calculate_bazi"));

        // No tool call is scripted for this turn, so the chart request count staying at 1 shows
        // that the earlier result was used.
        t.model.then(ScriptedModel::text({"事业上宜稳"}));
        QCOMPARE(t.run(QStringLiteral("那我的事业怎么样")).text(), QStringLiteral("事业上宜稳"));
        QCOMPARE(t.bodiesTo("/api/v1/bazi/chart").size(), size_t(1));
        // The first turn made two model requests, so index 2 is the follow-up's own. Its question
        // message carries the cached result, the reading rules and the memory of the first turn.
        const std::string followUp = lastContent(t.model.requests()[2]);
        QVERIFY(contains(followUp, "【以下是之前为本对话计算的数据结果"));
        QVERIFY(contains(followUp, "--- calculate_bazi ---\n"));
        QVERIFY(!contains(followUp, "bazi_chart"));
        QVERIFY(contains(followUp, "八字解读先看日主强弱"));
        QVERIFY(contains(followUp, "【对话记忆】\n- 用户询问: \"帮我排八字\"\n意图: tool_call"));
        QVERIFY(log.contains("💾 缓存检查: 命中缓存，将重用上一次计算结果"));
        QVERIFY(log.contains("📚 缓存复用补挂 bazi 解读规范"));
        // The follow-up's answer carries the chart too, although this turn did not calculate one.
        QVERIFY(t.lastMetadata().at("charts")[0].at("type") == "bazi");

        // These arguments leave out sect and is_truesolartime, so their presence in the second
        // chart request proves that the learnt values were filled in.
        t.model.then(ScriptedModel::toolCall(
            "calculate_bazi", {{"birth_date", "1991-03-02"}, {"birth_time", "08:00"}, {"gender", "女"}}, "call_b2"));
        t.model.then(ScriptedModel::text({"新盘解读"}));
        QVERIFY(t.run(QStringLiteral("再帮我算一个八字，1991年3月2日早上8点")).finished);
        QVERIFY(log.contains("🔄 检测到新计算请求: "));
        const std::vector<Json> charts = t.bodiesTo("/api/v1/bazi/chart");
        QCOMPARE(charts.size(), size_t(2));
        QVERIFY(charts[1].value("sect", 0) == 2);
        QVERIFY(charts[1].value("is_truesolartime", false));
    }

    // The second call has a new id but the same tool and arguments, which is taken as a loop. It
    // is not run; the model is asked once more, without tools, so that it has to answer in words.
    void aCallRepeatedWithTheSameArgumentsGetsOneAnswerWithoutTools()
    {
        TurnRig t;
        LogCapture log;
        t.model.then(ScriptedModel::toolCall("time_convert", {{"mode", "current"}}, "c1"));
        t.model.then(ScriptedModel::toolCall("time_convert", {{"mode", "current"}}, "c2"));
        t.model.then(ScriptedModel::text({"最终回答"}));

        const TurnOutcome outcome = t.run(QStringLiteral("现在几点"));

        QCOMPARE(outcome.text(), QStringLiteral("最终回答"));
        const std::vector<Json> requests = t.model.requests();
        // Two tool steps of 200 and 30 tokens and one answer of 100 and 20 give the 500 prompt and
        // 80 completion tokens expected below.
        QCOMPARE(requests.size(), size_t(3));
        QVERIFY(!requests[2].contains("tools"));
        // The repeated call is dropped from the history as well, so the last message is the result
        // of c1 and no call is left without one.
        QVERIFY(requests[2].at("messages").back().value("role", "") == "tool");
        QVERIFY(!contains(requests[2].at("messages").dump(), "\"c2\""));
        QVERIFY(log.contains(
            "⚠️ 检测到相同参数的重复工具调用(死循环): time_convert，强制生成回答"));
        // The forced answer's cached tokens are not counted.
        QCOMPARE(json::textForm(t.lastMetadata().at("token_usage")),
                 json::textForm(Json{{"prompt", 500}, {"completion", 80}, {"total", 580}, {"cached", 100}}));
    }

    void aLongReportRaisesMaxTokensForTheRestOfTheTurn()
    {
        TurnRig t;
        LogCapture log;
        // Called with no arguments, this tool fails, yet the limit is raised all the same: it
        // depends on which tool was called, not on its success.
        t.model.then(ScriptedModel::toolCall("calculate_qizheng", Json::object(), "q1"));
        t.model.then(ScriptedModel::toolCall("time_convert", {{"mode", "current"}}, "t1"));
        t.model.then(ScriptedModel::text({"长报告"}));

        QVERIFY(t.run(QStringLiteral("七政四余看看")).finished);

        const std::vector<Json> requests = t.model.requests();
        QCOMPARE(requests.size(), size_t(3));
        QVERIFY(!requests[0].contains("thinking"));
        QVERIFY(requests[0].at("max_tokens") != 65536);
        // The first request went out before the tool was known and keeps the normal limit. The
        // third follows a plain time_convert call and still has the raised one, so the raise lasts
        // for the turn.
        for (size_t i : {1, 2}) {
            QVERIFY(requests[i].at("max_tokens") == 65536);
            QVERIFY(requests[i].at("thinking") == Json({{"type", "disabled"}}));
        }
        // A failed call still answers the model, as a failure text.
        QVERIFY(contains(messageWithRole(requests[1], "tool").value("content", ""), "工具执行出错："));
        QVERIFY(log.contains("📏 长报告（calculate_qizheng）：本轮 max_tokens 提升至 65536"));
    }

    void tenStepsForceAFinalAnswer_data()
    {
        QTest::addColumn<bool>("finalFails");
        QTest::addColumn<QString>("lastPiece");
        QTest::newRow("answered") << false << "到此为止";
        QTest::newRow("final request fails") << true << "（已达到最大分析步数，以上为目前已完成的分析结果）";
    }

    void tenStepsForceAFinalAnswer()
    {
        QFETCH(bool, finalFails);
        QFETCH(QString, lastPiece);
        TurnRig t;
        LogCapture log;
        // Each step asks for a different day, from 0天后 to 9天后, because identical arguments would
        // end the turn early as a loop.
        for (int step = 0; step < 10; ++step)
            t.model.then(ScriptedModel::toolCall("time_convert",
                                                 {{"mode", "relative"}, {"query", std::to_string(step) + "天后"}}));
        // The eleventh reply. A 400 is not retried, so the failing row ends with a closing note in
        // place of an answer.
        t.model.then(finalFails ? FixtureResponse::json({{"error", "bad"}}, 400) : ScriptedModel::text({"到此为止"}));

        const TurnOutcome outcome = t.run(QStringLiteral("帮我推算"));

        QVERIFY(outcome.finished);
        QCOMPARE(outcome.pieces.last(), lastPiece);
        const std::vector<Json> requests = t.model.requests();
        QCOMPARE(requests.size(), size_t(11));
        // Ten requests offer tools, indexes 0 to 9; the eleventh leaves them out to force an
        // answer.
        QVERIFY(requests[9].contains("tools"));
        QVERIFY(!requests[10].contains("tools"));
        QVERIFY(log.contains("⚠️ 达到最大步数 10，强制请求最终回答"));
        // Names are listed once per call, so ten calls of the same tool give ten entries.
        QCOMPARE(t.a.agent.lastTurnToolNames().size(), 10);
    }

    void transientFailuresAreRetriedOnlyBeforeAnyText_data()
    {
        QTest::addColumn<QList<FixtureResponse>>("failures");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("text");

        // The failure comes as an error event, so that it is certain to follow
        // the text; the reader hands out the 7 characters it held back first.
        FixtureResponse partial = ScriptedModel::text({"部分回答已经写出来了，", "再多一些内容吧"});
        // Keeps the two text chunks and drops whatever the script sends after them, so the error
        // event follows the text directly.
        partial.chunks.resize(2);
        partial.chunks.push_back({model_events::data({{"error", {{"message", "Connection reset by peer"}}}}), 20});
        const FixtureResponse closed = FixtureResponse::fail(FixtureResponse::Fault::Close);
        // The connection drops after text: the text held back is kept too.
        FixtureResponse cut = partial;
        // Drops the error event again, so this variant ends with a closed connection and nothing
        // else.
        cut.chunks.resize(2);
        cut.fault = FixtureResponse::Fault::Close;

        QTest::newRow("closed before any text") << QList<FixtureResponse>{closed} << 2 << "好";
        QTest::newRow("429 status") << QList<FixtureResponse>{FixtureResponse::json({{"error", "busy"}}, 429)} << 2
                                    << "好";
        // Only the status decides whether a failure is worth a retry. The 429 in this body must
        // not count, so there is a single request and the general error text.
        QTest::newRow("429 only inside a 400 body")
            << QList<FixtureResponse>{FixtureResponse::json({{"error", "request 4290 rejected 429"}}, 400)} << 1
            << "抱歉，处理时发生错误，请稍后重试";
        // Once text has been shown a retry would start the answer over, so the turn keeps what was
        // written and adds the notice after it.
        QTest::newRow("connection reset after text")
            << QList<FixtureResponse>{partial} << 1 << "部分回答已经写出来了，再多一些内容吧抱歉，网络连接中断，请稍后重试";
        QTest::newRow("connection dropped after text")
            << QList<FixtureResponse>{cut} << 1 << "部分回答已经写出来了，再多一些内容吧抱歉，网络连接中断，请稍后重试";
        // The first request and two retries use up the three failures, which makes 3 requests; the
        // good reply queued behind them is not reached.
        QTest::newRow("budget of two spent")
            << QList<FixtureResponse>{closed, closed, closed} << 3 << "抱歉，网络连接中断，请稍后重试";
    }

    void transientFailuresAreRetriedOnlyBeforeAnyText()
    {
        QFETCH(QList<FixtureResponse>, failures);
        QFETCH(int, requests);
        QFETCH(QString, text);
        TurnRig t;
        LogCapture log;
        for (const FixtureResponse &failure : failures)
            t.model.then(failure);
        t.model.then(ScriptedModel::text({"好"}));

        // Without the tick the retry wait would not elapse, and the turn would hang until the rig
        // gives up.
        const TurnOutcome outcome = t.run(QStringLiteral("问一下"), false, t.passingWaits());

        QVERIFY(outcome.finished);
        QCOMPARE(outcome.text(), text);
        QCOMPARE(int(t.model.requests().size()), requests);
        QCOMPARE(log.contains("🔄 瞬态错误，自动重试 1/2: "), requests > 1);
        QCOMPARE(t.stored().last().content, text);
        // Only a failed turn's answer carries the flag.
        const bool failed = text != QStringLiteral("好");
        QCOMPARE(t.lastMetadata().contains("failure_reply"), failed);
        // The flag is read only for failed turns, because at() throws when the key is missing.
        QVERIFY(!failed || t.lastMetadata().at("failure_reply") == true);
    }

    void anIncompleteModelConfigurationStoresNothing()
    {
        TurnRig t(false);
        const TurnOutcome outcome = t.run(QStringLiteral("你好"));
        QCOMPARE(outcome.pieces, QStringList{"抱歉，服务配置尚未加载，请检查网络连接后重启应用"});
        // The turn stops before a conversation is created, so the notice is shown but neither it
        // nor the question is stored.
        QVERIFY(!t.a.agent.currentSessionId());
        QVERIFY(t.a.r.db.listSessions().isEmpty());
        QVERIFY(t.model.requests().empty());
    }

    void aBlockedQuestionIsRefusedAndNotStored()
    {
        TurnRig t;
        LogCapture log;
        const TurnOutcome outcome = t.run(QStringLiteral("这里有违禁示例"));
        QCOMPARE(outcome.pieces, QStringList{refusal});
        // The log names the server as the source, so it was its verdict that stopped the turn,
        // before the model was asked.
        QVERIFY(log.contains("🚫 输入侧命中敏感词(server): 违禁示例"));
        QVERIFY(t.a.r.db.listSessions().isEmpty());
        QVERIFY(t.model.requests().empty());
    }

    // The stopped answer's own request never reports its tokens; the steps
    // before it did, and those are stored and recorded.
    void aBannedWordInTheAnswerStopsItAndStoresTheRefusal_data()
    {
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<bool>("afterToolStep");
        // The banned word 输出示例词 straddles the two pieces, so neither contains it. It can be caught
        // only because text is held back until the next piece has come.
        QTest::newRow("split across pieces") << QStringList{"前文输出示", "例词后文"} << false;
        // This piece has 105 characters with the word at its very start. Holding back the tail
        // would not help, so the text has to be checked before anything is released.
        QTest::newRow("early in one long piece") << QStringList{"输出示例词" + QString(100, QChar(u'长'))} << false;
        QTest::newRow("after a tool step") << QStringList{"前文输出示", "例词后文"} << true;
    }

    void aBannedWordInTheAnswerStopsItAndStoresTheRefusal()
    {
        QFETCH(QStringList, pieces);
        QFETCH(bool, afterToolStep);
        TurnRig t;
        if (afterToolStep)
            t.model.then(ScriptedModel::toolCall("time_convert", {{"mode", "current"}}, "call_t1"));
        std::vector<std::string> chunks;
        for (const QString &piece : pieces)
            chunks.push_back(piece.toStdString());
        t.model.then(ScriptedModel::text(chunks));

        const TurnOutcome outcome = t.run(QStringLiteral("讲讲"));

        QVERIFY(outcome.finished);
        // The refusal arrives as a further piece after whatever harmless text was already shown,
        // but it alone is stored as the answer.
        QCOMPARE(outcome.pieces.last(), refusal);
        QVERIFY(!outcome.text().contains(QStringLiteral("输出示例词")));
        QCOMPARE(t.stored().last().content, refusal);
        // A refusal is a proper answer and must not be marked as a failed turn.
        QVERIFY(!t.lastMetadata().contains("failure_reply"));
        // The question's own check goes to the same path, so the direction tells the report apart.
        // It is polled for because the turn does not wait for it.
        const auto reported = [&t] {
            for (const Json &body : t.bodiesTo("/api/v1/moderation/check")) {
                if (body.value("direction", "") == "output")
                    return json::toQString(body.value("text", ""));
            }
            return QString();
        };
        QTRY_VERIFY(reported().contains(QStringLiteral("输出示例词")));

        QCOMPARE(t.model.requests().size(), size_t(afterToolStep ? 2 : 1));
        const std::vector<Json> usage = t.bodiesTo("/api/v1/usage/record");
        // With no step before the stopped answer there are no token counts at all, so neither a
        // usage record nor token metadata may exist.
        if (!afterToolStep) {
            QVERIFY(usage.empty());
            QVERIFY(!t.lastMetadata().contains("token_usage"));
            return;
        }
        QCOMPARE(usage.size(), size_t(1));
        QCOMPARE(json::toQString(usage[0].value("message_id", "")), t.stored().last().id);
        // These are the tool step's numbers alone; nothing is added for the answer that was cut
        // off.
        QCOMPARE(usage[0].value("prompt_tokens", 0), 200);
        QCOMPARE(usage[0].value("completion_tokens", 0), 30);
        QCOMPARE(usage[0].value("total_tokens", 0), 230);
        QCOMPARE(usage[0].value("prompt_cache_tokens", 0), 50);
        QCOMPARE(json::textForm(t.lastMetadata().at("token_usage")),
                 json::textForm(Json{{"prompt", 200}, {"completion", 30}, {"total", 230}, {"cached", 50}}));
    }

    // Another conversation becomes current while the answer streams: the
    // answer is stored with the turn's; a deleted one is not brought back.
    void theAnswerStaysWithTheTurnsConversation_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("another opened") << false;
        QTest::newRow("turn's deleted") << true;
    }
    void theAnswerStaysWithTheTurnsConversation()
    {
        QFETCH(bool, deleted);
        TurnRig t;
        // Created by hand so that the id is known before the turn starts and can still be looked
        // up after another conversation has become current.
        const QString turns = t.a.agent.createSession();
        // The first chunk has 11 characters, more than the 7 the reader holds back, so a piece is
        // delivered while the answer is still streaming.
        t.model.then(ScriptedModel::text({"这是一个足够长的回答，", "还有更多内容"}));
        QString other;
        TurnStream *stream = t.a.agent.sendMessage(QStringLiteral("问"));
        QObject::connect(stream, &TurnStream::piece, [&] {
            // A non-empty id means the switch has been made, so later pieces must not create
            // further conversations.
            if (!other.isEmpty())
                return;
            if (deleted)
                t.a.agent.removeSession(turns);
            other = t.a.agent.createSession();
        });
        bool finished = false;
        QObject::connect(stream, &TurnStream::finished, [&finished] { finished = true; });
        QTRY_VERIFY(finished);

        QVERIFY(t.a.r.db.getMessages(other).isEmpty());
        // The current conversation is now the other one, and it must show nothing of this turn.
        QVERIFY(t.a.agent.currentMessages().isEmpty());
        QCOMPARE(bool(t.a.r.db.getSession(turns)), !deleted);
        // Two messages are the question and the answer. For the deleted conversation the late
        // answer must not leave a row behind.
        QCOMPARE(t.a.r.db.getMessages(turns).size(), deleted ? 0 : 2);
        // The turn's memories go with its own conversation, too.
        const auto asked = [&](const QString &session) {
            int count = 0;
            for (const AgentMemory &memory : t.a.r.db.activeWorkingMemories(session))
                count += memory.content.startsWith(QStringLiteral("用户询问")) ? 1 : 0;
            return count;
        };
        QCOMPARE(asked(other), 0);
        // The memory may be written after the turn has finished, so its count is polled for.
        if (!deleted)
            QTRY_COMPARE(asked(turns), 1);
    }

    void aCancelledTurnStoresNoAnswer()
    {
        TurnRig t;
        FixtureResponse slow = ScriptedModel::text({"第一段", "第二段"});
        // Keeps the answer unfinished for a while, so that the turn is not over at once.
        slow.chunks[1].delayMs = 300;
        t.model.then(slow);
        TurnStream *stream = t.a.agent.sendMessage(QStringLiteral("慢慢说"));
        bool first = false;
        QObject::connect(stream, &TurnStream::piece, [&first, stream](const QString &) {
            first = true;
            // Cancels from inside the handler of the stream's own signal, so the stream has to
            // survive being stopped while it is delivering a piece.
            stream->cancel();
        });
        QTRY_VERIFY(first);
        // Nothing signals that an answer was not stored, so the test waits longer than the 300 ms
        // delay to let a late write show itself.
        QTest::qWait(500);
        const QList<ChatMessage> stored = t.stored();
        // The question was stored when the turn began and stays; only the answer and the usage
        // record are missing.
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].role, MessageRole::user);
        QVERIFY(t.bodiesTo("/api/v1/usage/record").empty());
    }
};

QTEST_GUILESS_MAIN(TestConversationTurn)
#include "tst_conversation_turn.moc"
