#pragma once

#include <QString>

#include <optional>

// The time of day in Chinese date expressions: part-of-day words (下午,
// 上午/早上, 中午, 晚上, 凌晨/清晨) and clock times (3点, 3点半, 3点20分,
// 8:05, 8：05).

struct PartOfDay
{
    bool afternoon = false;
    bool morning = false;
    bool noon = false;
    bool evening = false;
    bool early = false;
};

struct ClockTime
{
    int hour = 0;
    int minute = 0;
};

// Part-of-day words found anywhere in the text.
PartOfDay partOfDayIn(const QString &text);

// The first clock time written in the text: "<h>点", "<h>点半", "<h>点<m>分"
// or "<h>:<m>". Throws calendar::CalendarError for an hour or minute too
// large to count with.
std::optional<ClockTime> clockTimeIn(const QString &text);

// The time meant: a stated hour read in the light of the part of day
// (下午3点 is 15:00, 晚上8点 20:00, 中午1点 13:00, 上午12点 00:00), or without
// one the usual hour of the part of day (上午 9:00, 中午 12:00, 下午 14:00,
// 晚上 19:00, 凌晨 5:00, otherwise 12:00).
ClockTime resolveTimeOfDay(const PartOfDay &part, std::optional<ClockTime> stated);
