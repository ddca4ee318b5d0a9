/*
 * Holds the lunar calendar to almanac facts for single years and to structural rules over long
 * spans. lunarYearMonths gives a year as a list of months, each with its number, first day and
 * length, and the two date conversions are tested against each other as well as against fixed
 * dates. A leap month carries the negated number of the month it follows, so -2 is the leap month
 * after month 2. A month or day that the year does not have ends in a CalendarError.
 */
#include "calendar/julian_day.h"
#include "calendar/lunar_calendar.h"

#include <QTest>

#include <algorithm>

using namespace calendar;

Q_DECLARE_METATYPE(calendar::CivilDate)

namespace {

// Gives 0 for a year without a leap month, otherwise the number it repeats: the -2 in 2023 comes
// back as 2.
int leapMonthOf(int year)
{
    const auto &months = lunarYearMonths(year);
    const auto leap = std::find_if(months.begin(), months.end(), [](const LunarMonth &m) { return m.number < 0; });
    return leap == months.end() ? 0 : -leap->number;
}

}  // namespace

// Published almanac facts: the leap months and the new years that the
// official calendars of those years give.
class TestLunarCalendar : public QObject
{
    Q_OBJECT
private slots:
    void leapMonthsAreThoseOfTheOfficialCalendar_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("leapMonth");
        QTest::newRow("1914") << 1914 << 5;
        QTest::newRow("1987") << 1987 << 6;
        QTest::newRow("2020") << 2020 << 4;
        QTest::newRow("2023") << 2023 << 2;
        QTest::newRow("2024 has none") << 2024 << 0;
        QTest::newRow("2025") << 2025 << 6;
        QTest::newRow("2033 after the eleventh month") << 2033 << 11;
    }
    void leapMonthsAreThoseOfTheOfficialCalendar()
    {
        QFETCH(int, year);
        QFETCH(int, leapMonth);
        QCOMPARE(leapMonthOf(year), leapMonth);
    }

    void newYearsFollowTheBeijingMeridianBefore1929_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<CivilDate>("newYear");
        // The new moons of these three fell between 23:45 and midnight at
        // UTC+8, before midnight in Beijing local time.
        QTest::newRow("1914") << 1914 << CivilDate{1914, 1, 26};
        QTest::newRow("1916") << 1916 << CivilDate{1916, 2, 3};
        QTest::newRow("1920") << 1920 << CivilDate{1920, 2, 20};
        QTest::newRow("2024") << 2024 << CivilDate{2024, 2, 10};
        QTest::newRow("2034") << 2034 << CivilDate{2034, 2, 19};
    }
    void newYearsFollowTheBeijingMeridianBefore1929()
    {
        QFETCH(int, year);
        QFETCH(CivilDate, newYear);
        // The list starts with month 1, so its first day is the new year.
        QCOMPARE(lunarYearMonths(year).front().firstDay, julianDayNumber(newYear));
    }

    void everyDayFrom1900To2100RoundTrips()
    {
        for (int jdn = julianDayNumber({1900, 2, 1}); jdn <= julianDayNumber({2100, 12, 31}); ++jdn) {
            const LunarDate lunar = lunarDateOf(jdn);
            if (julianDayNumberOf(lunar) != jdn)
                QFAIL(qPrintable(QString("day %1 does not round-trip").arg(jdn)));
        }
    }

    void monthsHave29Or30DaysAndYearsHave12Or13Months()
    {
        for (int year = 1600; year <= 2200; ++year) {
            const auto &months = lunarYearMonths(year);
            QVERIFY(months.size() == 12 || months.size() == 13);
            // Thirteen months and a leap month must go together; either one without the other
            // fails.
            QCOMPARE(months.size() == 13, leapMonthOf(year) != 0);
            for (const LunarMonth &month : months)
                QVERIFY(month.days == 29 || month.days == 30);
        }
    }

    // Each row has one thing wrong, so the message shows which check caught it. The texts are
    // compared whole and must stay letter for letter as they are.
    void impossibleLunarDatesAreRefusedWithTheirTexts_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such leap month") << 2024 << -3 << 1 << "wrong lunar year 2024 month -3";
        QTest::newRow("month 13") << 2024 << 13 << 1 << "wrong lunar year 2024 month 13";
        QTest::newRow("day 0") << 2023 << 1 << 0 << "lunar day must bigger than 0";
        QTest::newRow("day 30 of a short month") << 2023 << 1 << 30 << "only 29 days in lunar year 2023 month 1";
    }
    void impossibleLunarDatesAreRefusedWithTheirTexts()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QString, message);
        try {
            julianDayNumberOf({year, month, day});
            QFAIL("no error");
        } catch (const CalendarError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
    }

    void leapMonthDatesConvertBothWays()
    {
        const int jdn = julianDayNumberOf({2023, -2, 1});
        QVERIFY(civilDate(jdn) == (CivilDate{2023, 3, 22}));
        QVERIFY(lunarDateOf(jdn) == (LunarDate{2023, -2, 1}));
        // 9 February 2024 is the eve of the new year of 10 February, so it still counts to lunar
        // year 2023. The extra parentheses keep the commas between the braces from splitting the
        // macro's argument.
        QVERIFY(lunarDateOf(julianDayNumber({2024, 2, 9})) == (LunarDate{2023, 12, 30}));
    }
};

QTEST_GUILESS_MAIN(TestLunarCalendar)
#include "tst_lunar_calendar.moc"
