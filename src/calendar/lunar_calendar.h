#pragma once

#include <stdexcept>
#include <vector>

// The Chinese lunar calendar.
//
// Months begin on the China civil day of a new moon; the month holding the
// winter solstice is the eleventh; in a year of thirteen months between two
// eleventh months the first month without a major solar term is the leap
// month and repeats the number of the month before it. Days are counted in
// UTC+8 from 1929 on and in Beijing local mean time before (the meridian the
// calendars of 1912-1928 were computed for).
//
// Exact (the official calendar, within the accuracy of the series in
// astronomy.h): 1912-2100; months whose new moon falls within a minute of
// midnight (2057-09-28, 2097-08-07) remain uncertain. Best effort: 1645-1911 use
// the same rules with true solar terms, as the calendars of the Qing did, but
// modern positions instead of the Qing's own astronomy; before 1645 the major
// terms are mean terms (the year between two winter solstices divided into
// twelve equal parts), as the earlier calendars used. Years outside
// lunarYearRange are refused.

namespace calendar {

// Errors of the calendar: impossible dates and years outside the range.
class CalendarError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

constexpr int firstLunarYear = -1000;
constexpr int lastLunarYear = 3000;

struct LunarMonth
{
    int number = 1;      // 1-12, negative for a leap month
    int firstDay = 0;    // Julian day number of its first day
    int days = 29;
};

struct LunarDate
{
    int year = 0;    // astronomical numbering of the Gregorian year it mostly falls in
    int month = 1;   // negative for a leap month
    int day = 1;

    friend bool operator==(const LunarDate &, const LunarDate &) = default;
};

// The 12 or 13 months of a lunar year, from 正月 on. Throws CalendarError
// outside the range.
const std::vector<LunarMonth> &lunarYearMonths(int year);

// The lunar date of a civil day (by its Julian day number). Throws
// CalendarError for a day outside the supported lunar years.
LunarDate lunarDateOf(int julianDayNumber);

// The civil days (Julian day numbers) the supported lunar years span: from
// 正月初一 of firstLunarYear to the last day of lastLunarYear.
int firstSupportedDay();
int lastSupportedDay();

// The Julian day number of a lunar date. Throws CalendarError with
// "wrong lunar year <y> month <m>", "lunar day must bigger than 0" or
// "only <n> days in lunar year <y> month <m>".
int julianDayNumberOf(const LunarDate &date);

}  // namespace calendar
