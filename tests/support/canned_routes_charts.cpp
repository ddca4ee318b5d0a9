/*
 * Answers the chart endpoints of a fixture server with JSON that is mostly fixed text. Each POST
 * handler turns the request into a map with bodyOf and picks fields out with textAt; the two GET
 * handlers read the query instead. Fields of the request are echoed into the answer, and the
 * sample charts that bear a date are restamped with the one asked, so a test can see what it sent
 * come back. The handlers capture nothing and keep no state, so the same request gets the same
 * answer in whatever order requests arrive. Nothing is calculated from the birth data.
 */
#include "canned_routes.h"

#include "fixture_server.h"
#include "sample_charts.h"

namespace {

// The request body, or {} when it is not a JSON map.
Json bodyOf(const RecordedRequest &request)
{
    // The handlers call value() on the result, which throws on anything but an object, so an
    // array, a string or null has to become {} here. Missing fields then simply fall back to their
    // defaults.
    const Json body = request.json();
    return body.is_object() ? body : Json::object();
}

// The fallback covers a missing key and a value that is not a string. An empty string that is
// present is returned as it is: {"time": ""} gives "" even when the fallback is "12:00".
std::string textAt(const Json &body, const char *key, const std::string &fallback = {})
{
    // is_string() has to come before get<std::string>(), which throws on a number or null.
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// A sample chart whose solar date is the one asked, when one is asked.
Json datedChart(const char *name, const Json &body)
{
    // The edits below touch this local value, which belongs to one answer.
    Json chart = sampleChart(name);
    // A time without a date is ignored and the sample keeps its own moment. A date without a time
    // gets noon: "2026-03-05" becomes "2026-03-05 12:00".
    if (const std::string date = textAt(body, "date"); !date.empty())
        chart["header"]["公历"] = date + " " + textAt(body, "time", "12:00");
    return chart;
}

// The year, month and day pillars stay the same for every birth moment. Only the date and time are
// taken from the body.
Json baziAnswer(const Json &body)
{
    // The same default as in datedChart, so chart_data and bazi_chart name the same hour when the
    // request gives a date but no time.
    const std::string time = textAt(body, "time", "12:00");
    // The hour pillar carries the time asked instead of a real pillar: "08:30" gives "时柱@08:30",
    // which shows up again at the end of paipan_result.
    const Json pillars = {{"year", "庚午"}, {"month", "辛巳"}, {"day", "丙寅"}, {"time", "时柱@" + time}};
    // Brace depth decides the JSON type: a list made up only of pairs that start with a string
    // becomes an object, and one more pair of braces around it makes an array. 大运分析 is thus an
    // array of one object, whose 流年分析 is an array of two.
    const Json analysis = {
        {"大运分析",
         {{{"大运", "壬午"},
           {"流年分析",
            {{{"年份", 2024}, {"流年", "甲辰"}, {"天干十神", "偏印"}},
             {{"年份", 2025}, {"流年", "乙巳"}, {"天干十神", "正印"}, {"征兆", "贵人相助"},
              {"角色前提", "基于引擎初步用神判定，若重新判定用神需重新评估。"}}}}}}},
    };
    // Without a date, "solar" is just " 12:00", while bazi_chart keeps the sample's own date.
    return {{"chart_data",
             {{"bazi", pillars},
              {"lunar", "一九九〇年四月初七"},
              {"solar", textAt(body, "date") + " " + time},
              {"yun", {{"start_date", "1997-08-01"}, {"list", {"壬午", "癸未", "甲申"}}}}}},
            {"bazi_chart", datedChart("bazi_chart", body)},
            {"paipan_result", "八字：庚午 辛巳 丙寅 " + pillars.at("time").get<std::string>()},
            {"rule_engine_analysis", analysis}};
}

// The sample chart, dated and sexed as asked.
Json tiebanChart(const Json &body)
{
    // Date and gender are applied independently, so either may be missing and the sample's value
    // then stays. As in datedChart, a time alone changes nothing.
    Json chart = sampleChart("tieban_chart");
    if (const std::string date = textAt(body, "date"); !date.empty())
        chart["header"]["solar"] = date + " " + textAt(body, "time", "12:00");
    if (const std::string gender = textAt(body, "gender"); !gender.empty())
        chart["header"]["gender"] = gender;
    return chart;
}

void addChinesePillarRoutes(FixtureServer &server)
{
    server.route("POST", "/api/v1/bazi/chart",
                 [](const RecordedRequest &request) { return FixtureResponse::json(baziAnswer(bodyOf(request))); });

    server.route("POST", "/api/v1/liuren/chart", [](const RecordedRequest &request) {
        // The text has no default time but the chart has: with only the date "2026-03-05" the text
        // ends in "2026-03-05 " and the chart header reads "2026-03-05 12:00".
        const Json body = bodyOf(request);
        return FixtureResponse::json({{"paipan_result", "大六壬课：" + textAt(body, "date") + " " + textAt(body, "time")},
                                      {"rule_engine_analysis", {{"课体", "返吟课"}}},
                                      {"liuren_chart", datedChart("liuren_chart", body)}});
    });

    server.route("POST", "/api/v1/liuyao/chart", [](const RecordedRequest &request) {
        const Json body = bodyOf(request);
        // dump() echoes xuanyao whatever its JSON type: [7,8,9] gives "六爻：[7,8,9]", and a missing
        // key gives "六爻：null".
        return FixtureResponse::json({{"paipan_result", "六爻：" + body.value("xuanyao", Json()).dump()},
                                      {"liuyao_chart", datedChart("liuyao_chart", body)},
                                      {"rule_engine_analysis", {{"用神", "妻财"}}}});
    });

    server.route("POST", "/api/v1/qimen/chart", [](const RecordedRequest &request) {
        const Json body = bodyOf(request);
        // Only "solar" and the date in qimen_chart follow the request; the pillars, lunar date and
        // ju are constants and need not fit the date asked.
        return FixtureResponse::json(
            {{"chart_data",
              {{"jia", "时家奇门"},
               {"anchor", "时柱"},
               {"gan_zhi", {{"year", "丙午"}, {"month", "辛卯"}, {"day", "己丑"}, {"time", "己巳"}}},
               {"solar", textAt(body, "date") + " " + textAt(body, "time")},
               {"lunar", "正月十七"},
               {"jieqi_ju", "惊蛰上元阳遁一局"},
               {"shixun", "甲子"}}},
             {"paipan_result", "奇门遁甲盘"},
             {"rule_engine_analysis", {{"格局", "青龙返首"}}},
             {"qimen_chart", datedChart("qimen_chart", body)}});
    });

    server.route("POST", "/api/v1/tieban/chart", [](const RecordedRequest &request) {
        const Json body = bodyOf(request);
        return FixtureResponse::json(
            {{"paipan_result", "铁板神数盘：" + textAt(body, "date")}, {"tieban_chart", tiebanChart(body)}});
    });

    server.route("POST", "/api/v1/tieban/kaoke/verify", [](const RecordedRequest &request) {
        const Json body = bodyOf(request);
        // True while the request brings no answers, that is when the key is missing, null or an
        // empty array. The first call therefore gets a question, and a call with answers gets
        // "question": null.
        const bool asked = body.value("answers", Json::array()).empty();
        // The declared shichen comes back as the single candidate, in a one-element array that
        // agrees with candidate_count. The range is fixed and does not follow the shichen.
        return FixtureResponse::json(
            {{"declared_shichen", textAt(body, "declared_shichen")},
             {"declared_range", "11:00-13:00"},
             {"declared_source", textAt(body, "declared_source", "memory")},
             {"excluded_labels", body.value("exclude_labels", Json::array())},
             {"candidate_shichen", {textAt(body, "declared_shichen")}},
             {"candidate_count", 1},
             {"question", asked ? Json{{"label", "兄弟"}, {"value", "2"}} : Json()},
             {"notice", "试验功能，仅供参考"}});
    });

    server.route("GET", "/api/v1/tieban/kaoke/eight-ke", [](const RecordedRequest &request) {
        return FixtureResponse::json({{"range", request.queryValue("shichen") + "时"},
                                      {"eight_ke", {"一刻：父先亡", "二刻：母先亡"}},
                                      {"notice", "刻分是卦气"}});
    });

    server.route("GET", "/api/v1/tieban/kaoke/present", [](const RecordedRequest &request) {
        // The leading "0" keeps std::stoi from throwing on an empty value, which becomes 0; "3"
        // becomes "03", read in base 10 as 3.
        return FixtureResponse::json({{"groups", {{{"shichen", "子"}, {"shown_labels", {"父命生肖"}}}}},
                                      {"per_shichen", std::stoi("0" + request.queryValue("per_shichen"))},
                                      {"distinct_presentations", 12},
                                      {"notice", "由用户自己指认"},
                                      {"how_to_use", "请用户逐组比对"}});
    });
}

// The sample wheel, dated and in the mansion mode asked.
Json qizhengChart(const Json &body)
{
    Json chart = sampleChart("qizheng_chart");
    // These requests use birth_date and birth_time, not date and time. "1990-05-12" with "08:30"
    // gives "1990-05-12T08:30:00+08:00"; the offset is fixed.
    if (const std::string date = textAt(body, "birth_date"); !date.empty())
        chart["meta"]["birth"] = date + "T" + textAt(body, "birth_time", "12:00") + ":00+08:00";
    // Only the type is checked, so 0 is copied like any other integer, while "1" or 1.5 leaves the
    // sample's mode in place.
    if (const auto mode = body.find("mansion_mode"); mode != body.end() && mode->is_number_integer())
        chart["meta"]["mansion_mode"] = *mode;
    return chart;
}

void addStarChartRoutes(FixtureServer &server)
{
    server.route("POST", "/api/v1/qizheng/chart", [](const RecordedRequest &request) {
        const Json body = bodyOf(request);
        // Built once so that chart_text and chart_data.moment agree. It has no default time,
        // unlike meta.birth in the chart.
        const std::string moment = textAt(body, "birth_date") + " " + textAt(body, "birth_time");
        return FixtureResponse::json({{"chart_text", "七政四余盘 " + moment},
                                      {"chart_data", {{"ming_gong", "辰宫"}, {"moment", moment}}},
                                      {"qizheng_chart", qizhengChart(body)},
                                      {"qizheng_detail", sampleChart("qizheng_detail")}});
    });

    server.route("POST", "/api/v1/qizheng/transit", [](const RecordedRequest &request) {
        const Json body = bodyOf(request);
        // natal_chart_text is present in both cases, and is null when the request has no
        // birth_date.
        return FixtureResponse::json(
            {{"transit_text", "天体运行 " + textAt(body, "start_date") + " ~ " + textAt(body, "end_date")},
             {"natal_chart_text", body.contains("birth_date") ? Json("本命盘 " + textAt(body, "birth_date")) : Json()}});
    });

    server.route("POST", "/api/v1/jyotish/candidates", [](const RecordedRequest &request) {
        const Json body = bodyOf(request);
        return FixtureResponse::json({{"ok", true},
                                      {"text", "候选盘摘要：" + textAt(body, "birth")},
                                      {"concern", textAt(body, "concern")},
                                      {"concern_cn", "综合"},
                                      {"total_segments", 3},
                                      {"shown", 3},
                                      {"truncated", false},
                                      {"candidates", {{{"lagna", "Leo"}}, {{"lagna", "Virgo"}}}}});
    });

    server.route("POST", "/api/v1/jyotish/periods", [](const RecordedRequest &request) {
        const Json body = bodyOf(request);
        // Only date_from is echoed. The list of periods is empty for every request.
        return FixtureResponse::json({{"ok", true},
                                      {"text", "运限：" + textAt(body, "date_from")},
                                      {"mode", "day"},
                                      {"granularity", "sookshma"},
                                      {"layers", {"MD", "AD", "PD", "SD", "PrD"}},
                                      {"moon_nak", "Rohini"},
                                      {"sookshma_today", "Venus"},
                                      {"periods", Json::array()}});
    });

    server.route("POST", "/api/v1/jyotish/datablock", [](const RecordedRequest &request) {
        const Json body = bodyOf(request);
        // volume is echoed with whatever JSON type it came in and is 0 when missing; mode falls
        // back to "qa".
        return FixtureResponse::json({{"ok", true},
                                      {"datablock", "数据块：" + textAt(body, "birth")},
                                      {"volume", body.value("volume", Json(0))},
                                      {"mode", textAt(body, "mode", "qa")},
                                      {"chart", sampleChart("jyotish_chart")}});
    });
}

}  // namespace

// The two groups share no path, so their order does not matter.
void addChartRoutes(FixtureServer &server)
{
    addChinesePillarRoutes(server);
    addStarChartRoutes(server);
}
