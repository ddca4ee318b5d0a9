/*
 * Checks the conversion between civil dates and Julian day numbers from both ends: a table of
 * fixed values pins single days, and a sweep over four thousand years shows that the days join
 * without gaps or repeats. Years are astronomical, so 0 is 1 BCE and -123 is 124 BCE. The calendar
 * switches in October 1582, where day 4 is followed by day 15.
 */
#include "calendar/julian_day.h"

#include <QTest>

using namespace calendar;

// Stands outside the namespaces because the macro specialises a Qt template; addColumn and QFETCH
// carry the type through Qt's meta-type system.
Q_DECLARE_METATYPE(calendar::CivilDate)

class TestJulianDay : public QObject
{
    Q_OBJECT
private slots:
    void dayNumbersMatchThePublishedValues_data()
    {
        QTest::addColumn<CivilDate>("date");
        QTest::addColumn<int>("dayNumber");
        QTest::newRow("J2000") << CivilDate{2000, 1, 1} << 2451545;
        QTest::newRow("first Gregorian day") << CivilDate{1582, 10, 15} << 2299161;
        QTest::newRow("last Julian day") << CivilDate{1582, 10, 4} << 2299160;
        QTest::newRow("1600") << CivilDate{1600, 1, 1} << 2305448;
        QTest::newRow("333") << CivilDate{333, 1, 27} << 1842713;
        QTest::newRow("124 BCE") << CivilDate{-123, 12, 31} << 1676497;
        QTest::newRow("Julian leap day 1001 BCE") << CivilDate{-1000, 2, 29} << 1355867;
        QTest::newRow("origin") << CivilDate{-4712, 1, 1} << 0;
    }
    void dayNumbersMatchThePublishedValues()
    {
        QFETCH(CivilDate, date);
        QFETCH(int, dayNumber);
        QCOMPARE(julianDayNumber(date), dayNumber);
        QVERIFY(civilDate(dayNumber) == date);
    }

    void everyDayRoundTripsAndFollowsTheDayBefore()
    {
        CivilDate previous = civilDate(julianDayNumber({-1000, 1, 1}) - 1);
        for (int jdn = julianDayNumber({-1000, 1, 1}); jdn < julianDayNumber({3000, 1, 1}); ++jdn) {
            const CivilDate date = civilDate(jdn);
            if (julianDayNumber(date) != jdn)
                QFAIL(qPrintable(QString("day %1 does not round-trip").arg(jdn)));
            // Three ways to be the next day: one day on in the same month, the first of the next
            // month or year, or the jump of 1582. After 31 December the date with month + 1 has
            // month 13 and matches nothing, so the year branch decides.
            const bool follows = date == CivilDate{previous.year, previous.month, previous.day + 1}
                                 || (date.day == 1 && previous.day >= 28
                                     && (date == CivilDate{previous.year, previous.month + 1, 1}
                                         || date == CivilDate{previous.year + 1, 1, 1}))
                                 || (previous == CivilDate{1582, 10, 4} && date == CivilDate{1582, 10, 15});
            if (!follows)
                QFAIL(qPrintable(QString("day %1 does not follow the day before").arg(jdn)));
            previous = date;
        }
    }

    void weekdaysAndYearNumberingFollowTheConventions()
    {
        QCOMPARE(isoWeekday(julianDayNumber({2000, 1, 1})), 6);
        QCOMPARE(isoWeekday(julianDayNumber({2024, 2, 4})), 7);
        // History has no year 0: 0 becomes -1 and -220 becomes -221, while 1 stays 1.
        QCOMPARE(historicalYear(0), -1);
        QCOMPARE(historicalYear(-220), -221);
        QCOMPARE(astronomicalYear(-221), -220);
        QCOMPARE(astronomicalYear(1), 1);
    }
};

QTEST_GUILESS_MAIN(TestJulianDay)
#include "tst_julian_day.moc"
