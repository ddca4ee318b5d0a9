// Canned answers of the report and share paths: every report gets a fresh
// id, every share request a token made from the session id.
#include "canned_routes.h"

#include "fixture_server.h"

#include <atomic>

void addReportRoutes(FixtureServer &server)
{
    static std::atomic<int> nextReport{1};
    server.route("POST", "/api/v1/report/submit", [](const RecordedRequest &) {
        return FixtureResponse::json({{"report_id", "rep-" + std::to_string(nextReport++)}});
    });
    server.routeJson("DELETE", "/api/v1/report/[^/]+", {{"ok", true}});
    server.route("POST", "/api/v1/share", [](const RecordedRequest &request) {
        const Json body = request.json();
        const std::string session = json::stringAt(body, "session_id").value_or(QString()).toStdString();
        return FixtureResponse::json({{"share_token", "shr-" + session}});
    });
}
