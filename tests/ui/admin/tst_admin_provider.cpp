// The console's holder against the fixture server: the list queries, the
// paging positions, stale answers, strict reading, row patches, the refused
// rights and the path of an id with "/" in it.
#include "admin_rig.h"
#include "log_capture.h"

#include <QTest>

// Lets the filter be used as the type of a test data column.
Q_DECLARE_METATYPE(AdminProvider::UserFilter)

class TestAdminProvider : public QObject
{
    Q_OBJECT
private slots:
    // The fields are search, role and active state, in that order. The last has three states: {}
    // leaves is_active out, while false is a value and is sent. An empty search is left out as
    // well. Queries are compared as whole strings, so the order search, role, is_active, offset,
    // limit counts.
    void userQueriesCarryOnlyTheGivenFilters_data()
    {
        QTest::addColumn<AdminProvider::UserFilter>("filter");
        QTest::addColumn<QString>("query");
        using F = AdminProvider::UserFilter;
        QTest::newRow("all") << F{} << "offset=0&limit=50";
        QTest::newRow("empty search") << F{QString(), {}, {}} << "offset=0&limit=50";
        QTest::newRow("search") << F{QStringLiteral("user01"), {}, {}} << "search=user01&offset=0&limit=50";
        QTest::newRow("guest") << F{{}, QStringLiteral("guest"), {}} << "role=guest&offset=0&limit=50";
        QTest::newRow("admin") << F{{}, QStringLiteral("admin"), {}} << "role=admin&offset=0&limit=50";
        QTest::newRow("disabled") << F{{}, {}, false} << "is_active=false&offset=0&limit=50";
        QTest::newRow("search and role")
            << F{QStringLiteral("user"), QStringLiteral("user"), {}} << "search=user&role=user&offset=0&limit=50";
        QTest::newRow("search and disabled")
            << F{QStringLiteral("user"), {}, false} << "search=user&is_active=false&offset=0&limit=50";
    }

    void userQueriesCarryOnlyTheGivenFilters()
    {
        QFETCH(AdminProvider::UserFilter, filter);
        QFETCH(QString, query);
        AdminRig rig;
        rig.admin.loadUsers(filter);
        QVERIFY(rig.settle());
        const auto requests = rig.server.requestsTo("/api/v1/admin/users");
        // One load is one request; a repeated one would fail here even with the right query.
        QCOMPARE(requests.size(), size_t(1));
        QCOMPARE(QString::fromStdString(requests.front().query), query);
        QVERIFY(!rig.admin.usersFailed());
    }

    // The second argument of loadUsers() decides between the two kinds of load: left out, the list
    // starts again at offset 0; false asks for the next page and appends it. With 120 users the
    // list grows from 50 to 100 rows.
    void cannedUsersPageAndFilter()
    {
        AdminRig rig;
        rig.admin.loadUsers({});
        QVERIFY(rig.settle());
        QCOMPARE(rig.admin.usersTotal(), qint64(120));
        QCOMPARE(rig.admin.users().size(), qsizetype(50));
        rig.admin.loadUsers({}, false);
        QVERIFY(rig.settle());
        QCOMPARE(rig.admin.users().size(), qsizetype(100));
        QCOMPARE(QString::fromStdString(rig.server.requestsTo("/api/v1/admin/users").back().queryValue("offset")),
                 QStringLiteral("50"));
        rig.admin.loadUsers({{}, {}, false});
        QVERIFY(rig.settle());
        // With a total of zero the loop below would have nothing to check and would pass.
        QVERIFY(rig.admin.usersTotal() > 0);
        for (const AdminUser &user : rig.admin.users())
            QVERIFY(!user.isActive);
    }

    // 51 users make a full page and a page of one. After the first page the offset is 50, the
    // number of rows received, and the second page brings the last user, r50. A load from the
    // start must then forget that position: it asks for offset 0 and ends with 50 rows, not 101.
    void nextPageStartsAtTheRowsReceived()
    {
        AdminRig rig;
        rig.routeUsers(51);
        rig.admin.loadUsers({});
        QVERIFY(rig.settle());
        QCOMPARE(rig.admin.usersOffset(), qint64(50));
        rig.admin.loadUsers({}, false);
        QVERIFY(rig.settle());
        QCOMPARE(rig.admin.users().size(), qsizetype(51));
        QCOMPARE(rig.admin.users().last().id, QStringLiteral("r50"));
        rig.admin.loadUsers({});
        QVERIFY(rig.settle());
        QCOMPARE(QString::fromStdString(rig.server.requestsTo("/api/v1/admin/users").back().queryValue("offset")),
                 QStringLiteral("0"));
        QCOMPARE(rig.admin.users().size(), qsizetype(50));
    }

    // The next page is asked for first and a new search right after it, but the page answers last.
    // Its rows belong to the old list and must be dropped, whatever their order of arrival.
    void refreshWhilePageInFlightEndsWithFreshListOnly()
    {
        AdminRig rig;
        rig.routeUsers(120);
        rig.admin.loadUsers({});
        QVERIFY(rig.settle());
        // The next page answers late, after the refresh that overtook it.
        rig.server.route("GET", "/api/v1/admin/users", [](const RecordedRequest &request) {
            // The two loads are told apart by their offset: the next page asks for 50, the new
            // list for 0. The id prefix then shows which answer a row came from.
            const bool late = request.queryValue("offset") == "50";
            Json rows = Json::array();
            for (int i = 0; i < 50; ++i)
                rows.push_back({{"id", (late ? "old" : "new") + std::to_string(i)}, {"username", "n"}});
            FixtureResponse response = FixtureResponse::json({{"total", 120}, {"users", rows}});
            response.delayMs = late ? 600 : 0;
            return response;
        });
        rig.admin.loadUsers({}, false);
        rig.admin.loadUsers({QStringLiteral("n"), {}, {}});
        QVERIFY(QTest::qWaitFor([&] { return rig.admin.users().size() == 50; }, 5000));
        // One load still runs: the holder stays busy until it ends too.
        QVERIFY(rig.admin.loading());
        QVERIFY(rig.settle());
        // Appending the late page would have given 100 rows, and counting it would have moved the
        // offset to 100.
        QCOMPARE(rig.admin.users().size(), qsizetype(50));
        QCOMPARE(rig.admin.usersOffset(), qint64(50));
        for (const AdminUser &user : rig.admin.users())
            QVERIFY(user.id.startsWith(QStringLiteral("new")));
    }

    // One broken field per row: a number as id, a required key left out, a fraction where a whole
    // number is needed, and text where true or false is needed. None of them is converted.
    void pageWithWrongTypeIsRejectedWhole_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::newRow("numeric id") << QByteArray(R"({"id": 7, "username": "x"})");
        QTest::newRow("missing username") << QByteArray(R"({"id": "7"})");
        QTest::newRow("fraction for tokens") << QByteArray(R"({"id": "7", "username": "x", "total_tokens_used": 1.5})");
        QTest::newRow("text for active") << QByteArray(R"({"id": "7", "username": "x", "is_active": "yes"})");
    }

    // The bad page holds one good row before the broken one. The row count stays at 50 rather than
    // 51, so the good row is not kept either, and the offset stays where the next attempt has to
    // start. The total is still taken from that answer: 61 instead of 60.
    void pageWithWrongTypeIsRejectedWhole()
    {
        QFETCH(QByteArray, row);
        AdminRig rig;
        rig.routeUsers(60);
        rig.admin.loadUsers({});
        QVERIFY(rig.settle());
        const Json bad = Json::parse(row.toStdString());
        rig.server.routeJson("GET", "/api/v1/admin/users",
                             {{"total", 61}, {"users", Json::array({{{"id", "ok"}, {"username", "ok"}}, bad})}});
        rig.admin.loadUsers({}, false);
        QVERIFY(rig.settle());
        QCOMPARE(rig.admin.usersTotal(), qint64(61));
        QCOMPARE(rig.admin.users().size(), qsizetype(50));
        QCOMPARE(rig.admin.usersOffset(), qint64(50));
        QVERIFY(rig.admin.usersFailed());
        // The same bad answer to a load from the start leaves an empty list, since the old rows do
        // not come back when the new ones are rejected.
        rig.admin.loadUsers({});
        QVERIFY(rig.settle());
        QVERIFY(rig.admin.users().isEmpty());
    }

    // A missing key is not an error like a wrong type: the row is kept and gets a default. A user
    // without a role is a guest and one without is_active is active. A missing total reads as 0
    // even though a row arrived.
    void missingKeysTakeTheirDefaults()
    {
        AdminRig rig;
        rig.server.routeJson("GET", "/api/v1/admin/users", {{"users", Json::array({{{"id", "a"}, {"username", "b"}}})}});
        rig.admin.loadUsers({});
        QVERIFY(rig.settle());
        QCOMPARE(rig.admin.usersTotal(), qint64(0));
        QCOMPARE(rig.admin.users().size(), qsizetype(1));
        const AdminUser &user = rig.admin.users().first();
        QCOMPARE(user.role, QStringLiteral("guest"));
        QVERIFY(user.isActive);
        QVERIFY(!user.createdAt);
        QCOMPARE(user.totalCost, 0.0);

        rig.server.routeJson("GET", "/api/v1/admin/stats", {{"total_users", 3}, {"today_cost", 0.5}});
        rig.admin.loadStats();
        QVERIFY(rig.settle());
        QCOMPARE(rig.admin.stats()->totalUsers, qint64(3));
        QCOMPARE(rig.admin.stats()->todayCost, 0.5);
        // Absent from the answer, while the two figures that were sent are kept.
        QCOMPARE(rig.admin.stats()->adminCount, qint64(0));
    }

    // Goes through two successful changes and a refused one on the same row. The row is compared
    // as a whole, so a change that touched another field, or a refusal that left half a change
    // behind, would show.
    void changesPatchTheirRow()
    {
        AdminRig rig;
        rig.admin.loadUsers({});
        QVERIFY(rig.settle());
        // A copy of the row before the change; the list itself is patched below.
        const AdminUser before = rig.admin.users().at(3);
        // Empty until the callback has run, which tells "no answer yet" from "answered false".
        std::optional<bool> result;
        rig.admin.setUserActive(before.id, !before.isActive, [&](bool ok) { result = ok; });
        QVERIFY(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        QVERIFY(*result);
        QCOMPARE(rig.admin.users().at(3).isActive, !before.isActive);
        // Compares the whole body, so it must carry this key and nothing else.
        QCOMPARE(rig.server.requestsTo("/api/v1/admin/users/" + before.id.toStdString() + "/active").back().json().dump(),
                 Json({{"is_active", !before.isActive}}).dump());

        // Needed before each further change; with the old value still in place the wait would end
        // at once.
        result.reset();
        rig.admin.setUserRole(before.id, QStringLiteral("admin"), [&](bool ok) { result = ok; });
        QVERIFY(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        QVERIFY(*result);
        AdminUser expected = before;
        expected.isActive = !before.isActive;
        expected.role = QStringLiteral("admin");
        QVERIFY(rig.admin.users().at(3) == expected);

        // Refused: nothing changes.
        result.reset();
        rig.server.routeJson("PUT", "/api/v1/admin/users/[^/]+/role", {{"detail", "no"}}, 500);
        rig.admin.setUserRole(before.id, QStringLiteral("guest"), [&](bool ok) { result = ok; });
        QVERIFY(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        QVERIFY(!*result);
        QVERIFY(rig.admin.users().at(3) == expected);
    }

    // The changed user is not among the two loaded rows. The callback reports what the server
    // said, not whether a row was found, so it gives true and the list stays as it was.
    void changeOfAnUnloadedUserSucceedsAndTouchesNothing()
    {
        AdminRig rig;
        rig.routeUsers(2);
        rig.admin.loadUsers({});
        QVERIFY(rig.settle());
        const QList<AdminUser> before = rig.admin.users();
        rig.server.routeJson("PUT", "/api/v1/admin/users/[^/]+/role", {{"message", "ok"}});
        std::optional<bool> result;
        rig.admin.setUserRole(QStringLiteral("elsewhere"), QStringLiteral("user"), [&](bool ok) { result = ok; });
        QVERIFY(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        QVERIFY(*result);
        QVERIFY(rig.admin.users() == before);
    }

    // Raw, the "/" would start a new segment and the "?" would start the query. Encoded, the id
    // stays whole as "a%2Fb%3Fc" for users and for configs, and the routes, whose [^/]+ takes
    // exactly one segment, still match.
    void idWithSlashStaysOnePathSegment()
    {
        AdminRig rig;
        rig.server.routeJson("PUT", "/api/v1/admin/users/[^/]+/role", {{"message", "ok"}});
        rig.server.routeJson("PUT", "/api/v1/admin/configs/[^/]+", {{"message", "ok"}});
        std::optional<bool> result;
        rig.admin.setUserRole(QStringLiteral("a/b?c"), QStringLiteral("user"), [&](bool ok) { result = ok; });
        QVERIFY(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        QVERIFY(*result);
        result.reset();
        rig.admin.updateConfig(QStringLiteral("a/b?c"), QStringLiteral("v"), [&](bool ok) { result = ok; });
        QVERIFY(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        // The positions 0 and 1 hold because nothing is loaded in this test: the two changes are
        // the only requests.
        const auto requests = rig.server.requests();
        QCOMPARE(requests.at(0).path, std::string("/api/v1/admin/users/a%2Fb%3Fc/role"));
        QCOMPARE(requests.at(1).path, std::string("/api/v1/admin/configs/a%2Fb%3Fc"));
    }

    void configSaveSendsTheTextUnchanged()
    {
        AdminRig rig;
        rig.admin.loadConfigs();
        QVERIFY(rig.settle());
        QVERIFY(!rig.admin.configsFailed());
        QCOMPARE(rig.admin.configs().first().key, QStringLiteral("llm_api_key"));
        // Set up before the first save, so both saves are covered when the log is searched at the
        // end.
        LogCapture log;
        std::optional<bool> result;
        // The trailing space and line break must survive, both on the way out and in the loaded
        // row. In the expected body the break is the JSON escape, a backslash and an n, because
        // the raw string literal leaves it alone.
        rig.admin.updateConfig(QStringLiteral("llm_model"), QStringLiteral("x \n"), [&](bool ok) { result = ok; });
        QVERIFY(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        QVERIFY(*result);
        QCOMPARE(rig.server.requestsTo("/api/v1/admin/configs/llm_model").back().body,
                 std::string(R"({"value":"x \n"})"));
        QCOMPARE(rig.admin.configs().at(2).value, QStringLiteral("x \n"));

        // A refused save keeps the old value, and the value is not logged.
        rig.server.routeJson("PUT", "/api/v1/admin/configs/[^/]+", {{"detail", "bad: secret-text"}}, 422);
        result.reset();
        rig.admin.updateConfig(QStringLiteral("llm_model"), QStringLiteral("secret-text"), [&](bool ok) { result = ok; });
        QVERIFY(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        QVERIFY(!*result);
        QCOMPARE(rig.admin.configs().at(2).value, QStringLiteral("x \n"));
        QVERIFY(log.contains(QStringLiteral("更新配置失败: HTTP 422")));
        QVERIFY(!log.contains(QStringLiteral("secret-text")));
    }

    // Entries are loaded first, so the empty list afterwards shows that a failure drops them. The
    // second answer is a 200 whose entry has no key; it counts as a failure just like the 500.
    void failedConfigListSaysSo()
    {
        AdminRig rig;
        rig.admin.loadConfigs();
        QVERIFY(rig.settle());
        rig.server.routeJson("GET", "/api/v1/admin/configs", {{"detail", "down"}}, 500);
        rig.admin.loadConfigs();
        QVERIFY(rig.settle());
        QVERIFY(rig.admin.configs().isEmpty());
        QVERIFY(rig.admin.configsFailed());
        rig.server.routeJson("GET", "/api/v1/admin/configs", Json::array({{{"value", "no key"}}}));
        rig.admin.loadConfigs();
        QVERIFY(rig.settle());
        QVERIFY(rig.admin.configs().isEmpty());
        QVERIFY(rig.admin.configsFailed());
    }

    void nonAdministratorIsRefused_data()
    {
        QTest::addColumn<QString>("token");
        QTest::newRow("ordinary account") << "user-token";
        QTest::newRow("unknown token") << "stale-token";
    }

    // Three loads are started together under one token. After the refusals nothing is loaded,
    // neither figures nor rows, and the count of one shows that the user list is not asked for
    // again.
    void nonAdministratorIsRefused()
    {
        QFETCH(QString, token);
        AdminRig rig;
        rig.backend.setToken(token);
        rig.admin.loadStats();
        rig.admin.loadUsers({});
        rig.admin.loadConfigs();
        QVERIFY(rig.settle());
        QVERIFY(rig.admin.accessDenied());
        QVERIFY(!rig.admin.stats());
        QVERIFY(rig.admin.users().isEmpty());
        QCOMPARE(rig.server.requestsTo("/api/v1/admin/users").size(), size_t(1));
    }
};

// No widgets are used here, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestAdminProvider)
#include "tst_admin_provider.moc"
