#pragma once

#include "backend_fixture.h"

#include "ui/admin/admin_provider.h"

// The console's holder against the fixture server's console routes. The
// token "admin-token" belongs to an administrator (id "me"), "user-token"
// to an ordinary account.
struct AdminRig : BackendFixture
{
    AdminRig()
    {
        const CallerLookup caller = [](const RecordedRequest &request) -> std::optional<Json> {
            const std::string header = request.header("Authorization");
            if (header == "Bearer admin-token")
                return Json{{"id", "me"}, {"username", "root"}, {"role", "admin"}};
            if (header == "Bearer user-token")
                return Json{{"id", "u1"}, {"username", "alice"}, {"role", "user"}};
            return std::nullopt;
        };
        addAdminRoutes(server, caller);
        addAffiliateAdminRoutes(server, caller);
        backend.setToken(QStringLiteral("admin-token"));
    }

    // A users route answering `total` rows in all, ids "r0", "r1", ….
    void routeUsers(int total)
    {
        server.route("GET", "/api/v1/admin/users", [total](const RecordedRequest &request) {
            const int offset = std::stoi("0" + request.queryValue("offset"));
            Json rows = Json::array();
            for (int i = offset; i < total && i < offset + 50; ++i)
                rows.push_back({{"id", "r" + std::to_string(i)}, {"username", "n" + std::to_string(i)}});
            return FixtureResponse::json({{"total", total}, {"users", rows}});
        });
    }

    bool settle(int timeoutMs = 10'000)
    {
        return QTest::qWaitFor([this] { return !admin.loading(); }, timeoutMs);
    }

    AdminProvider admin{backend};
};
