/*
 * Sends real HTTP requests from a BackendClient to a local fixture server and checks both the
 * answers and what the server recorded. Each test builds its own BackendFixture, so tokens, routes
 * and preferences don't carry over between tests. A route is set before the request that needs it,
 * and awaitResult or a QTRY macro then runs the event loop until the callback has fired. Where log
 * text is checked, the LogCapture exists before the call that writes it.
 */
#include "backend_fixture.h"
#include "log_capture.h"

#include <QPointer>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

class TestBackendClient : public QObject
{
    Q_OBJECT

    static std::optional<ApiResponse> get(BackendFixture &f, const QString &path)
    {
        // Paths are relative to the API prefix, so "/ping" reaches "/api/v1/ping". The result is
        // empty if no answer comes within awaitResult's time limit.
        return awaitResult<ApiResponse>([&](auto done) { f.backend.apiClient().get(path, &f.context, done); });
    }

private slots:
    void bearerTokenGoesOnlyWithTheMainClientWhileHeld()
    {
        BackendFixture f;
        f.server.routeJson("GET", "/api/v1/ping", {{"ok", true}});
        f.server.routeJson("GET", "/ping", {{"ok", true}});

        // This request must come before setToken: the server records requests in order, so api[0]
        // is the one without a token and api[1] the one with it.
        QVERIFY(get(f, "/ping")->ok());
        f.backend.setToken(QStringLiteral("tok-1"));
        QVERIFY(get(f, "/ping")->ok());
        QVERIFY(awaitResult<ApiResponse>([&](auto done) { f.backend.rootClient().get("/ping", &f.context, done); }));

        const auto api = f.server.requestsTo("/api/v1/ping");
        QCOMPARE(api.size(), size_t(2));
        QVERIFY(!api[0].hasHeader("Authorization"));
        QCOMPARE(api[1].header("Authorization"), std::string("Bearer tok-1"));
        QCOMPARE(api[1].header("Content-Type"), std::string("application/json"));
        QVERIFY(!f.server.requestsTo("/ping").at(0).hasHeader("Authorization"));
    }

    void unauthorizedClearsTheTokenOnce()
    {
        BackendFixture f;
        f.server.routeJson("GET", "/api/v1/me", {{"detail", "expired"}}, 401);
        int calls = 0;
        f.backend.setOnUnauthorized([&] { ++calls; });
        f.backend.setToken(QStringLiteral("tok-1"));

        // Both requests leave before the event loop runs, so both carry tok-1 and both get a 401.
        // The first answer clears the token and calls the handler; the second finds the token
        // gone, so the count stays at 1.
        std::optional<ApiResponse> first, second;
        f.backend.apiClient().get("/me", &f.context, [&](const ApiResponse &r) { first = r; });
        f.backend.apiClient().get("/me", &f.context, [&](const ApiResponse &r) { second = r; });
        QTRY_VERIFY(first && second);
        QCOMPARE(first->http.status, 401);
        QCOMPARE(first->detail(), QStringLiteral("expired"));
        QCOMPARE(calls, 1);
        QVERIFY(!f.backend.token());

        // With no token held, a further 401 is still delivered to the caller but doesn't call the
        // handler again.
        QCOMPARE(get(f, "/me")->http.status, 401);
        QCOMPARE(calls, 1);
    }

    // Two overlapping logins: a 401 that answers a request sent with the old
    // token, or with none, arrives after the new token is set.
    void staleUnauthorizedKeepsTheNewToken()
    {
        BackendFixture f;
        f.server.route("GET", "/api/v1/slow", [](const RecordedRequest &) {
            FixtureResponse response = FixtureResponse::json({{"detail", "expired"}}, 401);
            // The delay holds both 401 answers back until the setToken calls below have run.
            response.delayMs = 150;
            return response;
        });
        int calls = 0;
        f.backend.setOnUnauthorized([&] { ++calls; });

        // The first request goes out with no token and the second with "old". Neither matches
        // "new", the token held when the answers arrive, so the client must keep it and not call
        // the handler.
        std::optional<ApiResponse> anonymous, old;
        f.backend.apiClient().get("/slow", &f.context, [&](const ApiResponse &r) { anonymous = r; });
        f.backend.setToken(QStringLiteral("old"));
        f.backend.apiClient().get("/slow", &f.context, [&](const ApiResponse &r) { old = r; });
        f.backend.setToken(QStringLiteral("new"));
        QTRY_VERIFY(anonymous && old);

        QCOMPARE(old->http.status, 401);
        QCOMPARE(f.backend.token(), std::optional<QString>(QStringLiteral("new")));
        QCOMPARE(calls, 0);
    }

    void unauthorizedOnTheRootClientLeavesTheToken()
    {
        BackendFixture f;
        f.server.routeJson("GET", "/api/v1/public/config", {{"detail", "no"}}, 401);
        f.backend.setToken(QStringLiteral("tok"));
        const auto values = awaitResult<QMap<QString, QString>>(
            [&](auto done) { f.backend.getPublicConfig({"contact_info"}, &f.context, done); });
        // A refused request still delivers a map, so this checks that the callback ran, not that
        // the map has entries.
        QVERIFY(values);
        QCOMPARE(f.backend.token(), std::optional<QString>(QStringLiteral("tok")));
    }

    // A long answer is decoded on a worker thread: it still arrives whole,
    // and never once its context is gone.
    void aLongAnswerArrivesDecodedOnlyWhileItsContextLives()
    {
        BackendFixture f;
        // Each entry takes about 50 bytes or more (the title alone is 21 bytes in UTF-8), so 3,000
        // entries make roughly 150,000 bytes, well over the 65,536 checked below.
        Json list = Json::array();
        for (int i = 0; i < 3'000; ++i)
            list.push_back({{"id", "session-" + std::to_string(i)}, {"title", "很长的会话列表"}});
        f.server.routeJson("GET", "/api/v1/long", list);
        const std::optional<ApiResponse> whole = get(f, "/long");
        QVERIFY(whole && whole->ok());
        QVERIFY(whole->http.body.size() > 64 * 1024);
        QVERIFY(whole->json == list);

        // Every worker waits, so the answer stays undecoded until the
        // context is gone.
        QThreadPool &pool = *QThreadPool::globalInstance();
        // The semaphore starts with no permits, so each job blocks one pool thread. With all
        // threads taken, a decoding job can only queue. The jobs hold a reference to the
        // semaphore, so they must finish before it goes out of scope.
        QSemaphore release;
        for (int i = 0; i < pool.maxThreadCount(); ++i)
            pool.start([&release] { release.acquire(); });
        auto *context = new QObject;
        bool delivered = false;
        // The QPointer turns null when the call object is destroyed. Waiting for that shows the
        // exchange is over while its decoding is still held up, which is the moment to delete the
        // context.
        QPointer<HttpCall> call =
            f.backend.apiClient().get("/long", context, [&delivered](const ApiResponse &) { delivered = true; });
        QTRY_VERIFY(!call);
        delete context;
        // One permit per blocked job frees all threads, and waitForDone then also covers work
        // queued behind them.
        release.release(pool.maxThreadCount());
        QVERIFY(pool.waitForDone(10'000));
        // A result handed back to this thread would need the event loop, so it runs briefly to
        // give a wrong delivery the chance to show up.
        QTest::qWait(50);
        QVERIFY(!delivered);
    }

    void healthIsTrueOnlyForHealthy()
    {
        BackendFixture f;
        const auto health = [&] { return *awaitResult<bool>([&](auto done) { f.backend.checkHealth(&f.context, done); }); };

        f.server.routeJson("GET", "/health", {{"status", "healthy"}});
        QVERIFY(health());
        // Setting the route again replaces the earlier answer. Status 200 isn't enough: the
        // "status" text has to be "healthy".
        f.server.routeJson("GET", "/health", {{"status", "ok"}});
        QVERIFY(!health());

        f.server.route("GET", "/health", [](const RecordedRequest &) { return FixtureResponse::text("down", 503); });
        LogCapture log;
        QVERIFY(!health());
        QVERIFY(log.contains(QStringLiteral("健康检查失败: HTTP 503: down")));
        QVERIFY(log.contains(QStringLiteral("状态码: 503")));
        QVERIFY(log.contains(QStringLiteral("响应数据: down")));
        QVERIFY(!f.server.requestsTo("/health").back().hasHeader("Authorization"));
    }

    void healthIsFalseWhenTheServerIsGone()
    {
        BackendFixture f;
        f.server.stop();
        LogCapture log;
        // The star takes the delivered bool out of the optional, so the negation tests the answer
        // itself and not whether one came.
        QVERIFY(!*awaitResult<bool>([&](auto done) { f.backend.checkHealth(&f.context, done); }));
        // A stopped server gives no HTTP status, so only the label is matched.
        QVERIFY(log.contains(QStringLiteral("状态码: ")));
    }

    void preferencesAreGuarded()
    {
        BackendFixture f;
        QVERIFY(!f.backend.prefsGetString("app_theme_mode"));
        f.backend.prefsSetString("app_theme_mode", "dark");
        QCOMPARE(f.backend.prefsGetString("app_theme_mode"), std::optional<QString>(QStringLiteral("dark")));
        f.backend.prefsRemove("app_theme_mode");
        QVERIFY(!f.backend.prefsGetString("app_theme_mode"));

        // The number is written straight to the settings, past prefsSetString. Reading it as a
        // string gives none and a log line, not "42".
        f.preferences.settings().setValue("count", 42);
        LogCapture log;
        QVERIFY(!f.backend.prefsGetString("count"));
        QVERIFY(log.contains(QStringLiteral("[prefsGetString] 读取失败 key=count: ")));
    }

    void preferencesSurviveANewStore()
    {
        BackendFixture f;
        f.backend.prefsSetString("device_uuid", "abc");
        // The fixture's own store is still open on this file, so the value must be visible to a
        // second store without the first being destroyed.
        PreferenceStore reopened(f.dir.filePath("prefs.ini"));
        QCOMPARE(reopened.settings().value("device_uuid").toString(), QStringLiteral("abc"));
    }
};

// Supplies a main() with a QCoreApplication, whose event loop the asynchronous calls need. The
// .moc include below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestBackendClient)
#include "tst_backend_client.moc"
