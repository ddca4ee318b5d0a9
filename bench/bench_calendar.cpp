// Solar -> lunar -> solar round trips for every day 1900-2100, and searches
// by four pillars; prints conversions per second. The first pass computes the
// lunar years (new moons, and the solar terms the months need); the later
// passes find them kept. The first searches compute the other solar terms.

#include "calendar/julian_day.h"
#include "calendar/lunar_calendar.h"
#include "calendar/sexagenary.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace calendar;

namespace {

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long roundTrips(int firstDay, int lastDay)
{
    long count = 0;
    for (int jdn = firstDay; jdn <= lastDay; ++jdn) {
        if (julianDayNumberOf(lunarDateOf(jdn)) != jdn) {
            std::fprintf(stderr, "day %d does not round-trip\n", jdn);
            std::exit(1);
        }
        ++count;
    }
    return count;
}

// Pillars of one moment in every 97th day, searched over 1900-2100.
void fourPillarsSearches(int firstDay, int lastDay, const char *pass)
{
    const auto start = std::chrono::steady_clock::now();
    long searches = 0;
    long found = 0;
    for (int jdn = firstDay; jdn <= lastDay; jdn += 97) {
        const LocalDateTime moment{civilDate(jdn), (jdn % 12) * 2, 0};
        found += long(searchFourPillars(fourPillars(moment, DayBoundary::at23), 1900, 2100).size());
        ++searches;
    }
    const double seconds = secondsSince(start);
    std::printf("four-pillars searches 1900-2100, %s: %ld searches (%ld moments found) in %.3f s, %.0f searches/s\n",
                pass, searches, found, seconds, searches / seconds);
}

}  // namespace

int main()
{
    const int firstDay = julianDayNumber({1900, 2, 1});
    const int lastDay = julianDayNumber({2100, 12, 31});

    auto start = std::chrono::steady_clock::now();
    long days = roundTrips(firstDay, lastDay);
    double seconds = secondsSince(start);
    std::printf("round trips 1900-2100, first pass: %ld days in %.3f s, %.0f conversions/s\n", days, seconds,
                days / seconds);

    constexpr int passes = 5;
    start = std::chrono::steady_clock::now();
    days = 0;
    for (int i = 0; i < passes; ++i)
        days += roundTrips(firstDay, lastDay);
    seconds = secondsSince(start);
    std::printf("round trips 1900-2100, kept years: %ld days in %.3f s, %.0f conversions/s\n", days, seconds,
                days / seconds);

    fourPillarsSearches(firstDay, lastDay, "first pass");
    fourPillarsSearches(firstDay, lastDay, "kept terms");
    return 0;
}
