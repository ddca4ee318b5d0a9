#pragma once

#include <QDate>
#include <QString>

#include <optional>

// A lunar date as written in Chinese: "农历一九九五年闰八月十五",
// "2023年正月初一子时", "腊月廿三下午3点".
struct LunarDateText
{
    int year = 0;     // as written (historical numbering)
    int month = 1;    // 1-12; negative when taken from today and today is in a leap month
    int day = 1;      // 1-30 as read
    int hour = 12;
    int minute = 0;
    bool isLeap = false;
};

// None when the text holds no day. A missing year is the current Gregorian
// year, a missing month today's lunar month; when both are missing both come
// from today's lunar date. `knownYear`, when given, is used as the year and
// the text is not searched for one.
std::optional<LunarDateText> parseLunarDateText(const QString &text, const QDate &today,
                                                std::optional<int> knownYear = std::nullopt);
