// Canned model endpoint: the configuration values that name it and a
// chat-completions route. A question about 八字 is first answered with one
// streamed call of calculate_bazi; once the tool result is back, and for
// every other question, the answer is a short markdown text. A question
// that mentions 断线 gets the start of that text, cut inside its bold, and
// then the connection drops.
#include "canned_routes.h"

#include "fixture_server.h"
#include "model_events.h"

namespace ev = model_events;

namespace {

const char *const cannedAnswer[] = {
    "## 示例回答\n\n",
    "这是本地测试服务器的**固定回复**，",
    "用于在没有真实模型的机器上试用应用。\n\n",
    "- 问题已收到\n",
    "- 模型未真正调用\n",
};

const char *const cannedChartAnswer[] = {
    "## 八字示例解读\n\n",
    "工具已排出四柱：**庚午 辛巳 丙寅**，",
    "以下为本地测试服务器的固定解读。\n\n",
    "- 日主丙火生于巳月，得令\n",
    "- 本回答仅用于试用应用\n",
};

const std::string cannedBaziArguments =
    R"({"birth_date":"1990-05-01","birth_time":"12:00","gender":"男","location_name":"北京"})";

// The text of the newest user message, and whether a tool result follows it.
std::pair<std::string, bool> lastQuestion(const Json &messages)
{
    if (!messages.is_array())
        return {std::string(), false};
    bool toolAnswered = false;
    for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
        const std::string role = it->value("role", "");
        if (role == "tool")
            toolAnswered = true;
        if (role == "user")
            return {it->value("content", ""), toolAnswered};
    }
    return {std::string(), toolAnswered};
}

template <size_t N>
std::vector<FixtureChunk> contentChunks(const char *const (&pieces)[N])
{
    std::vector<FixtureChunk> chunks;
    for (const char *piece : pieces)
        chunks.push_back({ev::data(ev::content(piece)), 80});
    return chunks;
}

template <size_t N>
FixtureResponse streamedText(const char *const (&pieces)[N])
{
    std::vector<FixtureChunk> chunks = contentChunks(pieces);
    chunks.push_back({ev::data(ev::finish("stop")), 20});
    chunks.push_back({ev::data(ev::usage(120, 60, 0)), 0});
    chunks.push_back({"data: [DONE]\n\n", 0});
    return FixtureResponse::sse(std::move(chunks));
}

const char *const cutAnswer[] = {
    "## 示例回答\n\n",
    "这是本地测试服务器的**",
};

// The pieces streamed, then the connection dropped without an end.
FixtureResponse cutStream()
{
    FixtureResponse response = FixtureResponse::sse(contentChunks(cutAnswer));
    response.fault = FixtureResponse::Fault::Close;
    return response;
}

FixtureResponse streamedBaziCall()
{
    const std::string half1 = cannedBaziArguments.substr(0, 40);
    const std::string half2 = cannedBaziArguments.substr(40);
    return FixtureResponse::sse({
        {ev::data(ev::toolCall(0, "call_fixture_bazi", "calculate_bazi", half1)), 60},
        {ev::data(ev::toolCall(0, std::nullopt, std::nullopt, half2)), 40},
        {ev::data(ev::finish("tool_calls")), 20},
        {ev::data(ev::usage(300, 40, 0)), 0},
        {"data: [DONE]\n\n", 0},
    });
}

}  // namespace

void addModelRoutes(FixtureServer &server)
{
    server.route("GET", "/api/v1/config/(llm_[a-z_]+)", [&server](const RecordedRequest &request) {
        const std::string key = request.segmentAfter("/api/v1/config/");
        const Json values = {
            {"llm_api_key", "fixture-model-key"},
            {"llm_base_url", server.baseUrl().toStdString() + "/v1"},
            {"llm_model", "fixture-chat"},
            {"llm_light_api_key", "fixture-model-key"},
            {"llm_light_base_url", server.baseUrl().toStdString() + "/v1"},
            {"llm_light_model", "fixture-chat-light"},
        };
        if (!values.contains(key))
            return FixtureResponse::json({{"detail", "配置不存在"}}, 404);
        return FixtureResponse::json({{"key", key}, {"value", values.at(key)}});
    });

    server.route("POST", "/v1/chat/completions", [](const RecordedRequest &request) {
        const Json body = request.json();
        if (!body.is_object() || body.value("stream", Json()) != true) {
            return FixtureResponse::json(
                ev::completion({{"role", "assistant"}, {"content", "示例会话"}}, ev::usage(40, 4, 0).at("usage")));
        }
        const auto [question, toolAnswered] = lastQuestion(body.value("messages", Json()));
        if (question.find("断线") != std::string::npos)
            return cutStream();
        if (question.find("八字") == std::string::npos)
            return streamedText(cannedAnswer);
        if (!toolAnswered && body.contains("tools"))
            return streamedBaziCall();
        return streamedText(cannedChartAnswer);
    });
}
