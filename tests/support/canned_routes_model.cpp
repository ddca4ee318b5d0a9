// Canned model endpoint: the configuration values that name it and a
// chat-completions route. A question naming a chart system (八字, 七政,
// 印度占星 or Jyotish, 铁板, 奇门, 六爻, 六壬) is first answered with one
// streamed call of that system's tool; once the tool result is back the
// answer is a short reading, and every other question gets a short markdown
// text. A question that mentions 断线 gets the start of that text, cut inside
// its bold, and then the connection drops.
#include "canned_routes.h"

#include "fixture_server.h"
#include "model_events.h"

#include <span>
#include <string>
#include <vector>

namespace ev = model_events;

namespace {

using Pieces = std::span<const char *const>;

const char *const cannedAnswer[] = {
    "## 示例回答\n\n",
    "这是本地测试服务器的**固定回复**，",
    "用于在没有真实模型的机器上试用应用。\n\n",
    "- 问题已收到\n",
    "- 模型未真正调用\n",
};

const char *const cannedBaziAnswer[] = {
    "## 八字示例解读\n\n",
    "工具已排出四柱：**庚午 辛巳 丙寅**，",
    "以下为本地测试服务器的固定解读。\n\n",
    "- 日主丙火生于巳月，得令\n",
    "- 本回答仅用于试用应用\n",
};

const char *const cannedQizhengAnswer[] = {
    "## 七政四余示例解读\n\n",
    "工具已排出星盘：命度在**角宿**，",
    "以下为本地测试服务器的固定解读。\n\n",
    "- 土星逆行守男女宫\n",
    "- 本回答仅用于试用应用\n",
};

const char *const cannedJyotishAnswer[] = {
    "## Jyotish 示例解读\n\n",
    "工具已排出本命盘与分盘：上升**狮子**，",
    "月亮在 Rohini 宿。\n\n",
    "- 当前大运：火星\n",
    "- 本回答仅用于试用应用\n",
};

const char *const cannedTiebanAnswer[] = {
    "## 铁板神数示例解读\n\n",
    "铁板神数的**候选条文池**须逐条与本人核对，",
    "以下为本地测试服务器的固定解读。\n\n",
    "- 候选条文并列多条，至多一条应验\n",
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

// One chart system's canned turn: the words that trigger it, the tool call
// and the reading that follows the tool result.
struct CannedChartTurn {
    std::vector<std::string> triggers;
    const char *callId;
    const char *tool;
    std::string arguments;
    Pieces answer;
};

const std::vector<CannedChartTurn> &cannedChartTurns()
{
    static const std::vector<CannedChartTurn> turns = {
        {{"八字"}, "call_fixture_bazi", "calculate_bazi",
         R"({"birth_date":"1990-05-01","birth_time":"12:00","gender":"男","location_name":"北京"})", cannedBaziAnswer},
        {{"七政"}, "call_fixture_qizheng", "calculate_qizheng",
         R"({"birth_date":"1990-05-12","birth_time":"08:30","longitude":116.4,"latitude":39.9,"mansion_mode":0})",
         cannedQizhengAnswer},
        {{"印度占星", "Jyotish", "jyotish"}, "call_fixture_jyotish", "calculate_jyotish",
         R"({"birth_date":"1990-05-01","birth_time":"12:00","longitude":116.4,"latitude":39.9,"gender":"男","place":"北京"})",
         cannedJyotishAnswer},
        {{"铁板"}, "call_fixture_tieban", "calculate_tieban", R"({"date":"1990-05-01","time":"12:00","gender":"男"})",
         cannedTiebanAnswer},
        {{"奇门"}, "call_fixture_qimen", "calculate_qimen",
         R"({"date":"2026-03-05","time":"10:30","question":"近期事业发展"})", cannedQimenAnswer},
        {{"六爻"}, "call_fixture_liuyao", "calculate_liuyao",
         R"({"date":"2026-03-05","time":"10:30","zhugua_name":"天火同人","dongyao":[2,5],"question":"合作能否顺利"})",
         cannedLiuyaoAnswer},
        {{"六壬"}, "call_fixture_liuren", "calculate_liuren",
         R"({"date":"2026-03-05","time":"10:30","question":"合作能否顺利"})", cannedLiurenAnswer},
    };
    return turns;
}

// The chart system a question names, if any; of several, the one named last,
// as the engine puts context (earlier charts among it) before the question.
const CannedChartTurn *chartTurnFor(const std::string &question)
{
    const CannedChartTurn *named = nullptr;
    std::size_t last = 0;
    for (const CannedChartTurn &turn : cannedChartTurns()) {
        for (const std::string &word : turn.triggers) {
            const std::size_t at = question.rfind(word);
            if (at != std::string::npos && (named == nullptr || at > last)) {
                named = &turn;
                last = at;
            }
        }
    }
    return named;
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

std::vector<FixtureChunk> contentChunks(Pieces pieces)
{
    std::vector<FixtureChunk> chunks;
    for (const char *piece : pieces)
        chunks.push_back({ev::data(ev::content(piece)), 80});
    return chunks;
}

FixtureResponse streamedText(Pieces pieces)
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

// One streamed call of `tool`, its arguments split across two chunks.
FixtureResponse streamedToolCall(const char *id, const char *tool, const std::string &arguments)
{
    const std::string half1 = arguments.substr(0, 40);
    const std::string half2 = arguments.substr(40);
    return FixtureResponse::sse({
        {ev::data(ev::toolCall(0, id, tool, half1)), 60},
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
        const CannedChartTurn *turn = chartTurnFor(question);
        if (turn == nullptr)
            return streamedText(cannedAnswer);
        if (!toolAnswered && body.contains("tools"))
            return streamedToolCall(turn->callId, turn->tool, turn->arguments);
        return streamedText(turn->answer);
    });
}
