#include "calendar/astronomy.h"
#include "calendar/julian_day.h"
#include "calendar/solar_terms.h"

#include <QTest>

#include <cmath>

using namespace calendar;

// The worked examples of Meeus, "Astronomical Algorithms" (2nd ed.), catch a
// mistyped coefficient in any of the series.
class TestAstronomy : public QObject
{
    Q_OBJECT
private slots:
    void seriesReproduceThePublishedWorkedExamples()
    {
        // Example 22.a: 1987-04-10 0h TD.
        QVERIFY(std::abs(nutationInLongitude(2446895.5) * 3600 - -3.788) < 0.001);
        // Example 25.b: 1992-10-13 0h TD, apparent longitude 199°54'21.8".
        QVERIFY(std::abs(apparentSunLongitude(2448908.5) - 199.906060) < 0.00002);
        // Example 47.a: 1992-04-12 0h TD, 133.167265 with nutation.
        QVERIFY(std::abs(apparentMoonLongitude(2448724.5) - 133.167265) < 0.00001);
    }

    void juneSolsticeOf1962MatchesTheFullTheory()
    {
        // Meeus, example 27.a: the complete VSOP87 gives 21:24:42 TD on
        // 1962-06-21 (JDE 2437837.3921).
        const double ut = sunLongitudeInstant(90, julianDay({1962, 6, 21}, 0, 0));
        QVERIFY(std::abs(ephemerisDay(ut) - 2437837.3921) * 86400 < 10);
    }

    void deltaTFollowsTheObservedValues()
    {
        // Observed: 1900 -2.7 s, 1950 29.1 s, 2000 63.8 s.
        QVERIFY(std::abs(deltaTSeconds(julianDay({1900, 1, 1}, 0, 0)) - -2.7) < 1);
        QVERIFY(std::abs(deltaTSeconds(julianDay({1950, 1, 1}, 0, 0)) - 29.1) < 1);
        QVERIFY(std::abs(deltaTSeconds(julianDay({2000, 1, 1}, 0, 0)) - 63.8) < 1);
    }

    void lichunOf2024FallsAt1627ChinaTime()
    {
        const double instant = solarTermInstant(2024, lichunTerm);
        const double local = instant + chinaTimeOffsetDays(instant);
        const double minutes = (local - julianDay({2024, 2, 4}, 0, 0)) * 1440;
        QCOMPARE(std::floor(minutes), 16.0 * 60 + 27);
    }

    void newMoonOf2024February10FallsAt0659ChinaTime()
    {
        const int lunation = lunationAtOrBefore(julianDay({2024, 2, 10}, 12, 0));
        const double instant = newMoonInstant(lunation);
        const double minutes = (instant + 8.0 / 24 - julianDay({2024, 2, 10}, 0, 0)) * 1440;
        QCOMPARE(std::floor(minutes), 6.0 * 60 + 59);
    }

    void dayBoundaryFollowsTheBeijingMeridianBefore1929()
    {
        QCOMPARE(chinaTimeOffsetDays(julianDay({1928, 12, 31}, 12, 0)) * 1440, 116.0 * 4 + 25.0 * 4 / 60);
        QCOMPARE(chinaTimeOffsetDays(julianDay({1929, 1, 1}, 12, 0)), 8.0 / 24);
    }
};

QTEST_GUILESS_MAIN(TestAstronomy)
#include "tst_astronomy.moc"
