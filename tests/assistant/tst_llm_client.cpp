/*
 * Drives LLMClient against a local HTTP fixture server and checks three things: the outcome handed
 * to the callback, the request the server recorded and the lines written to the log. The request
 * tests build a Setup, register an answer for the completions path, start a plain or streamed
 * request and let the Qt event loop run until the outcome arrives. Retry pauses and time limits
 * follow a manual clock, so a test first waits in real time until the request has reached the
 * right state and only then advances the clock. The rules for sending the user token are also
 * checked directly on pairs of URLs.
 */
#include "black_hole.h"
#include "assistant/llm_client.h"
#include "assistant/markup_tool_calls.h"
#include "assistant/model_config_service.h"
#include "backend_fixture.h"
#include "core/app_flavor.h"
#include "log_capture.h"
#include "model_events.h"

#include <QTest>

#include <atomic>

namespace ev = model_events;

namespace {

// The title test compares the request body and the logged message count with literals, so a change
// here must be repeated there.
const Json messages = Json::array(
    {{{"role", "system"}, {"content", "你是助手"}}, {{"role", "user"}, {"content", "你好"}}});

// The server access client of BackendFixture, and a manual clock for the
// model client's own requests.
struct Setup
{
    // The token is in place before a test sends anything; the X-User-Token checks depend on it.
    Setup() { backend.setToken(QStringLiteral("user-token")); }

    // Passing this to a client makes it use these values instead of the loaded model
    // configuration. The limit of 512 and the temperature of 0.3 reappear in the literal request
    // bodies below. Another host name, such as localhost, still reaches the same server but no
    // longer equals the application server's host.
    LLMConfig config(const QString &host = QStringLiteral("127.0.0.1")) const
    {
        LLMConfig config;
        config.apiKey = QStringLiteral("sk-test");
        config.baseUrl = QStringLiteral("http://%1:%2/v1").arg(host).arg(server.port());
        config.model = QStringLiteral("test-model");
        config.maxTokens = 512;
        config.temperature = 0.3;
        return config;
    }

    // Runs the event loop for up to 10 seconds of real time while the manual clock stands still.
    // An empty return means that no callback came in that time; a failed request still returns an
    // outcome, with its error set.
    std::optional<CompletionOutcome> complete(LLMClient &client)
    {
        std::optional<CompletionOutcome> outcome;
        client.complete(messages, &context, [&](const CompletionOutcome &o) { outcome = o; });
        (void)QTest::qWaitFor([&] { return outcome.has_value(); }, 10'000);
        return outcome;
    }

    // Must outlive its request, since both callbacks of stream() write into it by reference.
    struct Streamed
    {
        std::optional<CompletionOutcome> outcome;
        QStringList pieces;
    };

    // Starts a streamed request; the caller waits for `outcome`.
    HttpCall *stream(LLMClient &client, Streamed &streamed, bool disableThinking = false,
                     std::optional<int> maxTokens = std::nullopt, std::optional<Json> tools = std::nullopt)
    {
        return client.streamWithTools(
            disableThinking, maxTokens, messages, [&streamed](const QString &piece) { streamed.pieces << piece; },
            tools, &context, [&streamed](const CompletionOutcome &o) { streamed.outcome = o; });
    }

    // Declaration order matters: server, backend and context refer into fixture, while transport
    // and modelConfig are built from the clock and backend above them. Destruction runs in
    // reverse, so nothing goes before its user.
    BackendFixture fixture;
    FixtureServer &server = fixture.server;
    BackendClient &backend = fixture.backend;
    QObject &context = fixture.context;
    // The transport and the client under test get this same clock, so one advance() moves connect
    // limits, receive limits and the retry pause together.
    ManualClock clock;
    HttpTransport transport{clock};
    ModelConfigService modelConfig{backend};
};

// The handler runs later, when a request arrives, so it keeps its own copy of the chunks.
void answerStream(FixtureServer &server, std::vector<FixtureChunk> chunks)
{
    server.route("POST", "/v1/chat/completions",
                 [chunks](const RecordedRequest &) { return FixtureResponse::sse(chunks); });
}

// A complete successful stream: one text event, a finish event with the reason "stop", then the
// closing [DONE] marker.
std::vector<FixtureChunk> textStream(const std::string &text)
{
    return {{ev::data(ev::content(text))}, {ev::data(ev::finish("stop"))}, {"data: [DONE]\n\n"}};
}

const Json tools = Json::array(
    {{{"type", "function"},
      {"function", {{"name", "time_convert"}, {"description", "d"}, {"parameters", {{"type", "object"}}}}}}});

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table, and the
// slot of the same name without that ending runs once for each row.
class TestLLMClient : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the flavor is already set when a client is
    // built.
    void initTestCase() { setAppFlavor(AppFlavor::cn); }

    void completeSendsTheTitleRequestAndReadsTheReply()
    {
        Setup s;
        // The second tool call has no arguments and the usage has no cached count; the checks
        // below expect "{}" and 0 in their place.
        const Json reply = ev::completion(
            {{"role", "assistant"},
             {"content", "八字·事业"},
             {"reasoning_content", "想想"},
             {"tool_calls",
              Json::array({{{"id", "call_1"}, {"function", {{"name", "time_convert"}, {"arguments", "{\"q\":1}"}}}},
                           {{"id", "call_2"}, {"function", {{"name", "location_lookup"}}}}})}},
            Json{{"prompt_tokens", 30}, {"completion_tokens", 5}, {"total_tokens", 35}});
        s.server.routeJson("POST", "/v1/chat/completions", reply);
        LLMClient client(s.transport, s.clock, s.backend, s.modelConfig, s.config());

        LogCapture log;
        const auto outcome = s.complete(client);
        QVERIFY(outcome);
        QVERIFY2(outcome->ok(), qPrintable(outcome->error.value_or(QString())));
        const RecordedRequest request = s.server.requests().at(0);
        QCOMPARE(request.path, std::string("/v1/chat/completions"));
        QCOMPARE(request.header("Authorization"), std::string("Bearer sk-test"));
        QCOMPARE(request.header("Content-Type"), std::string("application/json"));
        // Only the plain request carries this header; the streamed test checks that it is absent
        // there.
        QCOMPARE(request.header("X-Internal-Task"), std::string("title"));
        QCOMPARE(request.header("X-User-Token"), std::string("user-token"));
        // Comparing the whole text also fixes the order of the keys, and shows that no tool fields
        // are sent.
        QCOMPARE(request.body,
                 std::string(R"({"model":"test-model","messages":[{"role":"system","content":"你是助手"},)"
                             R"({"role":"user","content":"你好"}],"stream":false,"max_tokens":512,)"
                             R"("temperature":0.3})"));

        const CompletionResult &result = outcome->result;
        QCOMPARE(result.content, QStringLiteral("八字·事业"));
        QCOMPARE(result.reasoning, std::optional<QString>(QStringLiteral("想想")));
        QCOMPARE(result.toolCalls.size(), 2);
        QCOMPARE(result.toolCalls[0].arguments, QStringLiteral("{\"q\":1}"));
        QCOMPARE(result.toolCalls[1].id, QStringLiteral("call_2"));
        QCOMPARE(result.toolCalls[1].arguments, QStringLiteral("{}"));
        QCOMPARE(result.usage->totalTokens, 35);
        QCOMPARE(result.usage->cachedTokens, 0);

        // The first entry stops before the port, which comes from the running server. Lengths
        // count characters, not bytes: the reply "八字·事业" has 5, the reasoning 2.
        for (const char *line : {"[LLMClient] 📤 发送请求到 http://127.0.0.1:", "[LLMClient] 📋 模型: test-model",
                                 "[LLMClient] 📋 消息数量: 2", "[LLMClient] 📋 工具数量: 0",
                                 "[LLMClient] 📥 收到响应，content: 5 字符, tool_calls: 2, reasoning: 2 字符",
                                 "[LLMClient] 📊 Token 用量: prompt=30(cache=0), completion=5, total=35"})
            QVERIFY2(log.contains(QString::fromUtf8(line)), line);
        // The key goes out in the Authorization header but must not appear in the log.
        QVERIFY(!log.contains(QStringLiteral("sk-test")));
    }

    void completeTakesToolCallsWrittenAsMarkup()
    {
        Setup s;
        // The spaces around and inside this text are deliberate test input: the outer ones must be
        // trimmed, while the ones next to the markup must stay.
        const std::string content = "  好的 " + markup::openTag.toStdString() +
                                    "<｜｜DSML｜｜invoke name=\"time_convert\"><｜｜DSML｜｜parameter name=\"q\">明天"
                                    "</｜｜DSML｜｜parameter></｜｜DSML｜｜invoke>" +
                                    markup::closeTag.toStdString() + " 稍等 ";
        s.server.routeJson("POST", "/v1/chat/completions", ev::completion({{"content", content}}));
        // A valid JSON answer without choices, on its own path so that it can stand beside the
        // first route.
        s.server.route("POST", "/empty/chat/completions", [](const RecordedRequest &) {
            return FixtureResponse::json({{"id", "x"}});
        });
        LLMClient client(s.transport, s.clock, s.backend, s.modelConfig, s.config());

        LogCapture log;
        const auto outcome = s.complete(client);
        QVERIFY(outcome && outcome->ok());
        // Cutting out the markup joins the space before it to the space after it, which gives two
        // inner spaces; only the ends of the text are trimmed.
        QCOMPARE(outcome->result.content, QStringLiteral("好的  稍等"));
        QCOMPARE(outcome->result.toolCalls.size(), 1);
        // The markup has no call id, so the id stays empty; the parameter is turned into a JSON
        // object of arguments.
        QCOMPARE(outcome->result.toolCalls[0].id, QString());
        QCOMPARE(outcome->result.toolCalls[0].name, QStringLiteral("time_convert"));
        QCOMPARE(outcome->result.toolCalls[0].arguments, QStringLiteral("{\"q\":\"明天\"}"));
        QVERIFY(log.contains(QStringLiteral("[LLMClient] 🔧 DSML fallback：从 content 解析出 1 个工具调用")));
        // The logged length is that of the raw content with its markup, although the tool count on
        // the same line already includes the parsed call.
        QVERIFY(log.contains(
            QStringLiteral("content: %1 字符, tool_calls: 1").arg(QString::fromStdString(content).size())));

        LLMConfig bare = s.config();
        bare.baseUrl = s.server.baseUrl() + QStringLiteral("/empty");
        LLMClient noChoices(s.transport, s.clock, s.backend, s.modelConfig, bare);
        const auto empty = s.complete(noChoices);
        // An answer without choices counts as a success with no text, no tool calls and no usage,
        // not as an error.
        QVERIFY(empty && empty->ok());
        QVERIFY(empty->result.content.isEmpty());
        QVERIFY(empty->result.toolCalls.isEmpty());
        QVERIFY(!empty->result.usage);
    }

    void rateLimitIsRetriedOnceAfterOneSecond_data()
    {
        QTest::addColumn<int>("secondStatus");
        QTest::newRow("second attempt succeeds") << 200;
        QTest::newRow("second 429 ends the request") << 429;
    }

    void rateLimitIsRetriedOnceAfterOneSecond()
    {
        QFETCH(int, secondStatus);
        Setup s;
        // Shared ownership keeps the counter alive for as long as the route's handler holds it,
        // and the atomic lets the test read it while requests are being answered.
        auto calls = std::make_shared<std::atomic<int>>(0);
        s.server.route("POST", "/v1/chat/completions", [calls, secondStatus](const RecordedRequest &) {
            // The first request gets 429 in both rows. The second gets it only in the 429 row, so
            // the other row ends with a normal reply.
            if (++*calls == 1 || secondStatus == 429)
                return FixtureResponse::json({{"detail", "rate limited"}}, 429);
            return FixtureResponse::json(ev::completion({{"content", "标题"}}));
        });
        auto client = std::make_unique<LLMClient>(s.transport, s.clock, s.backend, s.modelConfig, s.config());

        LogCapture log;
        std::optional<CompletionOutcome> outcome;
        client->complete(messages, &s.context, [&](const CompletionOutcome &o) { outcome = o; });
        client.reset();  // a caller may drop its client while the request runs
        // The log line shows that the first 429 has been handled. Advancing the clock before that
        // would not test the pause.
        QTRY_VERIFY(
            log.contains(QStringLiteral("[LLMClient] ⚠️ 遇到速率限制 (429)，等待 1 秒后重试...")));
        // After 999 ms there must still be one request; the real 50 ms give a retry sent too early
        // time to show up. One more millisecond makes 1000 and releases the second request.
        s.clock.advance(999);
        QTest::qWait(50);
        QCOMPARE(calls->load(), 1);
        s.clock.advance(1);
        QTRY_VERIFY(outcome.has_value());
        QCOMPARE(calls->load(), 2);
        if (secondStatus == 200) {
            QVERIFY(outcome->ok());
            QCOMPARE(outcome->result.content, QStringLiteral("标题"));
            return;
        }
        // The second 429 is final, and its status and raw body become part of the error text.
        QCOMPARE(outcome->error,
                 std::optional<QString>(QStringLiteral("LLM request failed: HTTP 429: {\"detail\":\"rate limited\"}")));
        QVERIFY(log.contains(QStringLiteral("[LLMClient] ❌ 请求失败: 429")));
        QVERIFY(log.contains(QStringLiteral("[LLMClient] ❌ 响应体: {\"detail\":\"rate limited\"}")));
        // Ten more seconds on the clock must not bring a third request.
        s.clock.advance(10'000);
        QTest::qWait(50);
        QCOMPARE(calls->load(), 2);
    }

    void otherFailuresEndThePlainRequestAtOnce()
    {
        Setup s;
        s.server.route("POST", "/v1/chat/completions",
                       [](const RecordedRequest &) { return FixtureResponse::text("upstream down", 503); });
        LLMClient client(s.transport, s.clock, s.backend, s.modelConfig, s.config());
        const auto outcome = s.complete(client);
        QCOMPARE(outcome->error, std::optional<QString>(QStringLiteral("LLM request failed: HTTP 503: upstream down")));
        // One recorded request shows that a 503, unlike a 429, is not retried.
        QCOMPARE(s.server.requestCount(), size_t(1));

        // Registering the path again replaces the 503 answer for the next request.
        s.server.route("POST", "/v1/chat/completions",
                       [](const RecordedRequest &) { return FixtureResponse::fail(FixtureResponse::Fault::Stall); });
        LogCapture log;
        std::optional<CompletionOutcome> stalled;
        client.complete(messages, &s.context, [&](const CompletionOutcome &o) { stalled = o; });
        // The count is 2 because the 503 request was the first. Waiting for it matters: if the
        // clock jumped while the client was still connecting, the 15-second connect limit would
        // end the request with another error.
        QTRY_COMPARE(s.server.requestCount(), size_t(2));
        QTest::qWait(50);
        s.clock.advance(180'000);
        QTRY_VERIFY(stalled.has_value());
        QCOMPARE(stalled->error, std::optional<QString>(QStringLiteral("LLM request failed: receive timeout")));
        QVERIFY(log.contains(QStringLiteral("[LLMClient] ❌ 请求失败: receive timeout")));
    }

    // Each tail is the exact end of the body after the messages, so a row fixes both which fields
    // are sent and their order.
    void streamedRequestBody_data()
    {
        QTest::addColumn<bool>("disableThinking");
        QTest::addColumn<std::optional<int>>("maxTokens");
        QTest::addColumn<std::optional<Json>>("tools");
        QTest::addColumn<QString>("tail");

        // Without a limit of its own the request falls back to the 512 of the config.
        QTest::newRow("plain") << false << std::optional<int>() << std::optional<Json>()
                               << QStringLiteral(R"("stream":true,"max_tokens":512,"temperature":0.3})");
        // An empty array must act like no list at all: neither "tools" nor "tool_choice" appears.
        // The 2048 given here wins over the configured 512.
        QTest::newRow("empty tool list sends no tools")
            << false << std::optional<int>(2048) << std::optional<Json>(Json::array())
            << QStringLiteral(R"("stream":true,"max_tokens":2048,"temperature":0.3})");
        QTest::newRow("thinking off and tools")
            << true << std::optional<int>(8000) << std::optional<Json>(tools)
            << QStringLiteral(R"("stream":true,"max_tokens":8000,"temperature":0.3,"thinking":{"type":"disabled"},)"
                              R"("tools":)") +
                   QString::fromUtf8(json::toBytes(tools)) + QStringLiteral(R"(,"tool_choice":"auto"})");
    }

    void streamedRequestBody()
    {
        QFETCH(bool, disableThinking);
        QFETCH(std::optional<int>, maxTokens);
        // This local variable hides the constant of the same name; in this test it is the row's
        // optional value.
        QFETCH(std::optional<Json>, tools);
        QFETCH(QString, tail);

        Setup s;
        answerStream(s.server, textStream("一段足够长的回答文字"));
        LLMClient client(s.transport, s.clock, s.backend, s.modelConfig, s.config());
        LogCapture log;
        Setup::Streamed streamed;
        s.stream(client, streamed, disableThinking, maxTokens, tools);
        QTRY_VERIFY(streamed.outcome.has_value());
        QVERIFY(streamed.outcome->ok());
        QCOMPARE(streamed.outcome->result.content, QStringLiteral("一段足够长的回答文字"));
        // The pieces are joined first, because where the client cuts the text is not part of this
        // check.
        QCOMPARE(streamed.pieces.join(QString()), QStringLiteral("一段足够长的回答文字"));

        const RecordedRequest request = s.server.requests().at(0);
        QCOMPARE(request.header("Authorization"), std::string("Bearer sk-test"));
        QCOMPARE(request.header("X-User-Token"), std::string("user-token"));
        QVERIFY(!request.hasHeader("X-Internal-Task"));
        const QString head = QStringLiteral(R"({"model":"test-model","messages":)") +
                             QString::fromUtf8(json::toBytes(messages)) + QLatin1Char(',');
        QCOMPARE(QString::fromStdString(request.body), head + tail);
        // The log check is compared with the flag, so the line with the note about thinking must
        // be there when thinking is off and missing when it is on.
        QCOMPARE(log.contains(QStringLiteral("[LLMClient] 📤 发送流式+工具请求到 ") + s.config().baseUrl +
                              QStringLiteral("（已关思考，全部额度留给正文）")),
                 disableThinking);
    }

    void userTokenGoesOnlyToTheApplicationServersHost()
    {
        Setup s;
        answerStream(s.server, textStream("好"));
        // Both names lead to the same server, but the hosts differ as text, so the user token must
        // stay behind while the model's own key is still sent.
        LLMClient elsewhere(s.transport, s.clock, s.backend, s.modelConfig, s.config(QStringLiteral("localhost")));
        Setup::Streamed first;
        s.stream(elsewhere, first);
        QTRY_VERIFY(first.outcome.has_value());
        QVERIFY(!s.server.requests().at(0).hasHeader("X-User-Token"));
        QCOMPARE(s.server.requests().at(0).header("Authorization"), std::string("Bearer sk-test"));

        // With no token set, even a request to the matching host must go out without the header;
        // it is the second one recorded, hence at(1).
        s.backend.setToken(std::nullopt);
        LLMClient sameHost(s.transport, s.clock, s.backend, s.modelConfig, s.config());
        const auto outcome = s.complete(sameHost);
        QVERIFY(outcome);
        QVERIFY(!s.server.requests().at(1).hasHeader("X-User-Token"));
    }

    // The rows together describe the rule: scheme and port must agree, and the model's host must
    // equal the server's host, ignoring letter case, or be a subdomain of it.
    void userTokenScope_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("sent");
        QTest::newRow("same host") << "https://api.orvessa.example/v1"
                                   << "https://api.orvessa.example" << true;
        QTest::newRow("host letter case") << "https://API.Orvessa.example/v1"
                                          << "https://api.orvessa.example" << true;
        QTest::newRow("subdomain") << "https://llm.orvessa.example/v1"
                                   << "https://orvessa.example" << true;
        QTest::newRow("other host") << "https://api.model-vendor.example/v1"
                                    << "https://orvessa.example" << false;
        // This host ends in the same letters as the server's, but no dot stands before them, so a
        // plain suffix comparison would give the wrong answer.
        QTest::newRow("look-alike suffix") << "https://evilorvessa.example/v1"
                                           << "https://orvessa.example" << false;
        QTest::newRow("server name inside another domain") << "https://orvessa.example.attacker.example/v1"
                                                           << "https://orvessa.example" << false;
        // The host is the same; the differing scheme alone must hold the token back.
        QTest::newRow("plain http to an encrypted server") << "http://api.orvessa.example/v1"
                                                           << "https://api.orvessa.example" << false;
        QTest::newRow("local server without encryption") << "http://127.0.0.1:8765/v1"
                                                         << "http://127.0.0.1:8765" << true;
        QTest::newRow("another port of the server's host") << "http://127.0.0.1:9000/v1"
                                                           << "http://127.0.0.1:8765" << false;
        QTest::newRow("subdomain on another port") << "https://llm.orvessa.example:8443/v1"
                                                   << "https://orvessa.example" << false;
        // 443 is the default port of https, so an address that writes it out equals one that
        // leaves it out.
        QTest::newRow("default port written out") << "https://api.orvessa.example:443/v1"
                                                  << "https://api.orvessa.example" << true;
        QTest::newRow("no model address") << ""
                                          << "https://orvessa.example" << false;
    }

    void userTokenScope()
    {
        QFETCH(QString, model);
        QFETCH(QString, server);
        QFETCH(bool, sent);
        QCOMPARE(sendsUserToken(QUrl(model), QUrl(server)), sent);
    }

    void streamFailures_data()
    {
        // Selects the server's answer in the test below and is also the index into its table of
        // expected text, so the numbers must stay in step.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("HTTP error before the stream") << 0 << QStringLiteral("LLM request failed: HTTP 503: busy");
        QTest::newRow("cut connection") << 1 << QStringLiteral("LLM request failed: Connection closed");
        QTest::newRow("error event in a 200 stream") << 2 << QStringLiteral("LLM request failed: model overloaded");
        QTest::newRow("web page with a success status")
            << 3 << QStringLiteral("LLM request failed: unexpected web page answer (HTTP 200)");
    }

    void streamFailures()
    {
        QFETCH(int, kind);
        QFETCH(QString, error);
        Setup s;
        s.server.route("POST", "/v1/chat/completions", [kind](const RecordedRequest &) {
            if (kind == 0)
                return FixtureResponse::text("busy", 503);
            if (kind == 3) {
                FixtureResponse page = FixtureResponse::text("<html><body>请先登录网络</body></html>");
                page.contentType = "text/html; charset=utf-8";
                return page;
            }
            // Kinds 1 and 2 both start with a text event. Kind 1 then closes the connection, while
            // kind 2 sends an error event after a short delay, under a status that is still 200.
            FixtureResponse response = FixtureResponse::sse({{ev::data(ev::content("已经说出的一段话，"))}});
            if (kind == 1)
                response.fault = FixtureResponse::Fault::Close;
            else
                response.chunks.push_back({ev::data({{"error", {{"message", "model overloaded"}}}}), 20});
            return response;
        });
        LLMClient client(s.transport, s.clock, s.backend, s.modelConfig, s.config());
        LogCapture log;
        Setup::Streamed streamed;
        s.stream(client, streamed);
        QTRY_VERIFY(streamed.outcome.has_value());
        QCOMPARE(streamed.outcome->error.value_or(QString()), error);
        // The log line leaves out the common prefix. The first ": " stands at index 18, so mid(20)
        // turns "LLM request failed: HTTP 503: busy" into "HTTP 503: busy".
        QVERIFY(log.contains(QStringLiteral("[LLMClient] ❌ 请求失败: ") + error.mid(error.indexOf(": ") + 2)));
        // Gives a piece delivered after the outcome time to arrive, so that it would spoil the
        // comparison below.
        QTest::qWait(50);
        // A cut connection, like an error event, hands out the held-back tail
        // of the text before it: it arrived before the failure.
        const QString shown[] = {QString(), QStringLiteral("已经说出的一段话，"), QStringLiteral("已经说出的一段话，"),
                                 QString()};
        QCOMPARE(streamed.pieces.join(QString()), shown[kind]);
    }

    void streamTimeLimits()
    {
        Setup s;
        // The finish event is delayed far beyond the test, which leaves the stream open and silent
        // after its first text.
        s.server.route("POST", "/v1/chat/completions", [](const RecordedRequest &) {
            return FixtureResponse::sse(
                {{ev::data(ev::content("先到的一段文字，后面"))}, {ev::data(ev::finish("stop")), 600'000}});
        });
        LLMClient client(s.transport, s.clock, s.backend, s.modelConfig, s.config());
        Setup::Streamed streamed;
        s.stream(client, streamed);
        // Of the ten characters received, the client shows three and holds back the last seven
        // while the stream is open. Seeing them also proves that data has arrived before the clock
        // moves.
        QTRY_COMPARE(streamed.pieces.join(QString()), QStringLiteral("先到的"));
        // 179 seconds of silence must not end the stream; the next 1'000 ms complete the 180
        // seconds and do.
        s.clock.advance(179'000);
        QTest::qWait(50);
        QVERIFY(!streamed.outcome);
        s.clock.advance(1'000);
        QTRY_VERIFY(streamed.outcome.has_value());
        QCOMPARE(streamed.outcome->error,
                 std::optional<QString>(QStringLiteral("LLM request failed: receive timeout")));

        s.server.route("POST", "/v1/chat/completions",
                       [](const RecordedRequest &) { return FixtureResponse::fail(FixtureResponse::Fault::Stall); });
        Setup::Streamed silent;
        HttpCall *call = s.stream(client, silent);
        // The request must have left the connecting phase first, or the jump of 180 seconds would
        // trip the 30-second connect limit instead of the receive limit.
        QTRY_VERIFY(call->phase() == HttpCall::Phase::Receiving);
        s.clock.advance(180'000);
        QTRY_VERIFY(silent.outcome.has_value());
        QCOMPARE(silent.outcome->error, std::optional<QString>(QStringLiteral("LLM request failed: receive timeout")));
    }

    // The rows stand one millisecond apart on either side of each limit: 14'999 ms leaves a plain
    // request running and 15'000 ms ends it; for streamed requests the pair is 29'999 and 30'000.
    void connectLimits_data()
    {
        QTest::addColumn<bool>("streamed");
        QTest::addColumn<int>("elapsedMs");
        QTest::addColumn<QString>("error");
        QTest::newRow("plain within 15 s") << false << 14'999 << QString();
        QTest::newRow("plain after 15 s") << false << 15'000 << QStringLiteral("LLM request failed: connection timeout");
        QTest::newRow("streamed within 30 s") << true << 29'999 << QString();
        QTest::newRow("streamed after 30 s") << true << 30'000
                                             << QStringLiteral("LLM request failed: connection timeout");
    }

    void connectLimits()
    {
        QFETCH(bool, streamed);
        QFETCH(int, elapsedMs);
        QFETCH(QString, error);
        Setup s;
        BlackHole hole;
        LLMConfig config = s.config();
        config.baseUrl = QStringLiteral("http://127.0.0.1:%1/v1").arg(hole.port);
        LLMClient client(s.transport, s.clock, s.backend, s.modelConfig, config);
        Setup::Streamed result;
        if (streamed)
            s.stream(client, result);
        else
            client.complete(messages, &s.context, [&](const CompletionOutcome &o) { result.outcome = o; });
        QTest::qWait(50);  // the socket starts connecting and never gets an answer
        s.clock.advance(elapsedMs);
        // No expected error means that the request must still be open; the short real wait gives a
        // timeout fired too early the chance to appear.
        if (error.isEmpty()) {
            QTest::qWait(20);
            QVERIFY(!result.outcome.has_value());
            return;
        }
        QTRY_VERIFY(result.outcome.has_value());
        QCOMPARE(result.outcome->error.value_or(QString()), error);
    }

    void withoutItsOwnConfigTheClientUsesTheLoadedValuesOfTheMoment()
    {
        Setup s;
        addCannedRoutes(s.server);
        // Without a config argument the client reads the model configuration service, so the same
        // object gives different values before and after loading.
        LLMClient client(s.transport, s.clock, s.backend, s.modelConfig);
        QCOMPARE(client.currentConfig().baseUrl, QString());
        // With nothing loaded the limit falls back to 32768, and a limit passed by the caller wins
        // over it.
        QCOMPARE(client.effectiveMaxTokens(std::nullopt), 32768);
        QCOMPARE(client.effectiveMaxTokens(100), 100);

        bool loaded = false;
        s.modelConfig.loadModelConfig(&s.context, [&] { loaded = true; });
        QTRY_VERIFY(loaded);
        Setup::Streamed streamed;
        s.stream(client, streamed, false, std::nullopt, tools);
        QTRY_VERIFY(streamed.outcome.has_value());
        QVERIFY(streamed.outcome->ok());
        QVERIFY(streamed.outcome->result.content.startsWith(QStringLiteral("## 示例回答")));
        QCOMPARE(streamed.outcome->result.usage->totalTokens, 180);
        // Loading the configuration also sends a request to this server, so the completion has to
        // be picked out by its path.
        const RecordedRequest request = s.server.requestsTo("/v1/chat/completions").at(0);
        QCOMPARE(request.header("Authorization"), std::string("Bearer fixture-model-key"));
        QVERIFY(request.json().at("model") == "fixture-chat");
        QVERIFY(request.json().at("max_tokens") == 32768);
        QVERIFY(request.json().at("temperature") == 0.2);
        // A field that is not configured must be left out of the body altogether.
        QVERIFY(!request.json().contains("top_p"));

        // The same client and path now serve a plain request, and the canned route answers it with
        // a title instead of the streamed text.
        const auto title = s.complete(client);
        QVERIFY(title && title->ok());
        QCOMPARE(title->result.content, QStringLiteral("示例会话"));
    }
};

// Creates a QCoreApplication without any GUI, which supplies the event loop that the network calls
// and waits rely on.
QTEST_GUILESS_MAIN(TestLLMClient)
#include "tst_llm_client.moc"
