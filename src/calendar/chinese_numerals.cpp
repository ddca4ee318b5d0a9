/*
 * Builds lunar date texts by indexing small tables, so a month must be 1 to 12 in size and a day 1
 * to 30.
 */
#include "calendar/chinese_numerals.h"

#include "calendar/julian_day.h"

#include <cstdlib>
#include <string_view>

namespace calendar {

namespace {

constexpr std::string_view digits[10] = {"〇", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr std::string_view months[12] = {"正", "二", "三", "四", "五", "六", "七", "八", "九", "十", "冬", "腊"};
constexpr std::string_view tens[3] = {"初", "十", "廿"};

}  // namespace

std::string yearInChineseDigits(int year)
{
    // Astronomical year 0 becomes -1 and gives "公元前一"; the prefix stands for the sign, so only
    // digits reach the table.
    const int historical = historicalYear(year);
    std::string text = historical < 0 ? "公元前" : "";
    for (char c : std::to_string(std::abs(historical)))
        text += digits[c - '0'];
    return text;
}

std::string lunarMonthText(int month)
{
    return std::string(month < 0 ? "闰" : "") + std::string(months[std::abs(month) - 1]);
}

std::string lunarDayText(int day)
{
    // The round tens do not fit the pattern below, which would make 10 "十〇"; 23 gives "廿三".
    if (day == 10)
        return "初十";
    if (day == 20)
        return "二十";
    if (day == 30)
        return "三十";
    return std::string(tens[day / 10]) + std::string(digits[day % 10]);
}

}  // namespace calendar
