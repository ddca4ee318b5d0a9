#include "calendar/sexagenary.h"

#include "calendar/solar_terms.h"

#include <span>

namespace calendar {

namespace {

constexpr std::string_view stems[10] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
constexpr std::string_view branches[12] = {"子", "丑", "寅", "卯", "辰", "巳",
                                           "午", "未", "申", "酉", "戌", "亥"};
constexpr std::string_view animals[12] = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                          "马", "羊", "猴", "鸡", "狗", "猪"};

int modulo(int value, int divisor)
{
    const int r = value % divisor;
    return r < 0 ? r + divisor : r;
}

// The pillar with this stem and branch (they must have the same parity).
int pillarFrom(int stem, int branch)
{
    return modulo(6 * stem - 5 * branch, 60);
}

int indexIn(std::span<const std::string_view> names, std::string_view text)
{
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text)
            return static_cast<int>(i);
    }
    return -1;
}

// 1900-01-31 was 甲辰 (Julian day number 2415051, pillar 40).
int dayPillar(int julianDayNumber)
{
    return modulo(julianDayNumber + 49, 60);
}

// The month pillar of the month whose branch is `branch`, in the year of
// pillar `yearPillar`: the 寅 month of a 甲 or 己 year is 丙寅, and the stems
// run on from there.
int monthPillar(int yearPillar, int branch)
{
    const int fromTiger = modulo(branch - 2, 12);
    return pillarFrom(modulo(yearPillar % 10 * 2 + 2 + fromTiger, 10), branch);
}

// The time pillar of the two-hour period `branch` of the day with pillar
// `dayPillarValue`: the 子 period of a 甲 or 己 day is 甲子.
int timePillar(int dayPillarValue, int branch)
{
    return pillarFrom(modulo(dayPillarValue % 10 * 2 + branch, 10), branch);
}

// The year of the year pillar (changing at 立春) and the branch of the month
// (changing at the jie terms) of an instant.
struct SolarMonth
{
    int year;
    int branch;
};

SolarMonth solarMonthOf(double instant)
{
    const SolarTermEvent jie = [&] {
        SolarTermEvent e = previousSolarTerm(instant);
        return e.term % 2 == 0 ? e : previousSolarTerm(e.instant - 1e-6);
    }();
    const int year = civilDate(jie.chinaDay).year;
    // 小寒 (term 0) opens the 丑 month, 立春 (term 2) the 寅 month, ...
    const int branch = modulo(jie.term / 2 + 1, 12);
    return {jie.term == 0 ? year - 1 : year, branch};
}

}  // namespace

std::string_view zodiacName(int branch)
{
    return animals[branch];
}

std::string pillarName(int pillar)
{
    return std::string(stems[pillar % 10]) + std::string(branches[pillar % 12]);
}

std::optional<int> pillarOf(std::string_view text)
{
    if (text.size() != 6)
        return std::nullopt;
    const int stem = indexIn(stems, text.substr(0, 3));
    const int branch = indexIn(branches, text.substr(3));
    if (stem < 0 || branch < 0 || stem % 2 != branch % 2)
        return std::nullopt;
    return pillarFrom(stem, branch);
}

int lunarYearPillar(int lunarYear)
{
    return modulo(lunarYear - 4, 60);
}

int zodiacBranch(int lunarYear)
{
    return modulo(lunarYear - 4, 12);
}

double instantOf(const LocalDateTime &moment)
{
    const double local = julianDay(moment.date, moment.hour, moment.minute);
    return local - chinaTimeOffsetDays(local);
}

FourPillars fourPillars(const LocalDateTime &moment, DayBoundary boundary)
{
    const SolarMonth month = solarMonthOf(instantOf(moment));
    const int yearPillar = lunarYearPillar(month.year);
    const int jdn = julianDayNumber(moment.date);
    const bool late = moment.hour >= 23;
    const int day = dayPillar(late && boundary == DayBoundary::at23 ? jdn + 1 : jdn);
    const int time = timePillar(dayPillar(late ? jdn + 1 : jdn), (moment.hour + 1) / 2 % 12);
    return {yearPillar, monthPillar(yearPillar, month.branch), day, time};
}

std::vector<LocalDateTime> searchFourPillars(const FourPillars &pillars, int firstYear, int lastYear)
{
    std::vector<LocalDateTime> found;
    const int monthBranch = pillars.month % 12;
    if (monthPillar(pillars.year, monthBranch) != pillars.month)
        return found;
    const int timeBranch = pillars.time % 12;
    const int hour = timeBranch * 2;
    // Year pillars repeat every 60 years; a year's months reach into the next
    // Gregorian year.
    const int firstPillarYear = firstYear - 1 + modulo(pillars.year - lunarYearPillar(firstYear - 1), 60);
    for (int year = firstPillarYear; year <= lastYear; year += 60) {
        // The jie that opens the month, and the one that closes it.
        const int fromTiger = modulo(monthBranch - 2, 12);
        const int openingTerm = 2 + 2 * fromTiger;
        const double opening = openingTerm < solarTermCount ? solarTermInstant(year, openingTerm)
                                                            : solarTermInstant(year + 1, openingTerm - solarTermCount);
        const double closing = nextSolarTerm(nextSolarTerm(opening).instant).instant;
        const int firstDay = chinaDayNumber(opening);
        for (int jdn = firstDay + modulo(pillars.day - dayPillar(firstDay), 60); jdn <= chinaDayNumber(closing);
             jdn += 60) {
            const LocalDateTime moment{civilDate(jdn), hour, 0};
            if (moment.date.year < firstYear || moment.date.year > lastYear)
                continue;
            if (fourPillars(moment, DayBoundary::at23) == pillars)
                found.push_back(moment);
        }
    }
    return found;
}

}  // namespace calendar
