/*
 * Parses a text table into lunar months and solar term instants by year, then holds the calendar
 * functions to it in both directions. The table is read once and shared by all tests through
 * reference(). Two tests look up year by year; the other two flatten the table into rows in time
 * order and move a cursor along them as the days advance, which works only while the rows stay
 * sorted and reach beyond both ends of the day range.
 */
#include "calendar/julian_day.h"
#include "calendar/lunar_calendar.h"
#include "calendar/solar_terms.h"

#include <QFile>
#include <QTest>

#include <array>
#include <charconv>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace calendar;

// The lunar years and solar terms of 1899-2101 against a table the calendar
// computed before its results were kept (data/lunar_years_1899_2101.txt):
// whatever the calendar keeps or skips, every day from 1900-01-31 to
// 2100-12-31 keeps its lunar date and every solar term its instant, to the
// last bit.

namespace {

struct MonthRow
{
    int year;
    LunarMonth month;
};

struct TermRow
{
    int term;
    double instant;
};

struct Reference
{
    // Ordered maps matter here: flattening them yields the years in ascending order, which the
    // day-by-day walks rely on.
    std::map<int, std::vector<LunarMonth>> years;
    std::map<int, std::array<double, solarTermCount>> terms;
};

// Rebuilds a year from its first day, its leap month (0 for none) and one character per month, '1'
// for 30 days and anything else for 29. With leapMonth 2 the numbers run 1, 2, -2, 3.
std::vector<LunarMonth> monthsFrom(int firstDay, int leapMonth, const std::string &lengths)
{
    std::vector<LunarMonth> months;
    int number = 0;
    for (char length : lengths) {
        // The sign of the previous month tells whether the leap month has been added already;
        // without that test, number would stay at 2 and every later month would become -2.
        const bool leap = leapMonth > 0 && number == leapMonth && (months.empty() || months.back().number > 0);
        if (!leap)
            ++number;
        const int day = months.empty() ? firstDay : months.back().firstDay + months.back().days;
        months.push_back({leap ? -number : number, day, length == '1' ? 30 : 29});
    }
    return months;
}

// Parses to the nearest double whatever the locale, as the exact comparisons need. Missing or
// unreadable text leaves 0, which then fails as a mismatch.
double instantFrom(const std::string &text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

Reference readReference()
{
    QFile file(qEnvironmentVariable("ORVESSA_TEST_DATA") + QStringLiteral("/calendar/data/lunar_years_1899_2101.txt"));
    // Aborts the whole program, as there is nothing to compare with when the table cannot be
    // opened.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    Reference reference;
    std::istringstream lines(file.readAll().toStdString());
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string kind;
        int year = 0;
        fields >> kind >> year;
        if (kind == "M") {
            int firstDay = 0;
            int leapMonth = 0;
            std::string lengths;
            fields >> firstDay >> leapMonth >> lengths;
            reference.years[year] = monthsFrom(firstDay, leapMonth, lengths);
        } else if (kind == "T") {
            auto &terms = reference.terms[year];
            // The fields are stored by position, so a "T" line must list its instants in order of
            // term index.
            for (double &instant : terms) {
                std::string text;
                fields >> text;
                instant = instantFrom(text);
            }
        }
    }
    return reference;
}

const Reference &reference()
{
    static const Reference instance = readReference();
    return instance;
}

std::vector<MonthRow> allMonths()
{
    std::vector<MonthRow> rows;
    for (const auto &[year, months] : reference().years) {
        for (const LunarMonth &month : months)
            rows.push_back({year, month});
    }
    return rows;
}

// Rows come out in time order only if the term index rises with time within a year.
std::vector<TermRow> allTerms()
{
    std::vector<TermRow> rows;
    for (const auto &[year, terms] : reference().terms) {
        for (int term = 0; term < solarTermCount; ++term)
            rows.push_back({term, terms[term]});
    }
    return rows;
}

// 17 significant digits tell any two doubles apart, so a difference in the last bit is visible in
// the message.
QString describe(const SolarTermEvent &event)
{
    return QStringLiteral("%1 %2 day %3").arg(event.term).arg(event.instant, 0, 'g', 17).arg(event.chinaDay);
}

// The table has no day for a term, so the expected one is derived from its instant. A failure
// leaves only this helper; the caller's loop goes on.
void compareEvents(const SolarTermEvent &actual, const TermRow &expected, const char *what)
{
    const SolarTermEvent wanted{expected.term, expected.instant, chinaDayNumber(expected.instant)};
    if (actual.term != wanted.term || actual.instant != wanted.instant || actual.chinaDay != wanted.chinaDay)
        QFAIL(qPrintable(QStringLiteral("%1: %2 instead of %3").arg(what, describe(actual), describe(wanted))));
}

const int firstDay = julianDayNumber({1900, 1, 31});
const int lastDay = julianDayNumber({2100, 12, 31});

}  // namespace

class TestCalendarReference : public QObject
{
    Q_OBJECT
private slots:
    void tableCoversTheYears()
    {
        // 1899 to 2101 inclusive. The other tests loop over whatever the table holds, so years
        // missing from it could pass unnoticed there.
        QCOMPARE(reference().years.size(), size_t(203));
        QCOMPARE(reference().terms.size(), size_t(203));
        QCOMPARE(reference().years.at(1900).front().firstDay, firstDay);
    }

    void everyLunarYearHasTheMonthsOfTheTable()
    {
        for (const auto &[year, months] : reference().years) {
            const std::vector<LunarMonth> &actual = lunarYearMonths(year);
            // Checked before the loop, which indexes actual by the table's size.
            QCOMPARE(actual.size(), months.size());
            for (size_t i = 0; i < months.size(); ++i) {
                QCOMPARE(actual[i].number, months[i].number);
                QCOMPARE(actual[i].firstDay, months[i].firstDay);
                QCOMPARE(actual[i].days, months[i].days);
            }
        }
    }

    void everyDayConvertsToItsLunarDateAndBack()
    {
        const std::vector<MonthRow> months = allMonths();
        auto month = months.begin();
        for (int jdn = firstDay; jdn <= lastDay; ++jdn) {
            // The first pass skips the months of lunar 1899; after that the cursor moves one month
            // at a time. Lunar 2101 lies past the last day, so the cursor never runs off the end.
            while (jdn >= month->month.firstDay + month->month.days)
                ++month;
            const LunarDate expected{month->year, month->month.number, jdn - month->month.firstDay + 1};
            const LunarDate actual = lunarDateOf(jdn);
            if (!(actual == expected))
                QFAIL(qPrintable(
                    QStringLiteral("day %1 is %2/%3/%4").arg(jdn).arg(actual.year).arg(actual.month).arg(actual.day)));
            QCOMPARE(julianDayNumberOf(expected), jdn);
        }
    }

    void everySolarTermHasItsInstantToTheLastBit()
    {
        for (const auto &[year, terms] : reference().terms) {
            for (int term = 0; term < solarTermCount; ++term) {
                // Compared with != because QCOMPARE on doubles tolerates small differences.
                if (solarTermInstant(year, term) != terms[term])
                    QFAIL(qPrintable(QStringLiteral("term %1 of %2: %3 instead of %4")
                                         .arg(term)
                                         .arg(year)
                                         .arg(solarTermInstant(year, term), 0, 'g', 17)
                                         .arg(terms[term], 0, 'g', 17)));
            }
        }
    }

    void everyDayAndEveryTermFindTheTermsAroundThem()
    {
        const std::vector<TermRow> terms = allTerms();
        // At each term, and at noon of every day: the latest term at or before
        // it and the earliest after it.
        for (size_t i = 1; i + 1 < terms.size(); ++i) {
            compareEvents(previousSolarTerm(terms[i].instant), terms[i], "at a term, the previous one");
            compareEvents(nextSolarTerm(terms[i].instant), terms[i + 1], "at a term, the next one");
        }
        size_t next = 0;
        for (int jdn = firstDay; jdn <= lastDay; ++jdn) {
            // A whole Julian day number is noon UT, so subtracting the offset gives noon in China:
            // with 8 hours, 04:00 UT.
            const double noon = jdn - chinaTimeOffsetDays(jdn);
            // Stops at the first term strictly after noon, so a term at noon itself would count as
            // the previous one. The table starts before the first day, which keeps next - 1 valid.
            while (terms[next].instant <= noon)
                ++next;
            compareEvents(previousSolarTerm(noon), terms[next - 1], "at noon, the previous term");
            compareEvents(nextSolarTerm(noon), terms[next], "at noon, the next term");
        }
    }
};

QTEST_GUILESS_MAIN(TestCalendarReference)
#include "tst_calendar_reference.moc"
