/*
 * Runs the home screen against a local test server, a manual clock and a log of startup actions,
 * to check what its first frame sets off and how that depends on the session. Setup owns the
 * services, and show() creates the screen and waits for its first frame actions. A test then signs
 * in or out, or moves the clock, and reads the log and the requests the server received. Server
 * answers arrive in real time and are waited for, while the referral check moves only with the
 * manual clock.
 */
#include "auth_fixture.h"
#include "services/auth/device_id_util.h"
#include "services/auth/event_tracker.h"
#include "platform/machine_id.h"
#include "ui/chat/home_screen.h"
#include "ui/chat/home_startup_actions.h"
#include "ui/daily/daily_sky_service.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Records what the home screen asks of the rest of the application.
struct RecordingActions : HomeStartupActions
{
    void showAiNoticeOnce(QWidget *) override { calls << "notice"; }
    void checkForUpdateSilently(QWidget *) override { calls << "update"; }
    void loadSkyReport() override { calls << "sky"; }
    void loadAnalysisRules() override { calls << "rules"; }
    std::optional<QString> readReferralCode() override
    {
        // Logged even when there is no code, so that a test can see the check itself and count it.
        calls << "referral?";
        return referralCode;
    }
    void trackReferralClick(const QString &code) override { calls << "click:" + code; }
    void openLogin(QWidget *, const QString &code) override { calls << "login:" + code; }

    // Entries in the order of the calls; those with a code carry it after the colon, as in
    // "click:INV42".
    QStringList calls;
    // Empty unless a test sets it, which has to happen before the check runs.
    std::optional<QString> referralCode;
};

struct FixedMachine : MachineId
{
    QString machineId() override { return QStringLiteral("machine"); }
};

}  // namespace

// Lets a Json value be a column of a test data table.
Q_DECLARE_METATYPE(Json)

class TestHomeScreen : public QObject
{
    Q_OBJECT

    struct Setup
    {
        // The services refer to the members above them, so the order of these declarations
        // matters.
        AuthFixture f;
        ManualClock clock;
        FixedMachine machine;
        DeviceIdUtil deviceIds{f.backend, machine};
        EventTracker events{f.backend, deviceIds};
        RecordingActions actions;
        DailySkyService dailySky{f.backend, f.transport, clock, f.dir.path()};
        AppLifecycle lifecycle;
        int conversationStarts = 0;
        int sheetsOpened = 0;

        // Returns the screen after its first frame. Its callbacks point into this Setup, so the
        // caller keeps it in a variable declared after the Setup, which is then destroyed first.
        std::unique_ptr<HomeScreen> show(AuthProvider &auth)
        {
            auto home = std::make_unique<HomeScreen>(HomeScreen::Dependencies{
                auth, events, actions, clock, dailySky, lifecycle, [this] { ++conversationStarts; }, [this](QWidget *) { ++sheetsOpened; }});
            // The spy is connected before show(), so the signal cannot pass unnoticed.
            QSignalSpy done(home.get(), &HomeScreen::firstFrameActionsDone);
            home->show();
            (void)done.wait(5000);
            return home;
        }
    };

private slots:
    void firstFrameRunsTheActionsInOrderOnce()
    {
        Setup s;
        AuthProvider &auth = s.f.signIn("user", s.clock);
        auto home = s.show(auth);
        QCOMPARE(s.conversationStarts, 1);
        // The rules are waited for because they may come after the first frame. Only the first
        // three calls have a fixed order, so only those are compared as a list.
        QTRY_VERIFY(s.actions.calls.contains("rules"));
        QCOMPARE(s.actions.calls.mid(0, 3), (QStringList{"notice", "update", "referral?"}));
        QTRY_COMPARE(s.f.server.requestsTo("/api/v1/events/track").size(), size_t(1));
        QCOMPARE(s.f.server.requestsTo("/api/v1/events/track")[0].json()["events"][0]["event_type"].get<std::string>(),
                 std::string("app_open"));

        // Forces another paint: the actions belong to the first frame and must not run again with
        // a later one.
        home->update();
        QTest::qWait(50);
        QCOMPARE(s.conversationStarts, 1);
        QCOMPARE(s.actions.calls.count("notice"), 1);
    }

    // At the first frame the stored session is still being restored; the
    // event goes once the restore has signed the user in, and never without
    // a user.
    void appOpenWaitsForTheRestoredSession_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("tracked");
        QTest::newRow("restored") << 200 << true;
        QTest::newRow("token refused") << 401 << false;
    }
    void appOpenWaitsForTheRestoredSession()
    {
        QFETCH(int, status);
        QFETCH(bool, tracked);
        Setup s;
        s.f.server.route("GET", "/api/v1/auth/me", [status](const RecordedRequest &) {
            FixtureResponse answer =
                status == 200 ? FixtureResponse::json({{"id", "u1"}, {"username", "alice"}, {"role", "user"}})
                              : FixtureResponse::json({{"detail", "invalid token"}}, status);
            // The delay keeps the session in its restoring state while the first frame passes.
            answer.delayMs = 300;
            return answer;
        });
        // The token has to be stored before start(), or there would be no session to restore.
        s.f.secrets.write(QStringLiteral("auth_token"), QStringLiteral("tok"), &s.f.context, [](const QString &) {});
        AuthProvider &auth = s.f.start(s.clock);
        const auto events = [&s] { return s.f.server.requestsTo("/api/v1/events/track"); };
        auto home = s.show(auth);
        // Nothing goes while the session is still being restored.
        QTest::qWait(100);
        QVERIFY(auth.isRestoring());
        QVERIFY(events().empty());
        QTRY_VERIFY_WITH_TIMEOUT(!auth.isRestoring(), 10'000);
        // A further change signal must neither send the event a second time nor send one for a
        // refused token.
        emit auth.changed();
        if (tracked)
            QTRY_COMPARE(events().size(), size_t(1));
        // First the expected event is awaited, then a short pause lets a surplus one arrive, so
        // the count below is exact in both rows.
        QTest::qWait(50);
        QCOMPARE(events().size(), size_t(tracked ? 1 : 0));
        if (tracked)
            QCOMPARE(events()[0].json()["events"][0]["event_type"].get<std::string>(), std::string("app_open"));
    }

    // The sky report goes once per home screen; the analysis rules at every
    // sign-in (of the same account after a sign-out, or of another one),
    // never for a change that leaves the same user signed in.
    void skyReportOnceRulesAtEverySignIn()
    {
        Setup s;
        AuthProvider &auth = s.f.signIn("user", s.clock);
        auto home = s.show(auth);
        QTRY_COMPARE(s.actions.calls.count("sky"), 1);
        QTRY_COMPARE(s.actions.calls.count("rules"), 1);
        // Gives an unwanted call time to show up before a count that must not have changed.
        const auto settle = [] { QTest::qWait(30); };

        emit auth.changed();  // the profile saved, the user re-read
        settle();
        QCOMPARE(s.actions.calls.count("rules"), 1);

        bool loggedOut = false;
        // Signing out also changes the session, but with no user there are no rules to load.
        auth.logout([&] { loggedOut = true; });
        QTRY_VERIFY(loggedOut);
        settle();
        QCOMPARE(s.actions.calls.count("rules"), 1);

        // Sets the server's answer to the given user and then signs in, so that one helper serves
        // for both accounts.
        const auto login = [&](const std::string &id) {
            s.f.server.routeJson("POST", "/api/v1/auth/login",
                                 {{"access_token", "tok-" + id},
                                  {"user", {{"id", id}, {"username", "user-" + id}, {"role", "user"}}}});
            // Two flags, so that a refused login also ends the wait and returns false.
            bool ok = false, answered = false;
            auth.passwordLogin(QStringLiteral("13800000000"), QStringLiteral("pw"), [&](bool result) {
                ok = result;
                answered = true;
            });
            (void)QTest::qWaitFor([&] { return answered; }, 10000);
            return ok;
        };
        QVERIFY(login("u1"));
        QTRY_COMPARE(s.actions.calls.count("rules"), 2);
        // Signs in as another user with no sign-out in between; the new user alone is enough to
        // load the rules again.
        QVERIFY(login("u2"));
        QTRY_COMPARE(s.actions.calls.count("rules"), 3);
        settle();
        QCOMPARE(s.actions.calls.count("rules"), 3);
        QCOMPARE(s.actions.calls.count("sky"), 1);
    }

    void accountButtonShowsTheNameAndOpensTheSheet_data()
    {
        QTest::addColumn<Json>("user");
        QTest::addColumn<QString>("text");
        QTest::newRow("display name") << Json{{"id", "u1"}, {"username", "alice"}, {"display_name", "小艾"}}
                                      << "小艾";
        QTest::newRow("no display name: the username") << Json{{"id", "u1"}, {"username", "alice"}} << "alice";
    }
    void accountButtonShowsTheNameAndOpensTheSheet()
    {
        QFETCH(Json, user);
        QFETCH(QString, text);
        Setup s;
        AuthProvider &auth = s.f.signInAs(user, s.clock);
        auto home = s.show(auth);
        auto *button = home->findChild<QToolButton *>(QStringLiteral("AccountButton"));
        QCOMPARE(button->text(), text);
        button->click();
        QCOMPARE(s.sheetsOpened, 1);
        // The list compares whole entries, so this looks for a login opened with an empty code. A
        // signed-in user gets the account sheet instead.
        QVERIFY(!s.actions.calls.contains("login:"));
    }

    void referralWaitsAtMostSixteenTicksForTheSession()
    {
        Setup s;
        // The server never answers, so the session stays unknown for the whole test and only the
        // tick limit can let the check go ahead.
        s.f.server.route("GET", "/api/v1/auth/me",
                         [](const RecordedRequest &) { return FixtureResponse::fail(FixtureResponse::Fault::Stall); });
        s.f.secrets.write(QStringLiteral("auth_token"), QStringLiteral("tok"), &s.f.context, [](const QString &) {});
        s.actions.referralCode = QStringLiteral("INV42");
        AuthProvider &auth = s.f.start(s.clock);
        auto home = s.show(auth);
        QVERIFY(auth.isRestoring());
        // Fifteen ticks of 200 milliseconds make 3000, and the check still waits. The sixteenth,
        // at 3200, runs it without a session.
        s.clock.advance(15 * 200);
        QVERIFY(!s.actions.calls.contains("referral?"));
        s.clock.advance(200);
        QCOMPARE(s.actions.calls.count("referral?"), 1);
        QVERIFY(s.actions.calls.contains("click:INV42"));
        // With no user signed in, the code is handed on to the login as well as being tracked.
        QVERIFY(s.actions.calls.contains("login:INV42"));
        QVERIFY(home->referralChecked());
        // Ten more tick lengths pass without the check running again.
        s.clock.advance(2000);
        QCOMPARE(s.actions.calls.count("referral?"), 1);
    }

    void referralRunsAtTheNextTickOnceTheSessionIsKnown()
    {
        Setup s;
        s.f.server.route("GET", "/api/v1/auth/me", [](const RecordedRequest &) {
            FixtureResponse answer = FixtureResponse::json({{"id", "u1"}, {"username", "alice"}, {"role", "user"}});
            answer.delayMs = 300;
            return answer;
        });
        s.f.secrets.write(QStringLiteral("auth_token"), QStringLiteral("tok"), &s.f.context, [](const QString &) {});
        s.actions.referralCode = QStringLiteral("INV42");
        AuthProvider &auth = s.f.start(s.clock);
        auto home = s.show(auth);
        QVERIFY(auth.isRestoring());
        QTRY_VERIFY_WITH_TIMEOUT(!auth.isRestoring(), 10'000);
        // The session is known by now, but the manual clock has not moved, so no tick has come to
        // notice it.
        QVERIFY(!s.actions.calls.contains("referral?"));
        s.clock.advance(200);
        QCOMPARE(s.actions.calls.count("referral?"), 1);
        QVERIFY(s.actions.calls.contains("click:INV42"));
        // The user is signed in, so the click is tracked and no login is opened.
        QVERIFY(!s.actions.calls.contains("login:INV42"));
    }
};

QTEST_MAIN(TestHomeScreen)
#include "tst_home_screen.moc"
