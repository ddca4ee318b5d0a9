#include "backend_fixture.h"
#include "log_capture.h"

#include <QTest>

class TestAuthRequests : public QObject
{
    Q_OBJECT

    static Json loginAnswer() { return {{"access_token", "tok"}, {"user", {{"id", "u1"}, {"username", "a"}}}}; }

    static std::optional<QString> sendCode(BackendFixture &f)
    {
        return *awaitResult<std::optional<QString>>(
            [&](auto done) { f.backend.sendSmsCode(QStringLiteral("13800000000"), &f.context, done); });
    }

    static std::optional<LoginResult> smsLogin(BackendFixture &f, std::optional<QString> deviceId = std::nullopt,
                                               std::optional<QString> invitation = std::nullopt)
    {
        return *awaitResult<std::optional<LoginResult>>([&](auto done) {
            f.backend.loginWithSmsCode(QStringLiteral("123456"), deviceId, QStringLiteral("13800000000"), invitation,
                                       &f.context, done);
        });
    }

private slots:
    void smsLoginBodyKeepsItsKeyOrder_data()
    {
        QTest::addColumn<std::optional<QString>>("deviceId");
        QTest::addColumn<std::optional<QString>>("invitation");
        QTest::addColumn<QByteArray>("body");
        const std::optional<QString> none;
        QTest::newRow("neither") << none << none
                                 << QByteArray(R"({"phone":"13800000000","code":"123456","platform":"windows"})");
        QTest::newRow("empty invitation") << none << std::optional<QString>(QString())
                                          << QByteArray(R"({"phone":"13800000000","code":"123456","platform":"windows"})");
        QTest::newRow("both") << std::optional<QString>("win-abc") << std::optional<QString>("REF1")
                              << QByteArray(R"({"phone":"13800000000","code":"123456","ref_code":"REF1",)"
                                            R"("device_id":"win-abc","platform":"windows"})");
        QTest::newRow("device only") << std::optional<QString>("win-abc") << none
                                     << QByteArray(R"({"phone":"13800000000","code":"123456",)"
                                                   R"("device_id":"win-abc","platform":"windows"})");
    }
    void smsLoginBodyKeepsItsKeyOrder()
    {
        QFETCH(std::optional<QString>, deviceId);
        QFETCH(std::optional<QString>, invitation);
        QFETCH(QByteArray, body);
        BackendFixture f;
        f.server.routeJson("POST", "/api/v1/auth/sms/login", loginAnswer());
        const std::optional<LoginResult> result = smsLogin(f, deviceId, invitation);
        QVERIFY(result);
        QCOMPARE(result->token, QStringLiteral("tok"));
        QCOMPARE(QByteArray::fromStdString(f.server.requestsTo("/api/v1/auth/sms/login").at(0).body), body);
    }

    void passwordAndCodeRequestsSendTheirBodies()
    {
        BackendFixture f;
        f.server.routeJson("POST", "/api/v1/auth/login", loginAnswer());
        f.server.routeJson("POST", "/api/v1/auth/sms/send", {{"message", "ok"}});
        f.server.routeJson("PUT", "/api/v1/auth/password/set", {{"message", "ok"}});
        QVERIFY(*awaitResult<std::optional<LoginResult>>([&](auto done) {
            f.backend.loginWithPassword(QStringLiteral("13800000000"), QStringLiteral(" pw "), &f.context, done);
        }));
        QVERIFY(!sendCode(f));
        QVERIFY(!*awaitResult<std::optional<QString>>(
            [&](auto done) { f.backend.setPassword(QStringLiteral("secret1"), &f.context, done); }));

        QCOMPARE(f.server.requestsTo("/api/v1/auth/login").at(0).body,
                 std::string(R"({"email":"13800000000","password":" pw "})"));
        QCOMPARE(f.server.requestsTo("/api/v1/auth/sms/send").at(0).body,
                 std::string(R"({"phone":"13800000000","purpose":"login"})"));
        const RecordedRequest password = f.server.requestsTo("/api/v1/auth/password/set").at(0);
        QCOMPARE(password.method, std::string("PUT"));
        QCOMPARE(password.body, std::string(R"({"new_password":"secret1"})"));
    }

    void codeRequestFailureUsesTheServerReasonOnlyWhenItIsAText_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        const QString fallback = QStringLiteral("验证码发送失败，请稍后再试");
        QTest::newRow("detail text") << QByteArray("application/json") << QByteArray(R"({"detail":"请求过于频繁"})")
                                     << QStringLiteral("请求过于频繁");
        QTest::newRow("detail list") << QByteArray("application/json")
                                     << QByteArray(R"({"detail":[{"msg":"bad phone"}]})") << fallback;
        QTest::newRow("plain text") << QByteArray("text/plain") << QByteArray("Bad Gateway") << fallback;
        QTest::newRow("web page") << QByteArray("text/html") << QByteArray("<html><body>502</body></html>")
                                  << fallback;
    }
    void codeRequestFailureUsesTheServerReasonOnlyWhenItIsAText()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        BackendFixture f;
        f.server.route("POST", "/api/v1/auth/sms/send", [&](const RecordedRequest &) {
            FixtureResponse response = FixtureResponse::text(body.toStdString(), 429);
            response.contentType = contentType.toStdString();
            return response;
        });
        QCOMPARE(sendCode(f), std::optional<QString>(failure));
    }

    // Only a refusal of the server says the code is wrong; a server failure or
    // no answer at all gets the text for trying again later.
    void failedSmsLoginLeavesTheReasonOrNone_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("fault");
        QTest::addColumn<std::optional<QString>>("reason");
        const std::optional<QString> later(QStringLiteral("登录失败，请稍后重试"));
        const int none = int(FixtureResponse::Fault::None);
        QTest::newRow("refused with a reason") << 400 << QByteArray(R"({"detail":"验证码错误"})") << none
                                               << std::optional<QString>(QStringLiteral("验证码错误"));
        QTest::newRow("refused without a reason") << 400 << QByteArray("{}") << none << std::optional<QString>();
        QTest::newRow("gateway page") << 502 << QByteArray("<html><body>502 Bad Gateway</body></html>") << none
                                      << later;
        QTest::newRow("server failure with a reason") << 503 << QByteArray(R"({"detail":"维护中"})") << none
                                                      << std::optional<QString>(QStringLiteral("维护中"));
        QTest::newRow("cut connection") << 200 << QByteArray("{\"acc") << int(FixtureResponse::Fault::Close)
                                        << later;
        QTest::newRow("no server") << 0 << QByteArray() << none << later;
    }
    void failedSmsLoginLeavesTheReasonOrNone()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, fault);
        QFETCH(std::optional<QString>, reason);
        BackendFixture f;
        f.server.route("POST", "/api/v1/auth/sms/login", [&](const RecordedRequest &) {
            FixtureResponse response = FixtureResponse::text(body.toStdString(), status);
            response.fault = FixtureResponse::Fault(fault);
            return response;
        });
        if (status == 0)
            f.server.stop();
        f.backend.lastAuthError = QStringLiteral("earlier reason");
        QVERIFY(!smsLogin(f));
        QCOMPARE(f.backend.lastAuthError, reason);
    }

    void smsLoginAnswerThatDoesNotParseAsksToTryAgain()
    {
        BackendFixture f;
        LogCapture log;
        f.server.routeJson("POST", "/api/v1/auth/sms/login", {{"access_token", "tok"}, {"user", {{"username", "a"}}}});
        QVERIFY(!smsLogin(f));
        QCOMPARE(f.backend.lastAuthError, std::optional<QString>(QStringLiteral("登录失败，请稍后重试")));
        QVERIFY(log.contains(QStringLiteral("验证码登录失败: ")));
    }

    void loginAnswerWithoutTokenOrUserIdFails()
    {
        BackendFixture f;
        LogCapture log;
        const auto login = [&] {
            return *awaitResult<std::optional<LoginResult>>(
                [&](auto done) { f.backend.loginWithPassword("a", "b", &f.context, done); });
        };
        f.server.routeJson("POST", "/api/v1/auth/login", {{"user", {{"id", "u1"}, {"username", "a"}}}});
        QVERIFY(!login());
        f.server.routeJson("POST", "/api/v1/auth/login",
                           {{"access_token", "secret-token-1"}, {"user", {{"username", "a"}}}});
        QVERIFY(!login());
        f.server.routeJson("POST", "/api/v1/auth/login", {{"detail", "wrong"}}, 401);
        QVERIFY(!login());
        QCOMPARE(log.count(QStringLiteral("登录失败: ")), 3);
        QVERIFY(log.contains(QStringLiteral("unexpected answer (keys: access_token, user)")));
        QVERIFY(!log.contains(QStringLiteral("secret-token-1")));
    }

    void currentUserIsReadWithTheToken()
    {
        BackendFixture f;
        f.server.routeJson("GET", "/api/v1/auth/me", {{"id", "u1"}, {"username", "a"}, {"role", "admin"}});
        f.backend.setToken(QStringLiteral("tok"));
        const auto user = *awaitResult<std::optional<AuthUser>>(
            [&](auto done) { f.backend.getCurrentUser(&f.context, done); });
        QVERIFY(user && user->role == UserRole::admin);
        QCOMPARE(f.server.requestsTo("/api/v1/auth/me").at(0).header("Authorization"), std::string("Bearer tok"));

        LogCapture log;
        f.server.routeJson("GET", "/api/v1/auth/me", {{"id", "u1"}});
        QVERIFY(!*awaitResult<std::optional<AuthUser>>([&](auto done) { f.backend.getCurrentUser(&f.context, done); }));
        QVERIFY(log.contains(QStringLiteral("获取用户信息失败: ")));
    }

    void refusedProfileUpdateNamesTheStatusOrTheNetwork()
    {
        BackendFixture f;
        ProfileUpdate update;
        update.username = QStringLiteral("alice");
        const auto save = [&] {
            return *awaitResult<std::optional<AuthUser>>(
                [&](auto done) { f.backend.updateProfile(update, &f.context, done); });
        };
        LogCapture log;
        f.server.route("PUT", "/api/v1/auth/profile",
                       [](const RecordedRequest &) { return FixtureResponse::text("oops", 500); });
        QVERIFY(!save());
        QCOMPARE(f.backend.lastAuthError, std::optional<QString>(QStringLiteral("资料保存失败（500）")));
        QVERIFY(log.contains(QStringLiteral("更新资料失败: HTTP 500: oops")));

        f.server.routeJson("PUT", "/api/v1/auth/profile", {{"detail", "用户名已存在"}}, 409);
        QVERIFY(!save());
        QCOMPARE(f.backend.lastAuthError, std::optional<QString>(QStringLiteral("用户名已存在")));

        f.server.routeJson("PUT", "/api/v1/auth/profile", {{"id", "u1"}});
        QVERIFY(!save());
        QCOMPARE(f.backend.lastAuthError, std::optional<QString>(QStringLiteral("资料保存失败，请稍后再试")));

        f.server.routeJson("PUT", "/api/v1/auth/profile", {{"id", "u1"}, {"username", "alice"}});
        QCOMPARE(save()->username, QStringLiteral("alice"));

        BackendFixture gone;
        gone.server.stop();
        QVERIFY(!*awaitResult<std::optional<AuthUser>>(
            [&](auto done) { gone.backend.updateProfile(update, &gone.context, done); }));
        QCOMPARE(gone.backend.lastAuthError, std::optional<QString>(QStringLiteral("资料保存失败（网络错误）")));
    }

    void accountDeletionSucceedsOnEverySuccessStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("200") << 200;
        QTest::newRow("204") << 204;
    }
    void accountDeletionSucceedsOnEverySuccessStatus()
    {
        QFETCH(int, status);
        BackendFixture f;
        f.server.route("DELETE", "/api/v1/auth/account",
                       [status](const RecordedRequest &) { return FixtureResponse::text("", status); });
        const auto failure = awaitResult<std::optional<QString>>(
            [&](auto done) { f.backend.deleteAccount(&f.context, done); });
        QVERIFY(failure);
        QVERIFY(!*failure);
        QCOMPARE(f.server.requestsTo("/api/v1/auth/account").at(0).method, std::string("DELETE"));
    }

    void accountDeletionFailurePassesTheReason()
    {
        BackendFixture f;
        const auto remove = [&] {
            return *awaitResult<std::optional<QString>>([&](auto done) { f.backend.deleteAccount(&f.context, done); });
        };
        LogCapture log;
        f.server.routeJson("DELETE", "/api/v1/auth/account", {{"detail", "有未结算的佣金"}}, 400);
        QCOMPARE(remove(), std::optional<QString>(QStringLiteral("有未结算的佣金")));
        QVERIFY(log.contains(QStringLiteral("注销账号失败: 有未结算的佣金")));

        f.server.route("DELETE", "/api/v1/auth/account",
                       [](const RecordedRequest &) { return FixtureResponse::text("down", 503); });
        QCOMPARE(remove(), std::optional<QString>(QStringLiteral("注销失败，请稍后重试")));
        QVERIFY(log.contains(QStringLiteral("注销账号失败: HTTP 503: down")));
    }

    void cannedServerAcceptsOnlyItsSmsCode()
    {
        BackendFixture f;
        addAuthRoutes(f.server, "654321");
        QVERIFY(!smsLogin(f));
        QCOMPARE(f.backend.lastAuthError, std::optional<QString>(QStringLiteral("验证码错误或已过期")));

        const std::optional<LoginResult> result = *awaitResult<std::optional<LoginResult>>([&](auto done) {
            f.backend.loginWithSmsCode("654321", std::nullopt, "13800001234", std::nullopt, &f.context, done);
        });
        QVERIFY(result);
        f.backend.setToken(result->token);
        const auto user =
            *awaitResult<std::optional<AuthUser>>([&](auto done) { f.backend.getCurrentUser(&f.context, done); });
        QVERIFY(user);
        QCOMPARE(user->id, result->user.id);
        QCOMPARE(user->phone, std::optional<QString>(QStringLiteral("13800001234")));
    }
};

QTEST_GUILESS_MAIN(TestAuthRequests)
#include "tst_auth_requests.moc"
