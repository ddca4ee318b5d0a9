#include "auth_fixture.h"
#include "services/auth/device_id_util.h"
#include "services/auth/event_tracker.h"
#include "platform/machine_id.h"
#include "ui/chat/home_screen.h"
#include "ui/chat/home_startup_actions.h"
#include "ui/daily/daily_sky_service.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Records what the home screen asks of the rest of the application.
struct RecordingActions : HomeStartupActions
{
    void showAiNoticeOnce(QWidget *) override { calls << "notice"; }
    void checkForUpdateSilently(QWidget *) override { calls << "update"; }
    void loadSkyReport() override { calls << "sky"; }
    bool hasAnalysisRules() const override { return rulesLoaded; }
    void loadAnalysisRules() override { calls << "rules"; }
    std::optional<QString> readReferralCode() override
    {
        calls << "referral?";
        return referralCode;
    }
    void trackReferralClick(const QString &code) override { calls << "click:" + code; }
    void openLogin(QWidget *, const QString &code) override { calls << "login:" + code; }

    QStringList calls;
    bool rulesLoaded = false;
    std::optional<QString> referralCode;
};

struct FixedMachine : MachineId
{
    QString machineId() override { return QStringLiteral("machine"); }
};

}  // namespace

class TestHomeScreen : public QObject
{
    Q_OBJECT

    struct Setup
    {
        AuthFixture f;
        ManualClock clock;
        FixedMachine machine;
        DeviceIdUtil deviceIds{f.backend, machine};
        EventTracker events{f.backend, deviceIds};
        RecordingActions actions;
        DailySkyService dailySky{f.backend, f.transport, clock, f.dir.path()};
        AppLifecycle lifecycle;
        int conversationStarts = 0;

        std::unique_ptr<HomeScreen> show(AuthProvider &auth)
        {
            auto home = std::make_unique<HomeScreen>(HomeScreen::Dependencies{
                auth, events, actions, clock, dailySky, lifecycle, [this] { ++conversationStarts; }, [](QWidget *) {}});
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
        QTRY_VERIFY(s.actions.calls.contains("rules"));
        QCOMPARE(s.actions.calls.mid(0, 3), (QStringList{"notice", "update", "referral?"}));
        QTRY_COMPARE(s.f.server.requestsTo("/api/v1/events/track").size(), size_t(1));
        QCOMPARE(s.f.server.requestsTo("/api/v1/events/track")[0].json()["events"][0]["event_type"].get<std::string>(),
                 std::string("app_open"));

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
            answer.delayMs = 300;
            return answer;
        });
        s.f.secrets.write(QStringLiteral("auth_token"), QStringLiteral("tok"), &s.f.context, [](const QString &) {});
        AuthProvider &auth = s.f.start(s.clock);
        const auto events = [&s] { return s.f.server.requestsTo("/api/v1/events/track"); };
        auto home = s.show(auth);
        // Nothing goes while the session is still being restored.
        QTest::qWait(100);
        QVERIFY(auth.isRestoring());
        QVERIFY(events().empty());
        QTRY_VERIFY_WITH_TIMEOUT(!auth.isRestoring(), 10'000);
        emit auth.changed();
        if (tracked)
            QTRY_COMPARE(events().size(), size_t(1));
        QTest::qWait(50);
        QCOMPARE(events().size(), size_t(tracked ? 1 : 0));
        if (tracked)
            QCOMPARE(events()[0].json()["events"][0]["event_type"].get<std::string>(), std::string("app_open"));
    }

    void skyReportLoadsOnceAcrossSessionChanges()
    {
        Setup s;
        AuthProvider &auth = s.f.signIn("user", s.clock);
        s.actions.rulesLoaded = true;
        auto home = s.show(auth);
        QTRY_COMPARE(s.actions.calls.count("sky"), 1);
        bool loggedOut = false;
        auth.logout([&] { loggedOut = true; });
        QTRY_VERIFY(loggedOut);
        emit auth.changed();
        QTest::qWait(50);
        QCOMPARE(s.actions.calls.count("sky"), 1);
        QVERIFY(!s.actions.calls.contains("rules"));
    }

    void referralWaitsAtMostSixteenTicksForTheSession()
    {
        Setup s;
        s.f.server.route("GET", "/api/v1/auth/me",
                         [](const RecordedRequest &) { return FixtureResponse::fail(FixtureResponse::Fault::Stall); });
        s.f.secrets.write(QStringLiteral("auth_token"), QStringLiteral("tok"), &s.f.context, [](const QString &) {});
        s.actions.referralCode = QStringLiteral("INV42");
        AuthProvider &auth = s.f.start(s.clock);
        auto home = s.show(auth);
        QVERIFY(auth.isRestoring());
        s.clock.advance(15 * 200);
        QVERIFY(!s.actions.calls.contains("referral?"));
        s.clock.advance(200);
        QCOMPARE(s.actions.calls.count("referral?"), 1);
        QVERIFY(s.actions.calls.contains("click:INV42"));
        QVERIFY(s.actions.calls.contains("login:INV42"));
        QVERIFY(home->referralChecked());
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
        QVERIFY(!s.actions.calls.contains("referral?"));
        s.clock.advance(200);
        QCOMPARE(s.actions.calls.count("referral?"), 1);
        QVERIFY(s.actions.calls.contains("click:INV42"));
        QVERIFY(!s.actions.calls.contains("login:INV42"));
    }
};

QTEST_MAIN(TestHomeScreen)
#include "tst_home_screen.moc"
