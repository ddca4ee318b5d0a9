#include "calendar/lunar_calendar.h"

#include "calendar/astronomy.h"
#include "calendar/julian_day.h"
#include "calendar/kept_values.h"
#include "calendar/solar_terms.h"

#include <algorithm>
#include <string>

namespace calendar {

namespace {

constexpr int firstTrueTermYear = 1645;

// The last new moon whose China civil day is on or before `day`.
int lunationStartingOnOrBefore(int day)
{
    const double endOfDayUt = day + 0.5 - chinaTimeOffsetDays(day);
    int k = lunationAtOrBefore(endOfDayUt);
    while (chinaDayNumber(newMoonInstant(k)) > day)
        --k;
    while (chinaDayNumber(newMoonInstant(k + 1)) <= day)
        ++k;
    return k;
}

// The major terms between the winter solstices of year - 1 and year.
constexpr int majorTermCount = 11;

// The day of one of them (0 = 大寒 ... 10 = 小雪).
int majorTermDay(int year, int index)
{
    if (year >= firstTrueTermYear)
        return chinaDayNumber(solarTermInstant(year, 2 * index + 1));
    const double start = solarTermInstant(year - 1, winterSolsticeTerm);
    const double step = (solarTermInstant(year, winterSolsticeTerm) - start) / 12.0;
    return chinaDayNumber(start + (index + 1) * step);
}

// The months from the eleventh month that holds the winter solstice of
// year - 1 up to, not including, the one that holds the solstice of year.
std::vector<LunarMonth> monthsBetweenSolstices(int year)
{
    const int first = lunationStartingOnOrBefore(chinaDayNumber(solarTermInstant(year - 1, winterSolsticeTerm)));
    const int next = lunationStartingOnOrBefore(chinaDayNumber(solarTermInstant(year, winterSolsticeTerm)));
    std::vector<int> starts;
    for (int k = first; k <= next; ++k)
        starts.push_back(chinaDayNumber(newMoonInstant(k)));
    const int count = next - first;

    // The first month without a major term; the terms are computed in order
    // and only as far as that month.
    int leap = -1;
    if (count == 13) {
        int term = 0;
        for (int i = 1; i < count && leap < 0; ++i) {
            while (term < majorTermCount && majorTermDay(year, term) < starts[i])
                ++term;
            if (term == majorTermCount || majorTermDay(year, term) >= starts[i + 1])
                leap = i;
        }
    }

    std::vector<LunarMonth> months;
    int number = 11;
    for (int i = 0; i < count; ++i) {
        if (i == leap) {
            months.push_back({-number, starts[i], starts[i + 1] - starts[i]});
            continue;
        }
        if (i > 0)
            number = number % 12 + 1;
        months.push_back({number, starts[i], starts[i + 1] - starts[i]});
    }
    return months;
}

bool isFirstMonth(const LunarMonth &month)
{
    return month.number == 1;
}

KeptValues<int, std::vector<LunarMonth>> &keptSolsticeYears()
{
    static KeptValues<int, std::vector<LunarMonth>> instance(monthsBetweenSolstices);
    return instance;
}

// 正月 to the last month before the next 正月: the end of one solstice year
// and the beginning of the next.
std::vector<LunarMonth> computeYear(int year)
{
    const std::vector<LunarMonth> &current = keptSolsticeYears().at(year);
    const std::vector<LunarMonth> &following = keptSolsticeYears().at(year + 1);
    std::vector<LunarMonth> months(std::find_if(current.begin(), current.end(), isFirstMonth), current.end());
    months.insert(months.end(), following.begin(), std::find_if(following.begin(), following.end(), isFirstMonth));
    return months;
}

KeptValues<int, std::vector<LunarMonth>> &keptYears()
{
    static KeptValues<int, std::vector<LunarMonth>> instance(computeYear);
    return instance;
}

std::string monthText(int year, int month)
{
    return "lunar year " + std::to_string(year) + " month " + std::to_string(month);
}

}  // namespace

const std::vector<LunarMonth> &lunarYearMonths(int year)
{
    if (year < firstLunarYear || year > lastLunarYear)
        throw CalendarError("unsupported lunar year " + std::to_string(year));
    return keptYears().at(year);
}

LunarDate lunarDateOf(int julianDayNumber)
{
    int year = civilDate(julianDayNumber).year;
    // The days before 正月 belong to the lunar year before; so do the first
    // days of the civil year after the last supported lunar year.
    if (year > lastLunarYear || julianDayNumber < lunarYearMonths(year).front().firstDay)
        --year;
    const std::vector<LunarMonth> &months = lunarYearMonths(year);
    if (julianDayNumber >= months.back().firstDay + months.back().days)
        throw CalendarError("unsupported lunar year " + std::to_string(year + 1));
    auto month = std::find_if(months.rbegin(), months.rend(),
                              [&](const LunarMonth &m) { return m.firstDay <= julianDayNumber; });
    return {year, month->number, julianDayNumber - month->firstDay + 1};
}

int firstSupportedDay()
{
    return lunarYearMonths(firstLunarYear).front().firstDay;
}

int lastSupportedDay()
{
    const LunarMonth &last = lunarYearMonths(lastLunarYear).back();
    return last.firstDay + last.days - 1;
}

int julianDayNumberOf(const LunarDate &date)
{
    if (date.year < firstLunarYear || date.year > lastLunarYear)
        throw CalendarError("wrong " + monthText(date.year, date.month));
    const std::vector<LunarMonth> &months = lunarYearMonths(date.year);
    const auto month = std::find_if(months.begin(), months.end(),
                                    [&](const LunarMonth &m) { return m.number == date.month; });
    if (month == months.end())
        throw CalendarError("wrong " + monthText(date.year, date.month));
    if (date.day < 1)
        throw CalendarError("lunar day must bigger than 0");
    if (date.day > month->days)
        throw CalendarError("only " + std::to_string(month->days) + " days in " + monthText(date.year, date.month));
    return month->firstDay + date.day - 1;
}

}  // namespace calendar
