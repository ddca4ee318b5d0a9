// Canned model endpoint: the configuration values that name it and a
// chat-completions route that answers every question with a short text.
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
        std::vector<FixtureChunk> chunks;
        for (const char *piece : cannedAnswer)
            chunks.push_back({ev::data(ev::content(piece)), 80});
        chunks.push_back({ev::data(ev::finish("stop")), 20});
        chunks.push_back({ev::data(ev::usage(120, 60, 0)), 0});
        chunks.push_back({"data: [DONE]\n\n", 0});
        return FixtureResponse::sse(std::move(chunks));
    });
}
