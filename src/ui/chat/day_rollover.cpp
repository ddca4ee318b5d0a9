/*
 * Gives a timer its delay until the zone's next calendar day.
 */
#include "ui/chat/day_rollover.h"

qint64 msUntilNextMidnight(const QDateTime &now, const QTimeZone &zone)
{
    const QDate today = now.toTimeZone(zone).date();
    return now.msecsTo(today.addDays(1).startOfDay(zone));
}
