#pragma once

#include "calendar/julian_day.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The sexagenary cycle: stems, branches, the four pillars of a moment and the
// search of moments by their pillars. A pillar is an index 0-59 in the cycle
// 甲子, 乙丑, ... 癸亥. Moments are wall-clock times of China civil time (see
// chinaTimeOffsetDays).

namespace calendar {

std::string_view zodiacName(int branch);
std::string pillarName(int pillar);
// The pillar of a two-character text such as "甲子", none when it is no pillar.
std::optional<int> pillarOf(std::string_view text);

// The cycle of years of the lunar calendar: 4 CE (astronomical) was 甲子.
int lunarYearPillar(int lunarYear);
int zodiacBranch(int lunarYear);

// Where the day pillar changes: at 23:00 (the whole 子 period belongs to the
// next day) or at midnight.
enum class DayBoundary { at23 = 1, atMidnight = 2 };

struct LocalDateTime
{
    CivilDate date;
    int hour = 0;
    int minute = 0;

    friend bool operator==(const LocalDateTime &, const LocalDateTime &) = default;
};

struct FourPillars
{
    int year = 0;
    int month = 0;
    int day = 0;
    int time = 0;

    friend bool operator==(const FourPillars &, const FourPillars &) = default;
};

// The year changes at 立春 and the month at each of the twelve "jie" terms.
// The time pillar runs on continuously: 23:00 begins the 子 period of the
// next day under either boundary.
FourPillars fourPillars(const LocalDateTime &moment, DayBoundary boundary);

// Every moment from firstYear to lastYear (Gregorian years of the results)
// whose pillars, with the 23:00 day boundary, are the given ones, in
// ascending order. Each moment is the start of its two-hour period (子 at
// 00:00, 丑 at 02:00 ... 亥 at 22:00). Empty when none, which is always the
// case when the month stem does not follow from the year stem.
std::vector<LocalDateTime> searchFourPillars(const FourPillars &pillars, int firstYear, int lastYear);

// The Julian day (UT) of a China civil wall-clock time.
double instantOf(const LocalDateTime &moment);

}  // namespace calendar
