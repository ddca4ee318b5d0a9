#pragma once

#include <QDateTime>
#include <QTimeZone>

// Milliseconds from `now` to the start of the next calendar day in `zone`.
// The next day's start, not 24 hours after today's: on a day of a clock
// change those differ by an hour, and a day may begin at 01:00.
qint64 msUntilNextMidnight(const QDateTime &now, const QTimeZone &zone);
