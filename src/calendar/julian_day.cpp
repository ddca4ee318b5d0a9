#include "calendar/julian_day.h"

namespace calendar {

namespace {

constexpr int firstGregorianDay = 2299161;  // 1582-10-15

bool isGregorian(const CivilDate &d)
{
    if (d.year != 1582)
        return d.year > 1582;
    return d.month > 10 || (d.month == 10 && d.day >= 15);
}

}  // namespace

// Integer forms of the classic day-count formulas, counted from March so that
// the leap day is the last day of the counting year. The +4800 shift keeps the
// divisions on non-negative numbers for every year after -4800.
int julianDayNumber(const CivilDate &d)
{
    const int a = (14 - d.month) / 12;
    const int y = d.year + 4800 - a;
    const int m = d.month + 12 * a - 3;
    const int days = d.day + (153 * m + 2) / 5 + 365 * y + y / 4;
    return isGregorian(d) ? days - y / 100 + y / 400 - 32045 : days - 32083;
}

CivilDate civilDate(int jdn)
{
    int b = 0;
    int c = 0;
    if (jdn >= firstGregorianDay) {
        const int a = jdn + 32044;
        b = (4 * a + 3) / 146097;
        c = a - 146097 * b / 4;
    } else {
        c = jdn + 32082;
    }
    const int d = (4 * c + 3) / 1461;
    const int e = c - 1461 * d / 4;
    const int m = (5 * e + 2) / 153;
    return {100 * b + d - 4800 + m / 10, m + 3 - 12 * (m / 10), e - (153 * m + 2) / 5 + 1};
}

double julianDay(const CivilDate &date, int hour, int minute, double second)
{
    return julianDayNumber(date) - 0.5 + (hour + minute / 60.0 + second / 3600.0) / 24.0;
}

int isoWeekday(int jdn)
{
    return (jdn % 7 + 7) % 7 + 1;
}

int historicalYear(int astronomicalYear)
{
    return astronomicalYear <= 0 ? astronomicalYear - 1 : astronomicalYear;
}

int astronomicalYear(int historicalYear)
{
    return historicalYear < 0 ? historicalYear + 1 : historicalYear;
}

}  // namespace calendar
