#pragma once

#include <QString>

class Clock;

// Today as "YYYY-MM-DD": in the local time zone, and at UTC+8, the day by
// which the server computes the daily fortune.
QString localDayKey(const Clock &clock);
QString beijingDayKey(const Clock &clock);
