// Canned model endpoint: the configuration values that name it and a
// chat-completions route. A question naming a chart system (八字, 奇门, 六爻,
// 六壬) is first answered with one streamed call of its chart tool; once the
// tool result is back, and for every other question, the answer is a short
// markdown text.
#include "canned_routes.h"

#include "fixture_server.h"
#include "model_events.h"

#include <iterator>
#include <string>
#include <vector>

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

const char *const cannedQimenAnswer[] = {
    "## 奇门示例解读\n\n",
    "工具已排出阳遁一局，值符**天蓬**、值使**休门**，",
    "以下为本地测试服务器的固定解读。\n\n",
    "- 本回答仅用于试用应用\n",
};

const char *const cannedLiuyaoAnswer[] = {
    "## 六爻示例解读\n\n",
    "工具已排出**天火同人**之**火天大有**，",
    "以下为本地测试服务器的固定解读。\n\n",
    "- 本回答仅用于试用应用\n",
};

const char *const cannedLiurenAnswer[] = {
    "## 六壬示例解读\n\n",
    "工具已排出四课三传，课体**返吟**，",
    "以下为本地测试服务器的固定解读。\n\n",
    "- 本回答仅用于试用应用\n",
};

// A chart system the canned model recognises in a question, and the one call
// of its chart tool that it streams first.
struct ChartCall
{
    const char *keyword;
    const char *tool;
    const char *callId;
    std::string arguments;
    std::vector<const char *> answer;
};

const std::vector<ChartCall> &chartCalls()
{
    static const std::vector<ChartCall> calls = {
        {"八字", "calculate_bazi", "call_fixture_bazi",
         R"({"birth_date":"1990-05-01","birth_time":"12:00","gender":"男","location_name":"北京"})",
         {std::begin(cannedChartAnswer), std::end(cannedChartAnswer)}},
        {"奇门", "calculate_qimen", "call_fixture_qimen",
         R"({"date":"2026-03-05","time":"10:30","question":"近期事业发展"})",
         {std::begin(cannedQimenAnswer), std::end(cannedQimenAnswer)}},
        {"六爻", "calculate_liuyao", "call_fixture_liuyao",
         R"({"date":"2026-03-05","time":"10:30","zhugua_name":"天火同人","dongyao":[2,5],"question":"合作能否顺利"})",
         {std::begin(cannedLiuyaoAnswer), std::end(cannedLiuyaoAnswer)}},
        {"六壬", "calculate_liuren", "call_fixture_liuren",
         R"({"date":"2026-03-05","time":"10:30","question":"合作能否顺利"})",
         {std::begin(cannedLiurenAnswer), std::end(cannedLiurenAnswer)}},
    };
    return calls;
}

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

FixtureResponse streamedText(const std::vector<const char *> &pieces)
{
    std::vector<FixtureChunk> chunks;
    for (const char *piece : pieces)
        chunks.push_back({ev::data(ev::content(piece)), 80});
    chunks.push_back({ev::data(ev::finish("stop")), 20});
    chunks.push_back({ev::data(ev::usage(120, 60, 0)), 0});
    chunks.push_back({"data: [DONE]\n\n", 0});
    return FixtureResponse::sse(std::move(chunks));
}

// The tool call with its arguments streamed in two halves.
FixtureResponse streamedChartCall(const ChartCall &call)
{
    const std::string half1 = call.arguments.substr(0, 40);
    const std::string half2 = call.arguments.substr(40);
    return FixtureResponse::sse({
        {ev::data(ev::toolCall(0, call.callId, call.tool, half1)), 60},
        {ev::data(ev::toolCall(0, std::nullopt, std::nullopt, half2)), 40},
        {ev::data(ev::finish("tool_calls")), 20},
        {ev::data(ev::usage(300, 40, 0)), 0},
        {"data: [DONE]\n\n", 0},
    });
}

// The chart system a question names, if any; of several, the one named last,
// as the engine puts context (earlier charts among it) before the question.
const ChartCall *chartCallFor(const std::string &question)
{
    const ChartCall *named = nullptr;
    std::size_t last = 0;
    for (const ChartCall &call : chartCalls()) {
        const std::size_t at = question.rfind(call.keyword);
        if (at != std::string::npos && (!named || at > last)) {
            named = &call;
            last = at;
        }
    }
    return named;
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
        const ChartCall *call = chartCallFor(question);
        if (!call)
            return streamedText({std::begin(cannedAnswer), std::end(cannedAnswer)});
        if (!toolAnswered && body.contains("tools"))
            return streamedChartCall(*call);
        return streamedText(call->answer);
    });
}
