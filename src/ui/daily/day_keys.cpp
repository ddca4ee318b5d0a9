/*
 * Turns the clock's current instant into a calendar day, either local or at a fixed offset from
 * UTC.
 */
#include "ui/daily/day_keys.h"

#include "core/clock.h"

namespace {
constexpr int kBeijingOffsetSeconds = 8 * 3600;
}

QString localDayKey(const Clock &clock)
{
    return clock.now().toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString beijingDayKey(const Clock &clock)
{
    // 17:30 UTC becomes 01:30, so the key already names the next day.
    return clock.now().toUTC().addSecs(kBeijingOffsetSeconds).date().toString(QStringLiteral("yyyy-MM-dd"));
}
