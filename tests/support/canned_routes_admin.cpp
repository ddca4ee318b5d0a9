// Canned administrator console: 120 generated accounts with search, role and
// state filters and paging, usage records with their linked messages, the
// conversation behind each of those (charts, markdown, a table and code),
// configuration values (the model settings among them), and the role, state
// and value changes. Only an administrator's token is served.
#include "canned_routes.h"

#include "fixture_server.h"
#include "sample_charts.h"

#include <QString>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

constexpr int accountCount = 120;
constexpr int usageCount = 75;

// State shared by the console's handlers. They hold the mutex for as long as they read or change
// one of the arrays, including while a pointer from userById is in use.
struct AdminData
{
    std::mutex mutex;
    Json users = Json::array();
    Json usages = Json::array();
    Json configs = Json::array();
};

std::string twoDigits(int value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// Derives every field from the index alone, so a given account looks the same in each run. The
// different moduli mix the cases: index 3 has neither phone nor email, index 2 has both.
Json generatedUser(int index)
{
    static const char *const roles[] = {"user", "user", "guest", "user", "admin", "guest"};
    // Adding 1000 and dropping the first digit pads to three digits: 7 becomes "1007", then "007".
    // This holds for indexes up to 999.
    const std::string number = std::to_string(1000 + index).substr(1);
    const bool hasPhone = index % 3 != 0;
    const bool hasEmail = index % 2 == 0;
    return {
        {"id", "au-" + number},
        {"username", "user" + number},
        {"email", hasEmail ? Json("user" + number + "@example.com") : Json()},
        {"phone", hasPhone ? Json("139" + std::to_string(10'000'000 + index * 7919)) : Json()},
        {"role", roles[index % 6]},
        {"is_active", index % 11 != 5},
        {"display_name", index % 4 == 1 ? Json("用户 " + number) : Json()},
        {"created_at", "2025-" + twoDigits(1 + index % 12) + "-" + twoDigits(1 + index % 28) + "T0" +
                           std::to_string(index % 10) + ":" + twoDigits(index % 60) + ":00Z"},
        {"last_login_at", index % 5 == 0 ? Json() : Json("2026-12-" + twoDigits(1 + index % 30) + "T12:30:00Z")},
        {"total_tokens_used", static_cast<qint64>(index) * 12'345},
        {"total_cost", index * 0.0123},
    };
}

// The cached tokens are a part of the prompt and are not added to the total. Index 6 gives prompt
// 1022, cached 511, completion 266, total 1288 and cost 0.002576.
Json generatedUsage(int index, const Json &user)
{
    const qint64 prompt = 800 + index * 37;
    const qint64 cached = index % 3 == 0 ? prompt / 2 : 0;
    const qint64 completion = 200 + index * 11;
    Json usage = {
        {"id", "usage-" + std::to_string(index)},
        {"user_id", user.at("id")},
        {"username", user.at("username")},
        {"model", index % 4 == 0 ? "fixture-chat-light" : "fixture-chat"},
        {"prompt_tokens", prompt},
        {"prompt_cache_tokens", cached},
        {"completion_tokens", completion},
        {"total_tokens", prompt + completion},
        {"cost", (prompt + completion) * 0.000002},
        {"created_at", "2026-12-" + twoDigits(1 + index % 30) + "T0" + std::to_string(index % 10) + ":15:00Z"},
    };
    // Odd records lack these three keys altogether, so a reader has to cope with usage that has no
    // message or session. Among the even ones, 2 is an assistant message and 4 a user message.
    if (index % 2 == 0) {
        usage["message_content"] = "帮我看看今年的事业运势，第 " + std::to_string(index) + " 问";
        usage["message_role"] = index % 4 == 0 ? "user" : "assistant";
        usage["session_id"] = "s-" + std::to_string(index);
    }
    return usage;
}

void fill(AdminData &data, const std::string &serverUrl)
{
    for (int i = 1; i <= accountCount; ++i)
        data.users.push_back(generatedUser(i));
    // Needs the users filled first. Accounts are numbered from 1 but the array from 0, so usage 1
    // belongs to "au-002". The modulo keeps the position in range should usageCount ever reach
    // accountCount.
    for (int i = 1; i <= usageCount; ++i)
        data.usages.push_back(generatedUsage(i, data.users.at(i % accountCount)));
    const auto config = [&data](const std::string &key, const Json &value) {
        data.configs.push_back({{"key", key}, {"value", value}, {"updated_at", "2026-12-30T08:00:00Z"}});
    };
    config("llm_api_key", "fixture-model-key");
    config("llm_base_url", serverUrl + "/v1");
    config("llm_model", "fixture-chat");
    config("llm_light_model", "fixture-chat-light");
    config("greeting_message", "你好，我是 Orvessa 的命理助手。请告诉我你想了解什么。");
    // Structured settings are stored as indented JSON text, not as arrays or objects, which
    // matches the update route: it takes strings only. The null notice below is the one value that
    // starts out as no string.
    config("home_question_prompts", Json::array({"帮我排一下八字", "今年的事业运势如何？", "用六爻占一卦"}).dump(2));
    config("model_pricing", Json{{"fixture-chat", {{"input", 0.000002}, {"output", 0.000008}}}}.dump(2));
    config("maintenance_notice", nullptr);
}

// The key must exist, since at() throws for a missing one; generatedUser sets each searched key,
// with null where there is no value. Null never matches.
bool contains(const Json &user, const char *key, const QString &needle)
{
    const Json &value = user.at(key);
    return value.is_string() && QString::fromStdString(value.get<std::string>()).contains(needle, Qt::CaseInsensitive);
}

// The filters are combined, and an empty or absent one lets everything through. On the starting
// data, search "user01" with role "admin" leaves au-010 and au-016. Any non-empty is_active other
// than "true" selects the inactive accounts.
bool matches(const Json &user, const RecordedRequest &request)
{
    const QString search = QString::fromStdString(request.queryValue("search"));
    if (!search.isEmpty() && !contains(user, "username", search) && !contains(user, "email", search) &&
        !contains(user, "display_name", search))
        return false;
    const std::string role = request.queryValue("role");
    if (!role.empty() && user.at("role") != role)
        return false;
    const std::string active = request.queryValue("is_active");
    return active.empty() || user.at("is_active").get<bool>() == (active == "true");
}

Json page(const Json &rows, const RecordedRequest &request, const char *key)
{
    // The leading "0" turns an empty parameter into zero, where std::stoul would throw on an empty
    // string. A request without a limit therefore gets no rows, only the total.
    const size_t offset = std::stoul("0" + request.queryValue("offset"));
    const size_t limit = std::stoul("0" + request.queryValue("limit"));
    Json slice = Json::array();
    // An offset past the end gives an empty slice. The total still counts the rows before slicing:
    // offset 100 and limit 50 over 120 rows return 20 rows and total 120.
    for (size_t i = offset; i < rows.size() && i < offset + limit; ++i)
        slice.push_back(rows.at(i));
    return {{"total", rows.size()}, {key, slice}};
}

// Role counts and overall sums are computed from the current accounts, so a role change shows up
// at once; today's figures are constants. The starting data gives 60 users, 40 guests, 20
// administrators and 89624700 tokens.
Json stats(const Json &users)
{
    Json counts = {{"guest", 0}, {"user", 0}, {"admin", 0}};
    qint64 tokens = 0;
    double cost = 0;
    for (const Json &user : users) {
        counts[user.at("role").get<std::string>()] = counts.value(user.at("role").get<std::string>(), 0) + 1;
        tokens += user.at("total_tokens_used").get<qint64>();
        cost += user.at("total_cost").get<double>();
    }
    return {
        {"total_users", users.size()}, {"guest_count", counts["guest"]}, {"user_count", counts["user"]},
        {"admin_count", counts["admin"]}, {"today_tokens", 1'534'210}, {"today_cost", 3.0684},
        {"active_users_today", 37},    {"total_tokens", tokens},        {"total_cost", cost},
    };
}

// Returns a pointer into the array so that the caller can change the account in place, or nullptr
// for an unknown id. Use it only under the lock.
Json *userById(Json &users, const std::string &id)
{
    for (Json &user : users) {
        if (user.at("id") == id)
            return &user;
    }
    return nullptr;
}

// The conversation behind a usage record's "s-<n>": a question, a reply with
// a Four Pillars chart, a table and code, a Qi Men board stored the old way,
// and markdown that must stay inert (raw HTML, an image, links).
Json sessionMessages(const std::string &sessionId)
{
    // "s-12" gives "12". Without a dash, find returns npos, adding one wraps to zero, and the
    // whole id is used.
    const std::string number = sessionId.substr(sessionId.find('-') + 1);
    Json messages = Json::array();
    const auto add = [&messages, &sessionId](const std::string &role, const std::string &content, Json metadata,
                                             const std::string &time) {
        // Ids count the messages added so far ("s-12-m1", "s-12-m2"), so inserting a call to add
        // in between renumbers the later ones.
        Json message = {{"id", sessionId + "-m" + std::to_string(messages.size() + 1)},
                        {"role", role},
                        {"content", content},
                        {"created_at", time}};
        // Messages without metadata have no such key at all, instead of a null one.
        if (!metadata.is_null())
            message["metadata"] = std::move(metadata);
        messages.push_back(std::move(message));
    };
    add("user", "帮我看看今年的事业运势，第 " + number + " 问。我是 1990 年 5 月 12 日早上 8 点出生的。", nullptr,
        "2026-12-28T09:15:00Z");
    add("assistant",
        "## 八字排盘\n\n日主**庚金**，生于巳月，火旺金弱。\n\n"
        "| 柱 | 天干 | 地支 |\n|---|---|---|\n| 年 | 庚 | 午 |\n| 月 | 辛 | 巳 |\n| 日 | 庚 | 辰 |\n| 时 | 庚 | 辰 |\n\n"
        "```python\nwuxing = {'金': 4, '火': 2, '土': 2}\nprint(max(wuxing, key=wuxing.get))\n```\n\n"
        "> 今年宜稳中求进。",
        {{"charts", Json::array({{{"type", "bazi"}, {"data", sampleChart("bazi_chart")}}})},
         {"token_usage", {{"prompt", 5230}, {"completion", 812}, {"total", 6042}}}},
        "2026-12-28T09:15:20Z");
    add("user", "那奇门怎么看？", nullptr, "2026-12-28T09:17:02Z");
    add("assistant",
        "奇门盘如上。<b>原样显示的标签</b> ![图](https://example.com/x.png) "
        "[说明](https://example.com/qimen) [本地](file:///etc/passwd)",
        {{"qimen_chart", sampleChart("qimen_chart")}, {"token_usage", {{"total", 1234567}}}},
        "2026-12-28T09:17:30Z");
    // This time has no zone suffix and lies five seconds before the reply ahead of it, so the
    // array order is not the order of the times.
    add("tool", "calculate_qimen 已完成", nullptr, "2026-12-28T09:17:25");
    return {{"session_id", sessionId},
            {"session_title", "事业运势咨询 " + number},
            {"username", "user" + number},
            {"messages", messages}};
}

}  // namespace

// Wraps the handler so that it runs only after both checks have passed. The lookup is made for
// each request, so a token that stops being known is refused from then on. An account without a
// role counts as no administrator.
void routeForAdmin(FixtureServer &server, const CallerLookup &caller, const std::string &method,
                   const std::string &pattern, std::function<FixtureResponse(const RecordedRequest &)> handler)
{
    // Lookup and handler are captured by value, because the route is called after this function
    // has returned.
    server.route(method, pattern, [caller, handler = std::move(handler)](const RecordedRequest &request) {
        const std::optional<Json> user = caller(request);
        if (!user)
            return FixtureResponse::json({{"detail", "Could not validate credentials"}}, 401);
        if (user->value("role", "") != "admin")
            return FixtureResponse::json({{"detail", "需要管理员权限"}}, 403);
        return handler(request);
    });
}

void addAdminRoutes(FixtureServer &server, CallerLookup caller)
{
    // The handlers share ownership of the data, which keeps it alive after this function returns
    // and lets a change made by one route show in the others.
    auto data = std::make_shared<AdminData>();
    // The server's address is read once, here, and stays in the model settings as it was at
    // registration.
    fill(*data, server.baseUrl().toStdString());

    // Every console route answers only an administrator.
    const auto adminRoute = [&server, caller](const std::string &method, const std::string &pattern,
                                              std::function<FixtureResponse(const RecordedRequest &)> handler) {
        routeForAdmin(server, caller, method, pattern, std::move(handler));
    };

    adminRoute("GET", "/api/v1/admin/stats", [data](const RecordedRequest &) {
        std::lock_guard lock(data->mutex);
        return FixtureResponse::json(stats(data->users));
    });
    adminRoute("GET", "/api/v1/admin/users", [data](const RecordedRequest &request) {
        std::lock_guard lock(data->mutex);
        // Filtering comes before paging, so the reported total is the number of matches and not of
        // accounts.
        Json found = Json::array();
        std::copy_if(data->users.begin(), data->users.end(), std::back_inserter(found),
                     [&request](const Json &user) { return matches(user, request); });
        return FixtureResponse::json(page(found, request, "users"));
    });
    adminRoute("GET", "/api/v1/admin/usage", [data](const RecordedRequest &request) {
        std::lock_guard lock(data->mutex);
        const QString search = QString::fromStdString(request.queryValue("search"));
        Json found = Json::array();
        std::copy_if(data->usages.begin(), data->usages.end(), std::back_inserter(found),
                     [&search](const Json &usage) { return search.isEmpty() || contains(usage, "username", search); });
        return FixtureResponse::json(page(found, request, "usages"));
    });
    adminRoute("GET", "/api/v1/admin/configs", [data](const RecordedRequest &) {
        std::lock_guard lock(data->mutex);
        return FixtureResponse::json(data->configs);
    });

    // Shared by the role and state routes; the key names both the body's field and the account's.
    // The body is checked before the account is looked up, so a bad value for an unknown id gives
    // 422, not 404. The check is a plain function pointer, so the lambdas passed for it cannot
    // capture anything.
    const auto change = [data](const RecordedRequest &request, const char *key, bool (*valid)(const Json &)) {
        const Json body = request.json();
        if (!body.is_object() || !body.contains(key) || !valid(body.at(key)))
            return FixtureResponse::json({{"detail", std::string("invalid ") + key}}, 422);
        std::lock_guard lock(data->mutex);
        Json *user = userById(data->users, request.segmentAfter("/api/v1/admin/users/"));
        if (!user)
            return FixtureResponse::json({{"detail", "用户不存在"}}, 404);
        (*user)[key] = body.at(key);
        return FixtureResponse::json(*user);
    };
    adminRoute("PUT", "/api/v1/admin/users/[^/]+/role", [change](const RecordedRequest &request) {
        return change(request, "role", [](const Json &role) {
            return role == "guest" || role == "user" || role == "admin";
        });
    });
    adminRoute("PUT", "/api/v1/admin/users/[^/]+/active", [change](const RecordedRequest &request) {
        return change(request, "is_active", [](const Json &active) { return active.is_boolean(); });
    });
    adminRoute("PUT", "/api/v1/admin/configs/[^/]+", [data](const RecordedRequest &request) {
        const Json body = request.json();
        if (!body.is_object() || !body.contains("value") || !body.at("value").is_string())
            return FixtureResponse::json({{"detail", "invalid value"}}, 422);
        const std::string key = request.segmentAfter("/api/v1/admin/configs/");
        std::lock_guard lock(data->mutex);
        // Only existing settings can be changed; an unknown key ends in the 404 below and is not
        // added.
        for (Json &config : data->configs) {
            if (config.at("key") == key) {
                config["value"] = body.at("value");
                return FixtureResponse::json(config);
            }
        }
        return FixtureResponse::json({{"detail", "配置不存在"}}, 404);
    });
    adminRoute("GET", "/api/v1/admin/sessions/[^/]+/messages", [](const RecordedRequest &request) {
        const std::string sessionId = request.segmentAfter("/api/v1/admin/sessions/");
        // Any id that starts with "s-" gets a conversation, whether or not a usage record has it.
        // The messages are built from the id alone, so no lock is taken.
        if (sessionId.rfind("s-", 0) != 0)
            return FixtureResponse::json({{"detail", "会话不存在"}}, 404);
        return FixtureResponse::json(sessionMessages(sessionId));
    });
}
