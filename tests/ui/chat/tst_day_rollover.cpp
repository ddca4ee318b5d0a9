// The home screen's day rollover with a manual clock in a time zone with
// daylight saving: the day keys, the midnight timer (also on the days the
// clocks change) and what coming back into sight refreshes.
#include "auth_fixture.h"
#include "platform/machine_id.h"
#include "services/auth/device_id_util.h"
#include "services/auth/event_tracker.h"
#include "ui/chat/day_rollover.h"
#include "ui/chat/home_screen.h"
#include "ui/chat/home_startup_actions.h"
#include "ui/daily/daily_sky_service.h"
#include "ui/daily/day_keys.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <ctime>

namespace {

// Startup actions that do nothing and find no referral code, so a home screen can be built here
// without notices, update checks or a login.
struct NoActions : HomeStartupActions
{
    void showAiNoticeOnce(QWidget *) override {}
    void checkForUpdateSilently(QWidget *) override {}
    void loadSkyReport() override {}
    void loadAnalysisRules() override {}
    std::optional<QString> readReferralCode() override { return std::nullopt; }
    void trackReferralClick(const QString &) override {}
    void openLogin(QWidget *, const QString &) override {}
};

struct FixedMachine : MachineId
{
    QString machineId() override { return QStringLiteral("machine"); }
};

// Built before main runs, which is fine because a named zone does not depend on TZ.
const QTimeZone berlin("Europe/Berlin");

QDateTime inBerlin(int y, int m, int d, int h, int min, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s), berlin);
}

// Members are built in the order they are declared, and the later ones take references to the
// earlier ones. The home screen comes last, so it is destroyed before the clock, services and
// lifecycle it was given.
struct Setup
{
    // The fortune route is registered before the screen exists, so a request finds an answer
    // whenever a test asks. The screen is created but not shown, so the tests drive it through the
    // clock and the lifecycle signal alone.
    explicit Setup(const QDateTime &start) : clock(start)
    {
        f.server.routeJson("GET", "/api/v1/fortune/v2/today", {{"title", "吉"}});
        home = std::make_unique<HomeScreen>(HomeScreen::Dependencies{
            f.start(clock), events, actions, clock, dailySky, lifecycle, [] {}, [](QWidget *) {}});
    }

    // Counts what reached the server, which tells a new fetch from a reused result.
    size_t fortuneRequests() const { return f.server.requestsTo("/api/v1/fortune/v2/today").size(); }

    AuthFixture f;
    ManualClock clock;
    FixedMachine machine;
    DeviceIdUtil deviceIds{f.backend, machine};
    EventTracker events{f.backend, deviceIds};
    NoActions actions;
    DailySkyService dailySky{f.backend, f.transport, clock, f.dir.path()};
    AppLifecycle lifecycle;
    std::unique_ptr<HomeScreen> home;
};

}  // namespace

class TestDayRollover : public QObject
{
    Q_OBJECT

private slots:
    // Without time zone data the zone would be invalid and the dates below meaningless. A failure
    // here makes Qt Test skip the other test functions.
    void initTestCase() { QVERIFY(berlin.isValid()); }

    void dayKeysFollowTheClock_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("beijing");
        // Beijing is eight hours ahead of UTC and Berlin one in winter: 23:59:59 there and
        // 16:59:59 here, both still on the 31st.
        QTest::newRow("15:59:59Z") << QDateTime(QDate(2026, 12, 31), QTime(15, 59, 59), Qt::UTC) << "2026-12-31"
                                   << "2026-12-31";
        // One second later it is midnight in Beijing and 17:00 in Berlin, so the two keys differ.
        QTest::newRow("16:00:00Z") << QDateTime(QDate(2026, 12, 31), QTime(16, 0), Qt::UTC) << "2026-12-31"
                                   << "2027-01-01";
        // 00:00 in Berlin and 07:00 in Beijing, so the keys agree again.
        QTest::newRow("23:00:00Z, local midnight") << QDateTime(QDate(2026, 12, 31), QTime(23, 0), Qt::UTC)
                                                   << "2027-01-01" << "2027-01-01";
        // The year is padded to four digits, which keeps the keys the same length.
        QTest::newRow("year below 1000") << QDateTime(QDate(987, 6, 5), QTime(12, 0), Qt::UTC) << "0987-06-05"
                                         << "0987-06-05";
    }

    void dayKeysFollowTheClock()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, local);
        QFETCH(QString, beijing);
        // The clock is given UTC times, so the local key has to be converted through the process's
        // own zone, which main sets.
        ManualClock clock(now);
        QCOMPARE(localDayKey(clock), local);
        QCOMPARE(beijingDayKey(clock), beijing);
    }

    void midnightIsTheNextDaysStart_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("midnight");
        QTest::newRow("23:59:30") << inBerlin(2026, 12, 31, 23, 59, 30) << inBerlin(2027, 1, 1, 0, 0);
        // The clocks went forward in the morning, so twelve hours remain. Adding 24 hours to this
        // day's start would give 01:00 on the 30th, an hour late.
        QTest::newRow("a 23-hour day") << inBerlin(2026, 3, 29, 12, 0) << inBerlin(2026, 3, 30, 0, 0);
        // Here the day's start plus 24 hours would be 23:00 on the same day, an hour early.
        QTest::newRow("a 25-hour day") << inBerlin(2026, 10, 25, 12, 0) << inBerlin(2026, 10, 26, 0, 0);
        // The clock face shows 22.5 hours to midnight, but the hour from 2 to 3 comes twice, so
        // 23.5 hours really pass.
        QTest::newRow("before the clocks go back") << inBerlin(2026, 10, 25, 1, 30) << inBerlin(2026, 10, 26, 0, 0);
    }

    void midnightIsTheNextDaysStart()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, midnight);
        QCOMPARE(msUntilNextMidnight(now, berlin), now.msecsTo(midnight));

        // The home screen's timer fires then, once, and not a moment before.
        Setup s(now);
        QSignalSpy changed(s.home.get(), &HomeScreen::localDayChanged);
        // Stops one millisecond short of midnight, so that the next step of one millisecond pins
        // the exact moment.
        s.clock.advance(now.msecsTo(midnight) - 1);
        QCOMPARE(changed.count(), 0);
        s.clock.advance(1);
        QCOMPARE(changed.count(), 1);
        // The signal carries the new day's key, the same text that localDay() then returns.
        QCOMPARE(changed[0][0].toString(), midnight.date().toString(Qt::ISODate));
        QCOMPARE(s.home->localDay(), midnight.date().toString(Qt::ISODate));
        // Re-armed for the midnight after.
        s.clock.advance(midnight.msecsTo(midnight.date().addDays(1).startOfDay(berlin)));
        QCOMPARE(changed.count(), 2);
        // No fortune was ever asked for here, and a change of the local day does not fetch one by
        // itself.
        QCOMPARE(s.fortuneRequests(), size_t(0));
    }

    void resumingOnTheSameDayOnlyRearmsTheTimer()
    {
        Setup s(inBerlin(2026, 12, 31, 20, 0));
        (void)s.home->fortuneOfTheDay();
        // The fortune is fetched once first, so that there is a result which the resume could
        // wrongly replace.
        QTRY_COMPARE(s.fortuneRequests(), size_t(1));
        QSignalSpy changed(s.home.get(), &HomeScreen::localDayChanged);
        QSignalSpy fortune(s.home.get(), &HomeScreen::fortuneFutureChanged);
        const auto before = s.home->fortuneFuture();
        emit s.lifecycle.changed(AppLifecycleState::resumed);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(fortune.count(), 0);
        QCOMPARE(s.home->fortuneFuture(), before);
        // From 20:00 this lands exactly on midnight. A single signal shows that the timer is armed
        // after the resume and that no second one reports the same day.
        s.clock.advance(4 * 3600'000);
        QCOMPARE(changed.count(), 1);
    }

    void aPauseOverMidnightIsCaughtUpOnResume()
    {
        Setup s(inBerlin(2026, 12, 31, 20, 0));
        QSignalSpy changed(s.home.get(), &HomeScreen::localDayChanged);
        emit s.lifecycle.changed(AppLifecycleState::paused);
        // The clock now stands at 02:00 on 1 January, yet a paused screen neither signals nor
        // moves its day.
        s.clock.advance(6 * 3600'000);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(s.home->localDay(), QStringLiteral("2026-12-31"));
        emit s.lifecycle.changed(AppLifecycleState::resumed);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(s.home->localDay(), QStringLiteral("2027-01-01"));
        // From 02:00 this passes the next midnight, so the day moves on only if the resume has
        // armed the timer again.
        s.clock.advance(24 * 3600'000);
        QCOMPARE(s.home->localDay(), QStringLiteral("2027-01-02"));
    }

    void theFortuneFollowsTheBeijingDayOnResumeOnly_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("requestsAfter");
        QTest::newRow("asked before") << true << 2;
        QTest::newRow("never asked") << false << 0;
    }

    void theFortuneFollowsTheBeijingDayOnResumeOnly()
    {
        QFETCH(bool, asked);
        QFETCH(int, requestsAfter);
        // 15:00 in Berlin is 22:00 in Beijing; two hours later Beijing has
        // a new day while Berlin has not.
        Setup s(inBerlin(2026, 12, 31, 15, 0));
        if (asked) {
            (void)s.home->fortuneOfTheDay();
            QCOMPARE(s.home->beijingDay(), std::optional(QStringLiteral("2026-12-31")));
            QTRY_COMPARE(s.fortuneRequests(), size_t(1));
        }
        QSignalSpy fortune(s.home.get(), &HomeScreen::fortuneFutureChanged);
        // Now it is 17:00 in Berlin and exactly midnight in Beijing, so the local timer has no
        // reason to fire.
        s.clock.advance(2 * 3600'000);
        QCOMPARE(s.home->localDay(), QStringLiteral("2026-12-31"));
        emit s.lifecycle.changed(AppLifecycleState::resumed);
        QCOMPARE(fortune.count(), asked ? 1 : 0);
        // The Beijing day is set by the first request for a fortune. Without one it stays empty,
        // and the resume has nothing to refresh.
        QCOMPARE(s.home->beijingDay(), asked ? std::optional(QStringLiteral("2027-01-01")) : std::nullopt);
        // A request that must not come cannot be waited for, so a stray one gets time to reach the
        // server before the count.
        QTest::qWait(100);
        QCOMPARE(int(s.fortuneRequests()), requestsAfter);
        if (asked)
            QTRY_VERIFY(s.home->fortuneFuture()->finished());
    }

    void theTimerDoesNothingOnceTheScreenIsGone()
    {
        Setup s(inBerlin(2026, 12, 31, 23, 0));
        int days = 0;
        // The context object is the test, not the screen, so the connection ends because its
        // sender is destroyed.
        connect(s.home.get(), &HomeScreen::localDayChanged, this, [&] { ++days; });
        s.home.reset();
        // Runs past midnight to 01:00. A callback still held by the clock would now run on a
        // destroyed screen.
        s.clock.advance(2 * 3600'000);
        QCOMPARE(days, 0);
    }
};

// Written out instead of using QTEST_MAIN because the zone must be set before the application
// starts and before any local time is worked out. tzset() makes the C library read TZ again.
int main(int argc, char *argv[])
{
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QApplication app(argc, argv);
    TestDayRollover test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_day_rollover.moc"
