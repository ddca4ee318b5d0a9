#pragma once

#include "tools/time_convert/time_conversion.h"

#include <QString>

#include <optional>

// The four pillars written in a text, each a stem-branch pair such as 甲子.
struct PillarTexts
{
    std::optional<QString> year;
    std::optional<QString> month;
    std::optional<QString> day;
    std::optional<QString> time;

    Json toJson() const;
};

// Pairs are read left to right. A pair followed by 年, 月, 日 or 时 takes that
// place, unless an earlier pair took it (then it is dropped); the others fill
// the places still empty in the order year, month, day, time. So "甲子年丙寅月戊寅日庚申时", "甲子 乙丑 丙寅 丁卯" and
// "甲子年 丙寅 戊午 庚申" are all read, and a pillar may repeat.
PillarTexts parseFourPillars(const QString &text);

// Every solar date-time from 60 years before the base date's year (1900
// without a base date) up to `currentYear` that bears the four pillars.
ToolResult baziToSolar(const QString &query, const QString &baseDate, int currentYear);
