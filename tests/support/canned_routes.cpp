/*
 * Answers the plain config paths from fixed values and has the other areas register their own
 * routes on the same server. The handlers keep copies of their values, so these outlive the
 * registering call. The sign-in area comes before the administrator areas because it returns the
 * lookup they check callers with.
 */
#include "canned_routes.h"

#include "canned_update_routes.h"
#include "fixture_server.h"

#include <QStringList>

namespace {

void addConfigRoutes(FixtureServer &server)
{
    server.routeJson("GET", "/health", {{"status", "healthy"}});

    const Json values = {
        {"greeting_message", "你好，我是 Orvessa 的命理助手。请告诉我你想了解什么。"},
        {"home_question_prompts", Json::array({"帮我排一下八字", "今年的事业运势如何？", "用六爻占一卦"})},
    };
    server.route("GET", "/api/v1/config/([^/]+)", [values](const RecordedRequest &request) {
        const std::string key = request.segmentAfter("/api/v1/config/");
        if (!values.contains(key))
            return FixtureResponse::json({{"detail", "配置不存在"}}, 404);
        const Json &value = values.at(key);
        // The value goes out as a string in either case: the greeting as it is, the prompts array
        // as its JSON text, which has to be parsed again.
        return FixtureResponse::json({{"key", key}, {"value", value.is_string() ? value : Json(value.dump())}});
    });

    const Json publicValues = {
        {"help_examples", Json::array({{{"label", "八字"}, {"example", "我是1990年5月1日早上8点出生的男生"}},
                                       {{"label", "六爻"}, {"example", "帮我起一卦，问最近的工作变动"}}})
                              .dump()},
        {"contact_info", Json({{"text", "客服邮箱：support@orvessa.example"}}).dump()},
    };
    server.route("GET", "/api/v1/public/config", [publicValues](const RecordedRequest &request) {
        Json answer = Json::object();
        const QStringList keys = QString::fromStdString(request.queryValue("keys")).split(QLatin1Char(','));
        // Names without a value are skipped rather than refused, so "keys=contact_info,x" returns
        // contact_info alone.
        for (const QString &key : keys) {
            const std::string name = key.toStdString();
            if (publicValues.contains(name))
                answer[name] = publicValues.at(name);
        }
        return FixtureResponse::json(answer);
    });
}

}  // namespace

void addCannedRoutes(FixtureServer &server)
{
    addConfigRoutes(server);
    const CallerLookup caller = addAuthRoutes(server, cannedSmsCode());
    addAdminRoutes(server, caller);
    addAffiliateAdminRoutes(server, caller);
    addSessionRoutes(server);
    addModelRoutes(server);
    addAssistantRoutes(server);
    addChartRoutes(server);
    addReportRoutes(server);
    addDailySkyRoutes(server);
    addReferralRoutes(server);
    addUpdateRoutes(server);
}
