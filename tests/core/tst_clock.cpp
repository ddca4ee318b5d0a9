/*
 * Shows that a ManualClock fires timers as if time had run, all within advance: now() stands at
 * each timer's due time while it fires and ends at the full amount. Time starts at 0 and the tests
 * move it by hand, so the expected values are plain sums. The last test runs the RealClock on Qt's
 * event loop instead.
 */
#include "core/clock.h"

#include <QTest>

class TestClock : public QObject
{
    Q_OBJECT
private slots:
    void manualClockFiresDueTimersInOrder()
    {
        ManualClock clock;
        QObject context;
        QStringList fired;
        // Started in the reverse of their due order, so that the order of starting cannot pass for
        // the order of firing.
        clock.singleShot(3000, &context, [&] { fired << QStringLiteral("3s@%1").arg(clock.now().toMSecsSinceEpoch()); });
        clock.singleShot(1000, &context, [&] { fired << QStringLiteral("1s@%1").arg(clock.now().toMSecsSinceEpoch()); });
        clock.advance(999);
        QVERIFY(fired.isEmpty());
        clock.advance(5000);
        QCOMPARE(fired, (QStringList{"1s@1000", "3s@3000"}));
        QCOMPARE(clock.now().toMSecsSinceEpoch(), 5999);
    }

    void periodicTimerRepeatsUntilCancelled()
    {
        ManualClock clock;
        QObject context;
        int ticks = 0;
        const auto id = clock.periodic(200, &context, [&] { ++ticks; });
        clock.advance(1000);
        // Due at 200, 400, 600, 800 and 1000; a timer due exactly at the end of the step still
        // fires.
        QCOMPARE(ticks, 5);
        clock.cancel(id);
        clock.advance(1000);
        QCOMPARE(ticks, 5);
    }

    void timerOfADestroyedContextNeverFires()
    {
        ManualClock clock;
        bool fired = false;
        {
            QObject context;
            clock.singleShot(10, &context, [&] { fired = true; });
        }
        clock.advance(100);
        QVERIFY(!fired);
        QCOMPARE(clock.pendingTimers(), 0);
    }

    void timerMayStartAnotherWhileFiring()
    {
        ManualClock clock;
        QObject context;
        QList<qint64> at;
        clock.singleShot(1000, &context, [&] {
            at << clock.now().toMSecsSinceEpoch();
            // Counts from 1000, the time of the firing, and comes due at 2000, inside the same
            // advance to 2500.
            clock.singleShot(1000, &context, [&] { at << clock.now().toMSecsSinceEpoch(); });
        });
        clock.advance(2500);
        QCOMPARE(at, (QList<qint64>{1000, 2000}));
    }

    void realClockSingleShotFiresOnTheEventLoop()
    {
        RealClock clock;
        QObject context;
        bool fired = false;
        clock.singleShot(1, &context, [&] { fired = true; });
        QTRY_VERIFY(fired);
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
