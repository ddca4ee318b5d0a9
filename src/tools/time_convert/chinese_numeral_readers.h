#pragma once

#include <QString>

#include <optional>

// Readers of the Chinese numerals in dates. They never fail: characters
// outside their tables fall back to the defaults described with each.

// 初五 5, 十五 15, 廿三 23, 二十九 29, 三十 30, 卅一 31; 1 for text that is no numeral.
int parseLunarDayNumeral(const QString &text);

// 正 1, 冬 11, 腊 12, 十一 11, 三 3; 1 for text that is no numeral.
int parseLunarMonthNumeral(const QString &text);

// Two to four year digits (〇/零 一 ... 九): 九五 is 1995, 一九九五 is 1995;
// three characters give currentYear.
int parseChineseYearDigits(const QString &text, int currentYear);

// 三 3, 十五 15, 二十三 23, 一百零五 105, 元 1 (the first year of an era);
// none when the value does not fit in 64 bits.
std::optional<qint64> parseEraYearNumeral(const QString &text);

// A count in decimal digits (15) or Chinese numerals (十五, 两 for 二); none
// when it does not fit in 64 bits.
std::optional<qint64> parseCount(const QString &text);
