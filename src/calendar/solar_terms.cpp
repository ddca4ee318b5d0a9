/*
 * Computes when the Sun reaches each of the 24 terms and finds the terms around a given moment.
 * The calculation runs once for each pair of year and term; the searches step from pair to pair
 * and read the kept instants, so repeated queries near the same date are cheap. Instants stay in
 * UT throughout, and only the last step turns one into a China civil day.
 */
#include "calendar/solar_terms.h"

#include "calendar/astronomy.h"
#include "calendar/julian_day.h"
#include "calendar/kept_values.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace calendar {

namespace {

constexpr std::string_view names[solarTermCount] = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至",
};

using TermOfYear = std::pair<int, int>;  // a year and a term of it

// Runs while KeptValues holds its lock, so it must not call solarTermInstant.
double computeTerm(const TermOfYear &yearTerm)
{
    const auto [year, term] = yearTerm;
    const double firstGuess = julianDay({year, 1, 6}, 0, 0);
    // Term 5 gives 285 + 75 = 360, wrapped to 0; term 23 gives 630, wrapped to 270.
    const double longitude = std::fmod(285.0 + 15.0 * term, 360.0);
    return sunLongitudeInstant(longitude, firstGuess + term * 365.2422 / solarTermCount);
}

KeptValues<TermOfYear, double> &kept()
{
    static KeptValues<TermOfYear, double> instance(computeTerm);
    return instance;
}

// 1929-01-01 00:00 at UTC+8.
constexpr double utc8From = 2425612.5 - 8.0 / 24.0;
// Beijing, 116 degrees 25 minutes east.
constexpr double beijingMeanTime = (116.0 + 25.0 / 60.0) / 360.0;

}  // namespace

std::string_view solarTermName(int term)
{
    // The term must be 0 to 23, since it indexes the table directly.
    return names[term];
}

double solarTermInstant(int year, int term)
{
    return kept().at({year, term});
}

double chinaTimeOffsetDays(double julianDayUt)
{
    return julianDayUt >= utc8From ? 8.0 / 24.0 : beijingMeanTime;
}

int chinaDayNumber(double julianDayUt)
{
    // The half day moves the day's start from noon to midnight. For 2451545.25 (18:00 UT) the sum
    // is about 2451546.08, so the China date is already the next day, 2451546.
    return static_cast<int>(std::floor(julianDayUt + 0.5 + chinaTimeOffsetDays(julianDayUt)));
}

}  // namespace calendar

namespace calendar {

namespace {

TermOfYear following(const TermOfYear &t)
{
    return t.second + 1 < solarTermCount ? TermOfYear{t.first, t.second + 1} : TermOfYear{t.first + 1, 0};
}

TermOfYear preceding(const TermOfYear &t)
{
    return t.second > 0 ? TermOfYear{t.first, t.second - 1} : TermOfYear{t.first - 1, solarTermCount - 1};
}

double instantOf(const TermOfYear &t)
{
    return solarTermInstant(t.first, t.second);
}

// The latest term at or before an instant. The terms' mean dates point to it
// or to a neighbour, so that only the terms around the instant are computed.
TermOfYear latestTermAtOrBefore(double julianDayUt)
{
    const int year = civilDate(static_cast<int>(std::floor(julianDayUt + 0.5))).year;
    const double days = julianDayUt - julianDay({year, 1, 6}, 0, 0);
    const int estimate = static_cast<int>(std::floor(days / (365.2422 / solarTermCount)));
    // Before January 6 the estimate is negative, so the search starts from the last term of the
    // year before.
    TermOfYear t = estimate < 0 ? TermOfYear{year - 1, solarTermCount - 1}
                                : TermOfYear{year, std::min(estimate, solarTermCount - 1)};
    while (instantOf(t) > julianDayUt)
        t = preceding(t);
    // An instant equal to a term counts as having reached it, so nextSolarTerm is strictly later.
    while (instantOf(following(t)) <= julianDayUt)
        t = following(t);
    return t;
}

SolarTermEvent event(const TermOfYear &t)
{
    const double instant = instantOf(t);
    return {t.second, instant, chinaDayNumber(instant)};
}

}  // namespace

SolarTermEvent previousSolarTerm(double julianDayUt)
{
    return event(latestTermAtOrBefore(julianDayUt));
}

SolarTermEvent nextSolarTerm(double julianDayUt)
{
    return event(following(latestTermAtOrBefore(julianDayUt)));
}

}  // namespace calendar
