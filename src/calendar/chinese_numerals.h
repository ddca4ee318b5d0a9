#pragma once

#include <string>

// Texts of lunar dates in Chinese numerals.

namespace calendar {

// Each decimal digit of the year written with 〇 一 二 ... 九: 2023 gives
// "二〇二三". Takes an astronomical year; a year before the common era is
// written with its historical number after "公元前".
std::string yearInChineseDigits(int year);

// 正 二 ... 十 冬 腊, with "闰" in front for a leap month (negative number).
std::string lunarMonthText(int month);

// 初一 ... 初十, 十一 ... 十九, 二十, 廿一 ... 廿九, 三十.
std::string lunarDayText(int day);

}  // namespace calendar
