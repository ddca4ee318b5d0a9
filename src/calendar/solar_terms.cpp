#include "calendar/solar_terms.h"

#include "calendar/astronomy.h"
#include "calendar/julian_day.h"
#include "calendar/year_cache.h"

#include <array>
#include <cmath>

namespace calendar {

namespace {

constexpr std::string_view names[solarTermCount] = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至",
};

using YearTerms = std::array<double, solarTermCount>;

YearTerms computeYear(int year)
{
    YearTerms terms{};
    const double firstGuess = julianDay({year, 1, 6}, 0, 0);
    for (int term = 0; term < solarTermCount; ++term) {
        const double longitude = std::fmod(285.0 + 15.0 * term, 360.0);
        terms[term] = sunLongitudeInstant(longitude, firstGuess + term * 365.2422 / solarTermCount);
    }
    return terms;
}

YearCache<YearTerms> &cache()
{
    static YearCache<YearTerms> instance(computeYear);
    return instance;
}

// 1929-01-01 00:00 at UTC+8.
constexpr double utc8From = 2425612.5 - 8.0 / 24.0;
// Beijing, 116 degrees 25 minutes east.
constexpr double beijingMeanTime = (116.0 + 25.0 / 60.0) / 360.0;

}  // namespace

std::string_view solarTermName(int term)
{
    return names[term];
}

double solarTermInstant(int year, int term)
{
    return cache().at(year)[term];
}

double chinaTimeOffsetDays(double julianDayUt)
{
    return julianDayUt >= utc8From ? 8.0 / 24.0 : beijingMeanTime;
}

int chinaDayNumber(double julianDayUt)
{
    return static_cast<int>(std::floor(julianDayUt + 0.5 + chinaTimeOffsetDays(julianDayUt)));
}

}  // namespace calendar

namespace calendar {

namespace {

SolarTermEvent event(int year, int term)
{
    const double instant = solarTermInstant(year, term);
    return {term, instant, chinaDayNumber(instant)};
}

int yearOf(double julianDayUt)
{
    return civilDate(static_cast<int>(std::floor(julianDayUt + 0.5))).year;
}

}  // namespace

SolarTermEvent previousSolarTerm(double julianDayUt)
{
    for (int year = yearOf(julianDayUt);; --year) {
        for (int term = solarTermCount - 1; term >= 0; --term) {
            if (solarTermInstant(year, term) <= julianDayUt)
                return event(year, term);
        }
    }
}

SolarTermEvent nextSolarTerm(double julianDayUt)
{
    for (int year = yearOf(julianDayUt);; ++year) {
        for (int term = 0; term < solarTermCount; ++term) {
            if (solarTermInstant(year, term) > julianDayUt)
                return event(year, term);
        }
    }
}

}  // namespace calendar
