#pragma once

#include <string_view>

// The 24 solar terms of a Gregorian year, numbered from 0 = 小寒 (Sun at
// 285 degrees, early January) to 23 = 冬至 (270 degrees). Even numbers are
// the twelve "jie" that start the months of the sexagenary calendar (2 = 立春);
// odd numbers are the twelve major terms ("zhongqi") that fix the lunar months.

namespace calendar {

constexpr int solarTermCount = 24;
constexpr int lichunTerm = 2;
constexpr int winterSolsticeTerm = 23;

std::string_view solarTermName(int term);

// Instant of a term of a Gregorian year (astronomical numbering), Julian day UT.
// Each term is computed when first asked for and kept.
double solarTermInstant(int year, int term);

// China civil time: UTC+8 from 1929 on, Beijing local mean time before; the
// calendars of those years were computed for the Beijing meridian.
double chinaTimeOffsetDays(double julianDayUt);
// The Julian day number of the China civil date on which an instant falls.
int chinaDayNumber(double julianDayUt);

}  // namespace calendar

namespace calendar {

struct SolarTermEvent
{
    int term = 0;
    double instant = 0;   // Julian day UT
    int chinaDay = 0;     // Julian day number of its China civil date
};

// The latest term at or before an instant, and the earliest after it.
SolarTermEvent previousSolarTerm(double julianDayUt);
SolarTermEvent nextSolarTerm(double julianDayUt);

}  // namespace calendar
