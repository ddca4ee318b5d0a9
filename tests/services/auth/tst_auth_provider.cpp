/*
 * Drives the session through restore, login, refresh, retry and logout against a fixture HTTP
 * server, then checks the user, the backend token, the stored token and the notifications. A test
 * first stores a token and sets routes, then builds the provider, which begins restoring without a
 * further call. Retry timing follows a manual clock, while HTTP answers and credential store
 * callbacks arrive through the real event loop, so tests advance the one and wait for the other.
 * Two further credential stores play a machine without a secret service and one that refuses to
 * delete.
 */
#include "backend_fixture.h"
#include "log_capture.h"

#include "platform/secret_store.h"
#include "services/auth/auth_provider.h"
#include "services/auth/current_user.h"
#include "services/auth/model_config_loader.h"
#include "services/auth/token_store.h"

#include <QFile>
#include <QTest>

#include <memory>

namespace {

// Stands in for the model settings load, which belongs to the model client.
struct CountingModelConfig final : ModelConfigLoader
{
    // Tests compare this count to show that a sign-in loads the settings once and that a dropped
    // answer loads nothing.
    int loads = 0;
    void loadModelConfig(QObject *context, std::function<void()> done) override
    {
        ++loads;
        // Queued, so the callback runs from the event loop after the caller has returned, and not
        // at all if the context is destroyed first.
        QMetaObject::invokeMethod(context, std::move(done), Qt::QueuedConnection);
    }
};

// A credential store that never answers, as on a machine without one.
struct AbsentSecretStore final : SecretStore
{
    void read(const QString &, QObject *context, std::function<void(SecretRead)> done) override
    {
        // The refusal is queued as well, so the caller does not see its callback run inside its
        // own call.
        QMetaObject::invokeMethod(context, [done] {
            done(SecretRead{SecretRead::Status::Unavailable, {}, QStringLiteral("no secret service")});
        }, Qt::QueuedConnection);
    }
    void write(const QString &, const QString &, QObject *context, std::function<void(QString)> done) override
    {
        QMetaObject::invokeMethod(context, [done] { done(QStringLiteral("no secret service")); }, Qt::QueuedConnection);
    }
    void remove(const QString &, QObject *context, std::function<void(QString)> done) override
    {
        QMetaObject::invokeMethod(context, [done] { done(QStringLiteral("no secret service")); }, Qt::QueuedConnection);
    }
};

// A credential store that keeps entries but cannot delete them.
struct UndeletableSecretStore final : SecretStore
{
    void read(const QString &key, QObject *context, std::function<void(SecretRead)> done) override
    {
        memory.read(key, context, std::move(done));
    }
    void write(const QString &key, const QString &value, QObject *context, std::function<void(QString)> done) override
    {
        memory.write(key, value, context, std::move(done));
    }
    void remove(const QString &, QObject *context, std::function<void(QString)> done) override
    {
        // Reports a failure and leaves the entry in memory, so a later read still finds the token.
        QMetaObject::invokeMethod(context, [done] { done(QStringLiteral("access denied")); }, Qt::QueuedConnection);
    }
    MemorySecretStore memory;
};

// The user name follows from the id, so id "B" gives "name-B". The birth date is there so that a
// sign-in also fills the profile context.
Json userJson(const std::string &id, const std::string &role = "user")
{
    return {{"id", id}, {"username", "name-" + id}, {"role", role}, {"birth_date", "1990-05-01"}};
}

Json loginJson(const std::string &token, const std::string &id)
{
    return {{"access_token", token}, {"user", userJson(id)}};
}

// The delay opens a window in which a test can log in or out while the answer is still on its way.
FixtureResponse delayed(FixtureResponse response, int ms)
{
    response.delayMs = ms;
    return response;
}

// The session holder over the fixture server, an in-memory credential store
// and a clock that moves only when the test says so.
struct SessionFixture : BackendFixture
{
    ManualClock manual;
    MemorySecretStore memory;
    // A test that wants another store must change this before the token store is built, because
    // create() and storeToken() bind to whatever it points at then.
    SecretStore *secrets = &memory;
    std::unique_ptr<TokenStore> tokens;
    CurrentUser current;
    CountingModelConfig modelConfig;
    // Declared after the objects passed to its constructor, so it is destroyed before them.
    std::unique_ptr<AuthProvider> auth;
    // Keeps counting over the whole fixture. A test that restores a second time sets it back to 0,
    // or restored() would find its count already reached.
    int notifications = 0;

    void create()
    {
        // An existing token store is kept. It may hold a token saved by storeToken(), and a test
        // that resets only the provider needs it to survive.
        if (!tokens)
            tokens = std::make_unique<TokenStore>(*secrets, backend);
        auth = std::make_unique<AuthProvider>(backend, *tokens, modelConfig, current, manual);
        // Connected after construction, so only signals sent from here on are counted.
        QObject::connect(auth.get(), &AuthProvider::changed, &context, [this] { ++notifications; });
    }

    bool restored()
    {
        create();
        // Restoring with no token gives exactly two notifications, so fewer than two means the
        // restore has not run its course. The flag alone would not show that the final
        // notification was delivered.
        return QTest::qWaitFor([this] { return notifications >= 2 && !auth->isRestoring(); });
    }

    // Call this before create(): it replaces the token store, which destroys the one an existing
    // provider was given. It waits for the save, so the next restore finds the token in place.
    void storeToken(const QString &token)
    {
        tokens = std::make_unique<TokenStore>(*secrets, backend);
        bool saved = false;
        tokens->save(token, &context, [&saved] { saved = true; });
        (void)QTest::qWaitFor([&saved] { return saved; });
    }

    // Asks the token store and not the credential store below it, so it also sees a token that is
    // held only in memory.
    std::optional<QString> storedToken()
    {
        return *awaitResult<std::optional<QString>>([this](auto done) { tokens->load(&context, done); });
    }

    // Every request answered and its answer handled.
    bool settled()
    {
        // An open request is a child of the transport, so none left means that each answer has
        // been handled. If no request was started this succeeds at once, which lets tests check
        // that a clock step sent nothing.
        return QTest::qWaitFor([this] { return transport.findChildren<HttpCall *>().isEmpty(); });
    }

    bool passwordLogin(const QString &account = QStringLiteral("13800000000"))
    {
        return *awaitResult<bool>([&](auto done) { auth->passwordLogin(account, QStringLiteral("pw"), done); });
    }

    // A later call changes the answer for the requests that follow, so a test can switch from an
    // outage to a working server midway.
    void routeMe(FixtureResponse response)
    {
        server.route("GET", "/api/v1/auth/me", [response](const RecordedRequest &) { return response; });
    }

    // A running total since the fixture was made, not a count per step.
    size_t meRequests() const { return server.requestsTo("/api/v1/auth/me").size(); }
};

}  // namespace

class TestAuthProvider : public QObject
{
    Q_OBJECT

private slots:
    void withoutStoredTokenRestoreEndsSignedOut()
    {
        SessionFixture f;
        QVERIFY(f.restored());
        QCOMPARE(f.notifications, 2);
        QVERIFY(!f.auth->user());
        QVERIFY(f.auth->isGuest());
        // Without a token there is nothing to ask the server, so restoring must end without a
        // request.
        QCOMPARE(f.server.requestCount(), size_t(0));
        QVERIFY(!f.current.currentUserId);
    }

    void storedTokenRestoresTheUser()
    {
        SessionFixture f;
        f.storeToken(QStringLiteral("tok-A"));
        f.routeMe(FixtureResponse::json(userJson("A", "admin")));
        QVERIFY(f.restored());
        QCOMPARE(f.auth->user()->id, QStringLiteral("A"));
        QVERIFY(!f.auth->isGuest());
        QCOMPARE(f.current.currentUserId, std::optional<QString>(QStringLiteral("A")));
        // The profile context is filled by the same restore, from the birth date in the answer.
        QVERIFY(f.current.profileContext.contains(QStringLiteral("出生日期：1990-05-01")));
        QCOMPARE(f.modelConfig.loads, 1);
        QCOMPARE(f.server.requestsTo("/api/v1/auth/me").at(0).header("Authorization"), std::string("Bearer tok-A"));
    }

    void rejectedTokenIsRemovedWithoutRetry()
    {
        SessionFixture f;
        f.storeToken(QStringLiteral("tok-old"));
        // A 401 is a verdict on the token itself, so it is removed. A 503 or a closed connection
        // says nothing about the token and leads to retries instead.
        f.routeMe(FixtureResponse::json({{"detail", "expired"}}, 401));
        QVERIFY(f.restored());
        QVERIFY(f.settled());
        QVERIFY(!f.auth->user());
        QVERIFY(!f.backend.token());
        QVERIFY(!f.auth->isRetrying());
        QVERIFY(!f.storedToken());
        // Four retry periods of 30 seconds pass, and the total stays at the one request made by
        // the restore.
        f.manual.advance(120'000);
        QCOMPARE(f.meRequests(), size_t(1));
    }

    void unreachableServerIsRetriedEveryThirtySecondsUntilItAnswers()
    {
        SessionFixture f;
        f.storeToken(QStringLiteral("tok-A"));
        f.routeMe(FixtureResponse::text("down", 503));
        LogCapture log;
        QVERIFY(f.restored());
        QVERIFY(f.auth->isRetrying());
        QCOMPARE(log.count(QStringLiteral("[AuthProvider] 网络故障，启动自动重试（每30秒）")), 1);

        // One millisecond short of the period: no new request yet. The next step of 1 ms completes
        // the 30,000 ms and sends the second one.
        f.manual.advance(29'999);
        QVERIFY(f.settled());
        QCOMPARE(f.meRequests(), size_t(1));
        f.manual.advance(1);
        QVERIFY(f.settled());
        QCOMPARE(f.meRequests(), size_t(2));
        QVERIFY(!f.auth->user());

        // From here the server answers, so the next tick, the third request in total, signs the
        // user in.
        f.routeMe(FixtureResponse::json(userJson("A")));
        f.manual.advance(30'000);
        QTRY_VERIFY(log.contains(QStringLiteral("[AuthProvider] 自动重试成功，已恢复登录态")));
        QCOMPARE(f.auth->user()->id, QStringLiteral("A"));
        QCOMPARE(f.modelConfig.loads, 1);
        QVERIFY(!f.auth->isRetrying());
        // Three more periods would raise the total to 6 if the retries went on. It stays at 3: the
        // restore, the failed retry and the successful one.
        f.manual.advance(90'000);
        QVERIFY(f.settled());
        QCOMPARE(f.meRequests(), size_t(3));
        // An outage must not cost the user the stored token.
        QCOMPARE(f.storedToken(), std::optional<QString>(QStringLiteral("tok-A")));
    }

    void logoutDuringRetryDropsTheTickInFlight()
    {
        SessionFixture f;
        f.storeToken(QStringLiteral("tok-A"));
        // A connection closed without an answer has to start the retries just as a 503 does.
        f.server.route("GET", "/api/v1/auth/me", [](const RecordedRequest &) {
            return FixtureResponse::fail(FixtureResponse::Fault::Close);
        });
        QVERIFY(f.restored());
        QVERIFY(f.settled());
        QVERIFY(f.auth->isRetrying());

        f.routeMe(delayed(FixtureResponse::json(userJson("A")), 300));
        f.manual.advance(30'000);
        // Waits until the server has the request. Otherwise the logout could come before the tick
        // was sent, and the late answer would not be tested.
        QTRY_COMPARE(f.meRequests(), size_t(2));
        bool loggedOut = false;
        f.auth->logout([&] { loggedOut = true; });
        QVERIFY(f.settled());
        QVERIFY(loggedOut);
        QVERIFY(!f.auth->user());
        QVERIFY(!f.current.currentUserId);
        QVERIFY(!f.backend.token());
        QVERIFY(!f.storedToken());
        // A late answer that was still accepted would have signed the user in and loaded the
        // settings.
        QCOMPARE(f.modelConfig.loads, 0);
        // The logout must also stop the timer, so four more periods leave the total at 2.
        f.manual.advance(120'000);
        QVERIFY(f.settled());
        QCOMPARE(f.meRequests(), size_t(2));
    }

    void loginOfAnotherAccountDuringRestoreWins()
    {
        SessionFixture f;
        f.storeToken(QStringLiteral("tok-A"));
        f.routeMe(delayed(FixtureResponse::json(userJson("A")), 300));
        f.server.routeJson("POST", "/api/v1/auth/login", loginJson("tok-B", "B"));
        // Only create(), because the restore has to be still pending when the login starts.
        f.create();
        QTRY_COMPARE(f.meRequests(), size_t(1));
        // This login is answered at once, while the answer for user A is held back for 300 ms and
        // arrives in a session that already belongs to B.
        QVERIFY(f.passwordLogin());
        QVERIFY(f.settled());
        QVERIFY(!f.auth->isRestoring());
        QCOMPARE(f.auth->user()->id, QStringLiteral("B"));
        QCOMPARE(f.current.currentUserId, std::optional<QString>(QStringLiteral("B")));
        QCOMPARE(f.backend.token(), std::optional<QString>(QStringLiteral("tok-B")));
        QCOMPARE(f.storedToken(), std::optional<QString>(QStringLiteral("tok-B")));
        // The one load belongs to B. Accepting the late answer for A would have made it two.
        QCOMPARE(f.modelConfig.loads, 1);
    }

    void loginAnswerArrivingAfterLogoutIsDropped()
    {
        SessionFixture f;
        QVERIFY(f.restored());
        f.server.route("POST", "/api/v1/auth/login",
                       [](const RecordedRequest &) { return delayed(FixtureResponse::json(loginJson("tok-B", "B")), 300); });
        std::optional<bool> ok;
        f.auth->passwordLogin("13800000000", "pw", [&](bool result) { ok = result; });
        QTRY_COMPARE(f.server.requestsTo("/api/v1/auth/login").size(), size_t(1));
        f.auth->logout();
        // The callback must still come, with false, so that a caller waiting for the login is
        // released.
        QTRY_VERIFY(ok);
        QVERIFY(!*ok);
        QVERIFY(!f.auth->isBusy());
        QVERIFY(!f.auth->user());
        QVERIFY(!f.backend.token());
        QVERIFY(!f.storedToken());
    }

    // Each row pairs a server answer with the text shown to the user. A 401 and a 200 without a
    // user id read the same for a password login. An SMS login shows the server's detail if there
    // is one and a fixed text for "{}". An HTML gateway page gives the general failure text for
    // both kinds.
    void failedLoginsExplainWhy_data()
    {
        QTest::addColumn<bool>("sms");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("errorText");
        QTest::newRow("wrong password") << false << 401 << QByteArray(R"({"detail":"bad"})") << "邮箱或密码错误";
        QTest::newRow("password answer without user id")
            << false << 200 << QByteArray(R"({"access_token":"t","user":{"username":"a"}})") << "邮箱或密码错误";
        QTest::newRow("sms with reason") << true << 400 << QByteArray(R"({"detail":"验证码已失效"})") << "验证码已失效";
        QTest::newRow("sms refused without reason") << true << 400 << QByteArray("{}") << "验证码错误或已过期";
        QTest::newRow("sms answered by a gateway page")
            << true << 502 << QByteArray("<html><body>502 Bad Gateway</body></html>") << "登录失败，请稍后重试";
        QTest::newRow("password answered by a gateway page")
            << false << 502 << QByteArray("<html><body>502 Bad Gateway</body></html>") << "登录失败，请稍后重试";
        QTest::newRow("sms answer without token")
            << true << 200 << QByteArray(R"({"user":{"id":"u","username":"a"}})") << "登录失败，请稍后重试";
    }
    void failedLoginsExplainWhy()
    {
        QFETCH(bool, sms);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, errorText);
        SessionFixture f;
        QVERIFY(f.restored());
        // The body goes out as plain text, so a row can carry HTML or an incomplete answer
        // unchanged.
        f.server.route("POST", sms ? "/api/v1/auth/sms/login" : "/api/v1/auth/login",
                       [status, body](const RecordedRequest &) { return FixtureResponse::text(body.toStdString(), status); });
        // The busy state is over by the time the login has finished, so it is sampled at each
        // change signal and remembered.
        bool busySeen = false;
        QObject::connect(f.auth.get(), &AuthProvider::changed, &f.context, [&] { busySeen |= f.auth->isBusy(); });
        const bool ok = *awaitResult<bool>([&](auto done) {
            if (sms)
                f.auth->smsLogin("123456", QStringLiteral("win-x"), "13800000000", std::nullopt, done);
            else
                f.auth->passwordLogin("13800000000", "pw", done);
        });
        QVERIFY(!ok);
        QVERIFY(busySeen);
        QVERIFY(!f.auth->isBusy());
        QCOMPARE(f.auth->errorText(), std::optional<QString>(errorText));
        QVERIFY(!f.auth->user());
    }

    void codeRequestFailureBecomesTheErrorText()
    {
        SessionFixture f;
        QVERIFY(f.restored());
        f.server.routeJson("POST", "/api/v1/auth/sms/send", {{"detail", "发送过于频繁"}}, 429);
        const auto failure = *awaitResult<std::optional<QString>>(
            [&](auto done) { f.auth->requestSmsCode("13800000000", done); });
        QCOMPARE(failure, std::optional<QString>(QStringLiteral("发送过于频繁")));
        // The failure reaches the caller's callback and the provider's error text alike.
        QCOMPARE(f.auth->errorText(), failure);

        f.server.routeJson("POST", "/api/v1/auth/sms/send", {{"message", "ok"}});
        // No value means the code was sent, and that success must also clear the error left by the
        // refused request.
        QVERIFY(!*awaitResult<std::optional<QString>>([&](auto done) { f.auth->requestSmsCode("13800000000", done); }));
        QVERIFY(!f.auth->errorText());
    }

    void unauthorizedAnswerSignsTheUserOut()
    {
        SessionFixture f;
        QVERIFY(f.restored());
        f.server.routeJson("POST", "/api/v1/auth/login", loginJson("tok-B", "B"));
        QVERIFY(f.passwordLogin());
        f.routeMe(FixtureResponse::json({{"detail", "expired"}}, 401));
        // Taken after the login, so only notifications caused by the refresh count in the last
        // check.
        const int before = f.notifications;
        bool refreshed = false;
        f.auth->refreshUser([&] { refreshed = true; });
        QTRY_VERIFY(refreshed);
        QVERIFY(f.settled());
        QVERIFY(!f.auth->user());
        QVERIFY(!f.current.currentUserId);
        // Goes together with the user, or the birth data of the former user would stay in the
        // shared context.
        QCOMPARE(f.current.profileContext, QString());
        QVERIFY(!f.storedToken());
        QVERIFY(f.notifications >= before + 2);
    }

    void refreshKeepsTheUserWhenTheServerFails()
    {
        SessionFixture f;
        QVERIFY(f.restored());
        f.server.routeJson("POST", "/api/v1/auth/login", loginJson("tok-B", "B"));
        QVERIFY(f.passwordLogin());
        // The refresh callback carries no result, so this shows only that the refresh has ended.
        // What it did is checked on the user afterwards.
        const auto refresh = [&] {
            return awaitResult<bool>([&](auto done) { f.auth->refreshUser([done] { done(true); }); });
        };
        f.routeMe(FixtureResponse::text("down", 503));
        QVERIFY(refresh());
        QCOMPARE(f.auth->user()->username, QStringLiteral("name-B"));
        // This answer has no birth date. The user is replaced as a whole and not merged, so the
        // profile context becomes empty.
        f.routeMe(FixtureResponse::json({{"id", "B"}, {"username", "renamed"}, {"role", "user"}}));
        QVERIFY(refresh());
        QCOMPARE(f.auth->user()->username, QStringLiteral("renamed"));
        QCOMPARE(f.current.profileContext, QString());
    }

    void tokenStaysOutOfPreferencesAndLogs()
    {
        SessionFixture f;
        addAuthRoutes(f.server, "246810");
        LogCapture log;
        QVERIFY(f.restored());
        QVERIFY(*awaitResult<bool>(
            [&](auto done) { f.auth->smsLogin("246810", std::nullopt, "13800001234", std::nullopt, done); }));
        const QString token = *f.backend.token();
        QCOMPARE(f.storedToken(), std::optional<QString>(token));
        // Flushed before the file is read, as a token still waiting in memory would otherwise go
        // unnoticed.
        f.preferences.settings().sync();
        QFile prefs(f.dir.filePath(QStringLiteral("prefs.ini")));
        // If nothing was written there may be no file, and then there is nothing to search.
        if (prefs.open(QIODevice::ReadOnly))
            QVERIFY(!prefs.readAll().contains(token.toUtf8()));
        QVERIFY(!f.backend.prefsGetString(QStringLiteral("auth_token")));

        // Dropping the provider alone and restoring again plays a second start on the same token
        // store. The log capture spans both runs.
        f.auth.reset();
        f.notifications = 0;
        QVERIFY(f.restored());
        QCOMPARE(f.auth->user()->phone, std::optional<QString>(QStringLiteral("13800001234")));
        QVERIFY(!log.lines().join('\n').contains(token));
    }

    void tokenLeftInPreferencesMovesIntoTheStore()
    {
        SessionFixture f;
        // Planted before the provider exists, so the restore is what finds it and moves it.
        f.backend.prefsSetString(QStringLiteral("auth_token"), QStringLiteral("legacy-tok"));
        f.routeMe(FixtureResponse::json(userJson("A")));
        QVERIFY(f.restored());
        QCOMPARE(f.auth->user()->id, QStringLiteral("A"));
        QCOMPARE(f.server.requestsTo("/api/v1/auth/me").at(0).header("Authorization"),
                 std::string("Bearer legacy-tok"));
        // The entry must leave the preferences, not just be copied into the store.
        QVERIFY(!f.backend.prefsGetString(QStringLiteral("auth_token")));
        QCOMPARE(f.storedToken(), std::optional<QString>(QStringLiteral("legacy-tok")));
    }

    void aTokenTheStoreCannotDeleteDoesNotSignTheUserBackIn()
    {
        BackendFixture f;
        UndeletableSecretStore secure;
        {
            // The scope ends the first token store, so the second one cannot rely on anything the
            // first held in memory.
            TokenStore tokens(secure, f.backend);
            QVERIFY(awaitResult<bool>([&](auto done) { tokens.save("tok-1", &f.context, [done] { done(true); }); }));
            // Clearing has to finish although the store answers "access denied" and keeps the
            // entry.
            QVERIFY(awaitResult<bool>([&](auto done) { tokens.clear(&f.context, [done] { done(true); }); }));
        }
        TokenStore restarted(secure, f.backend);
        const auto loaded = awaitResult<std::optional<QString>>([&](auto done) { restarted.load(&f.context, done); });
        // First that the load answered at all, then that its answer holds no token. The two are
        // separate optionals.
        QVERIFY(loaded);
        QVERIFY(!loaded->has_value());
    }

    void withoutCredentialStoreTheTokenLivesInMemory()
    {
        SessionFixture f;
        AbsentSecretStore absent;
        // Set before restored(), since create() builds the token store on this pointer.
        f.secrets = &absent;
        f.server.routeJson("POST", "/api/v1/auth/login", loginJson("tok-B", "B"));
        f.routeMe(FixtureResponse::json(userJson("B")));
        LogCapture log;
        QVERIFY(f.restored());
        QVERIFY(f.passwordLogin());
        // The restore and the login both reach the unavailable store, yet the warning is logged
        // once.
        QCOMPARE(log.count(QStringLiteral("⚠️ [TokenStore] 系统凭据存储不可用，登录令牌仅保存在本次运行的内存中: ")), 1);
        QCOMPARE(f.storedToken(), std::optional<QString>(QStringLiteral("tok-B")));
        QVERIFY(!f.backend.prefsGetString(QStringLiteral("auth_token")));

        f.auth.reset();
        f.notifications = 0;
        // The token store outlives the provider, so the second restore finds the token in memory
        // and signs B in again.
        QVERIFY(f.restored());
        QCOMPARE(f.auth->user()->id, QStringLiteral("B"));
        f.auth->logout();
        QTRY_VERIFY(!f.storedToken());
        // Counted by prefix, so no other warning of the token store may have appeared during the
        // logout either.
        QCOMPARE(log.count(QStringLiteral("⚠️ [TokenStore]")), 1);
    }
};

QTEST_GUILESS_MAIN(TestAuthProvider)
#include "tst_auth_provider.moc"
