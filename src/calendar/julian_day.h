#pragma once

// Civil dates and Julian days. Dates before 1582-10-15 are in the Julian
// calendar, later ones in the Gregorian; 1582-10-04 is followed directly by
// 1582-10-15. Years are astronomical (0 is 1 BCE, -1 is 2 BCE); the helpers at
// the end convert to and from the historical numbering (no year 0).

namespace calendar {

struct CivilDate
{
    int year = 0;
    int month = 1;
    int day = 1;

    friend bool operator==(const CivilDate &, const CivilDate &) = default;
};

// The Julian day number of the day (the integer Julian day at its noon).
int julianDayNumber(const CivilDate &date);
CivilDate civilDate(int julianDayNumber);

// The Julian day (fractional, days since noon of -4712-01-01) of a wall-clock
// time on a date; the caller decides which time scale the clock reads.
double julianDay(const CivilDate &date, int hour, int minute, double second = 0);

// 1 = Monday ... 7 = Sunday.
int isoWeekday(int julianDayNumber);

int historicalYear(int astronomicalYear);
int astronomicalYear(int historicalYear);

}  // namespace calendar
