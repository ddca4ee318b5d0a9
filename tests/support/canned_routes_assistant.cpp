// Canned answers of the assistant engine's server paths: the analysis rules,
// the base system prompt and the moderation word list and verdict.
#include "canned_routes.h"

#include "fixture_server.h"

namespace {

// The word route hands out all three entries, but the check route skips those whose "s" is "out".
// The list has static storage, so the handler can use it without capturing it.
const Json cannedWords = Json::array({
    {{"w", "违禁示例"}, {"s", "both"}},
    {{"w", "输入示例词"}, {"s", "in"}},
    {{"w", "输出示例词"}, {"s", "out"}},
});

}  // namespace

void addAssistantRoutes(FixtureServer &server)
{
    server.routeJson("GET", "/api/v1/analysis_rules",
                     {{"rules",
                       {{"output_format", "先给结论，再分条说明依据。"},
                        {"wuxing", "五行旺衰以月令为先。"},
                        {"bazi", "八字解读先看日主强弱，再论格局与用神。"}}}});

    server.routeJson("GET", "/api/v1/config/system_prompt_zh",
                     {{"key", "system_prompt_zh"},
                      {"value", "你是 Orvessa 的术数研习助手（本地测试服务器提供的提示词）。所有排盘必须调用工具。"}});

    server.routeJson("GET", "/api/v1/moderation/words", {{"words", cannedWords}});

    server.route("POST", "/api/v1/moderation/check", [](const RecordedRequest &request) {
        const Json body = request.json();
        // Without a usable text the string is empty, contains none of the words, and the answer is
        // no hit.
        const std::string text = json::stringAt(body, "text").value_or(QString()).toStdString();
        Json words = Json::array();
        for (const Json &entry : cannedWords) {
            const std::string word = entry.at("w");
            // A plain substring search, so a word is found inside longer text as well.
            // "违禁示例，输出示例词" reports only "违禁示例", because the second word is for output.
            if (entry.at("s") != "out" && text.find(word) != std::string::npos)
                words.push_back(word);
        }
        return FixtureResponse::json({{"hit", !words.empty()}, {"words", words}});
    });
}
