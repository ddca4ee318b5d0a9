/*
 * Runs a ModelConfigService against a scripted local HTTP server to pin down which settings it
 * requests, in what order, and what it keeps when an answer is missing or the user changes. The
 * server tests each build their own BackendFixture, script the answers, set a token, and only then
 * create the service and start a load. Results are read back through the service's values, the
 * server's recorded requests and the captured log. One last test needs no server and checks the
 * text forms of LLMConfig and LLMMessage.
 */
#include "assistant/llm_config.h"
#include "assistant/model_config_service.h"
#include "backend_fixture.h"
#include "log_capture.h"

#include <QTest>

namespace {

// Compared as a whole with the recorded requests, so a missing, extra, repeated or reordered
// request fails. The main three come before the light three.
const std::vector<std::string> keyOrder = {"llm_api_key",       "llm_base_url",       "llm_model",
                                           "llm_light_api_key", "llm_light_base_url", "llm_light_model"};

// The value is a Json, so a test can send a text, an empty text or null. Tests call this again for
// a key already answered and count on the newer answer being served by the next load.
void answer(FixtureServer &server, const std::string &key, const Json &value)
{
    server.routeJson("GET", "/api/v1/config/" + key, {{"key", key}, {"value", value}});
}

// Gives no answers for the light keys, so a test that uses only this also takes the load through
// three keys without a scripted value.
void answerMain(FixtureServer &server, const std::string &model = "main-model")
{
    answer(server, "llm_api_key", "sk-main-secret");
    answer(server, "llm_base_url", "https://model.example/v1");
    answer(server, "llm_model", model);
}

// The service's callback carries no argument, so the wrapper supplies true, and a wait that yields
// nothing becomes false. True means only that the load ended: it is also the result when the API
// key is missing.
bool load(ModelConfigService &service, QObject &context)
{
    return awaitResult<bool>([&](auto done) { service.loadModelConfig(&context, [done] { done(true); }); })
        .value_or(false);
}

std::vector<std::string> requestedKeys(const FixtureServer &server)
{
    std::vector<std::string> keys;
    for (const RecordedRequest &request : server.requests())
        keys.push_back(request.segmentAfter("/api/v1/config/"));
    return keys;
}

}  // namespace

class TestModelConfig : public QObject
{
    Q_OBJECT

private slots:
    // The fallback works field by field: the light key and base URL come from the main values,
    // while the light model keeps its own.
    void loadsTheSixValuesInOrderAndLightFallsBackToMain()
    {
        BackendFixture f;
        answerMain(f.server);
        // Empty text and null both have to count as "not set" for the fallback to apply.
        answer(f.server, "llm_light_api_key", "");
        answer(f.server, "llm_light_base_url", nullptr);
        answer(f.server, "llm_light_model", "light-model");
        f.backend.setToken(QStringLiteral("user-token"));
        ModelConfigService service(f.backend);

        // Set up before the load, because the lines checked below are logged during it.
        LogCapture log;
        QVERIFY(load(service, f.context));
        QCOMPARE(requestedKeys(f.server), keyOrder);
        QCOMPARE(f.server.requests().front().header("Authorization"), std::string("Bearer user-token"));
        QVERIFY(service.isModelConfigComplete());
        QVERIFY(service.isLightModelConfigComplete());
        QCOMPARE(service.lightValues().apiKey, std::optional<QString>("sk-main-secret"));
        QCOMPARE(service.lightValues().baseUrl, std::optional<QString>("https://model.example/v1"));
        QCOMPARE(service.lightValues().model, std::optional<QString>("light-model"));
        QVERIFY(log.contains(
            QStringLiteral("✅ LLM 配置已从服务器加载: model=main-model, baseUrl=https://model.example/v1")));
        // The success line names the model and base URL, but the key must not reach the log in any
        // line.
        QVERIFY(!log.contains(QStringLiteral("sk-main-secret")));

        // Only key, URL and model come from the server. The token limit, temperature, unset topP
        // and streaming flag checked here are what mainConfig() fills in by itself.
        const LLMConfig config = service.mainConfig();
        QCOMPARE(config.apiKey, QStringLiteral("sk-main-secret"));
        QCOMPARE(config.maxTokens, 32768);
        QCOMPARE(config.temperature, 0.2);
        QVERIFY(!config.topP);
        QVERIFY(config.stream);
    }

    // Covers three ways a value can go missing on a reload: empty text, an HTTP error and null.
    // Main values survive them.
    void aLaterLoadKeepsMainValuesTheServerNoLongerGives()
    {
        BackendFixture f;
        answerMain(f.server);
        answer(f.server, "llm_light_model", "light-model");
        f.backend.setToken(QStringLiteral("t"));
        ModelConfigService service(f.backend);
        QVERIFY(load(service, f.context));

        answer(f.server, "llm_model", "");
        f.server.routeJson("GET", "/api/v1/config/llm_api_key", {{"detail", "boom"}}, 500);
        // Light values follow another rule: the old "light-model" is not kept, and the field falls
        // back to the main model instead.
        answer(f.server, "llm_light_model", nullptr);
        LogCapture log;
        // One failed key does not abort the load. The callback still runs, and the log names the
        // key and its status.
        QVERIFY(load(service, f.context));
        QVERIFY(log.contains(QStringLiteral("获取配置失败 (llm_api_key): HTTP 500")));
        QCOMPARE(service.mainValues().model, std::optional<QString>("main-model"));
        QCOMPARE(service.mainValues().apiKey, std::optional<QString>("sk-main-secret"));
        QCOMPARE(service.lightValues().model, std::optional<QString>("main-model"));
    }

    // No API key is answered. The light settings borrow from the main ones, so the same gap leaves
    // both incomplete.
    void incompleteConfigurationIsReported()
    {
        BackendFixture f;
        answer(f.server, "llm_base_url", "https://model.example/v1");
        answer(f.server, "llm_model", "main-model");
        f.backend.setToken(QStringLiteral("t"));
        ModelConfigService service(f.backend);
        LogCapture log;
        QVERIFY(load(service, f.context));
        QVERIFY(!service.isModelConfigComplete());
        QVERIFY(!service.isLightModelConfigComplete());
        QVERIFY(log.contains(QStringLiteral("⚠️ LLM 配置不完整，请检查服务器配置")));
    }

    void aCallDuringARunningLoadStartsNothing()
    {
        BackendFixture f;
        answerMain(f.server);
        f.backend.setToken(QStringLiteral("t"));
        ModelConfigService service(f.backend);
        int finished = 0;
        service.loadModelConfig(&f.context, [&] { ++finished; });
        // The second callback must run before loadModelConfig() returns, as nothing turns the
        // event loop in between. It therefore does not mean that values have arrived.
        bool secondReturned = false;
        service.loadModelConfig(&f.context, [&] { secondReturned = true; });
        QVERIFY(secondReturned);
        QCOMPARE(finished, 0);
        QTRY_COMPARE(finished, 1);
        // The count is cumulative: six for the first load, none for the refused call, and twelve
        // after the next load, which shows that the guard is released when a load ends.
        QCOMPARE(f.server.requestCount(), size_t(6));

        QVERIFY(load(service, f.context));
        QCOMPARE(f.server.requestCount(), size_t(12));
    }

    void signingOutClearsTheValues()
    {
        BackendFixture f;
        answerMain(f.server);
        f.backend.setToken(QStringLiteral("first"));
        ModelConfigService service(f.backend);
        QVERIFY(load(service, f.context));
        QVERIFY(service.isModelConfigComplete());

        // The checks follow without an event loop turn, so the values must be cleared inside
        // setToken() itself.
        f.backend.setToken(std::nullopt);
        QVERIFY(!service.isModelConfigComplete());
        QVERIFY(!service.isLightModelConfigComplete());
        QVERIFY(!service.mainValues().apiKey);
        QVERIFY(service.mainConfig().apiKey.isEmpty());

        // The next session does not inherit the previous one's values.
        f.backend.setToken(QStringLiteral("second"));
        QVERIFY(!service.isModelConfigComplete());
        // An empty model would leave an old "main-model" in place under the rule for reloads, so
        // this load exposes anything left over from the first session.
        answer(f.server, "llm_model", "");
        QVERIFY(load(service, f.context));
        QVERIFY(!service.mainValues().model);
        QVERIFY(!service.isModelConfigComplete());
    }

    // Even a dropped load has to call back, or its caller would wait forever.
    void signingOutDuringALoadDropsIt()
    {
        BackendFixture f;
        answerMain(f.server);
        f.backend.setToken(QStringLiteral("t"));
        ModelConfigService service(f.backend);
        LogCapture log;
        bool done = false;
        service.loadModelConfig(&f.context, [&] { done = true; });
        f.backend.setToken(std::nullopt);
        QTRY_VERIFY(done);
        QVERIFY(log.contains(QStringLiteral("⚠️ 从服务器加载 LLM 配置失败: ")));
        // The keys are requested one after another: only the first was sent before the sign-out,
        // and the other five must not follow.
        QCOMPARE(f.server.requestCount(), size_t(1));

        f.backend.setToken(QStringLiteral("t"));
        QVERIFY(!service.isModelConfigComplete());
        QVERIFY(load(service, f.context));
        QVERIFY(service.isModelConfigComplete());
    }

    // A second account signs in while the first one's load runs: its own
    // load follows, so it does not stay without model settings.
    void aSignInDuringAnotherSessionsLoadGetsItsOwnLoad()
    {
        BackendFixture f;
        answerMain(f.server);
        f.backend.setToken(QStringLiteral("first"));
        ModelConfigService service(f.backend);
        bool firstDone = false;
        service.loadModelConfig(&f.context, [&] { firstDone = true; });
        f.backend.setToken(QStringLiteral("second"));
        bool secondDone = false;
        // Unlike a repeated call within one session, this one must lead to a load under the new
        // token, although the first is still running.
        service.loadModelConfig(&f.context, [&] { secondDone = true; });
        QTRY_VERIFY(secondDone);
        QVERIFY(firstDone);
        QVERIFY(service.isModelConfigComplete());
        QCOMPARE(f.server.requests().back().header("Authorization"), std::string("Bearer second"));
    }

    // The key is masked in all three outputs: toString(), JSON and QDebug.
    void textFormsMaskTheAccessKey()
    {
        LLMConfig config;
        config.apiKey = QStringLiteral("sk-very-secret");
        config.baseUrl = QStringLiteral("https://model.example/v1");
        config.model = QStringLiteral("m");
        config.maxTokens = 512;
        config.temperature = 0.3;
        config.stream = false;
        QCOMPARE(config.toString(),
                 QStringLiteral("LLMConfig(apiKey: ****, baseUrl: https://model.example/v1, model: m, "
                                "maxTokens: 512, temperature: 0.3, topP: null, stream: false)"));
        // Compared as bytes, so member order counts too, and an unset topP is written as null, not
        // left out.
        QCOMPARE(json::toBytes(config.toJson()),
                 QByteArray(R"({"api_key":"****","base_url":"https://model.example/v1","model":"m",)"
                            R"("max_tokens":512,"temperature":0.3,"top_p":null,"stream":false})"));
        QString debugText;
        // The temporary QDebug writes into the string and is finished at the end of the statement,
        // so debugText is complete on the next line.
        QDebug(&debugText) << config;
        QVERIFY(!debugText.contains(QStringLiteral("secret")));
        QVERIFY(debugText.contains(QStringLiteral("apiKey: ****")));

        const LLMMessage message{QStringLiteral("user"), QStringLiteral("你好")};
        QCOMPARE(message.toString(), QStringLiteral("LLMMessage(role: user, content: 你好)"));
        QCOMPARE(json::toBytes(message.toJson()), QByteArray(R"({"role":"user","content":"你好"})"));
    }
};

QTEST_GUILESS_MAIN(TestModelConfig)
#include "tst_model_config.moc"
