// In most signed-in starts the first session list left before the stored
// token was read back, met a 401, and the next try came 300 s later.
#include "backend_fixture.h"

#include "assistant/model_config_service.h"
#include "assistant/sync_after_restore.h"
#include "data/store/chat_database.h"
#include "data/store/chat_sync_service.h"
#include "platform/secret_store.h"
#include "services/auth/auth_provider.h"
#include "services/auth/current_user.h"
#include "services/auth/token_store.h"

#include <QTest>

namespace {

// A credential store that answers a read only when the test says so, as a
// slow system keychain does.
class SlowSecretStore final : public SecretStore
{
public:
    void read(const QString &, QObject *context, std::function<void(SecretRead)> done) override
    {
        // The QPointer is empty once the context object has been destroyed, so an answer given
        // after that is dropped and the callback never runs against a dead receiver.
        pending_ = [context = QPointer<QObject>(context), done = std::move(done)] {
            if (context)
                done(SecretRead{SecretRead::Status::Found, QStringLiteral("tok-1"), QString()});
        };
    }
    void write(const QString &, const QString &, QObject *, std::function<void(QString)> done) override { done({}); }
    void remove(const QString &, QObject *, std::function<void(QString)> done) override { done({}); }

    bool reading() const { return bool(pending_); }
    // The exchange empties pending_ before the stored call runs, so a new read started from inside
    // the callback is kept and not wiped afterwards. It needs a read to be pending, because
    // calling an empty std::function throws.
    void answer() { std::exchange(pending_, nullptr)(); }

private:
    std::function<void()> pending_;
};

}  // namespace

// Holds the token read open while the sync is asked to start, checks that no session request
// leaves, then releases the token and follows the sync to its end.
class TestSyncAfterRestore : public QObject
{
    Q_OBJECT

private slots:
    void theFirstSyncCarriesTheRestoredSignIn()
    {
        BackendFixture f;
        addCannedRoutes(f.server);
        f.server.routeJson("GET", "/api/v1/auth/me", {{"id", "u1"}, {"username", "alice"}, {"role", "user"}});
        for (const char *method : {"GET", "POST"}) {
            // Without an Authorization header a session request gets a 401 here. With one it is
            // passed on, so the reply depends on the header alone.
            f.server.route(method, "/api/v1/sessions.*", [](const RecordedRequest &request) {
                return request.hasHeader("Authorization") ? FixtureResponse::passOn()
                                                          : FixtureResponse::json({{"detail", "未登录"}}, 401);
            });
        }
        ManualClock clock{QDateTime::currentDateTime()};
        SlowSecretStore secrets;
        TokenStore tokens{secrets, f.backend};
        ModelConfigService modelConfig{f.backend};
        CurrentUser currentUser;
        ChatDatabase db{clock, f.dir.path()};
        ChatSyncService sync{f.backend, db, clock};
        // Saved before the sync starts, so there is a local session whose status can show at the
        // end that the sync really went through.
        db.saveSession({.id = "s1", .title = "离线写下的"});

        AuthProvider auth{f.backend, tokens, modelConfig, currentUser, clock};
        startSyncAfterRestore(auth, sync);
        bool done = false;
        sync.start([&done] { done = true; });
        QTRY_VERIFY(secrets.reading());
        // An absence cannot be polled for, so this gives a premature request 50 ms to reach the
        // server before the list is checked.
        QTest::qWait(50);
        QVERIFY(f.server.requestsTo("/api/v1/sessions").empty());

        secrets.answer();
        QTRY_VERIFY(done);
        QTRY_VERIFY(!sync.isSyncing());
        QVERIFY(auth.user());
        QCOMPARE(db.getSession("s1")->synced, SyncStatus::synced);
        // rfind with position 0 matches at the start of the path or not at all, so a request
        // passes if it is signed in or lies outside the sessions routes. The loop covers the whole
        // run, including anything sent before the token was answered.
        for (const RecordedRequest &request : f.server.requests())
            QVERIFY2(request.hasHeader("Authorization") || request.path.rfind("/api/v1/sessions", 0) != 0,
                     request.path.c_str());
    }
};

QTEST_GUILESS_MAIN(TestSyncAfterRestore)
#include "tst_sync_after_restore.moc"
