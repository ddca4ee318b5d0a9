#pragma once

#include "calendar/sexagenary.h"
#include "core/json.h"

#include <QDateTime>
#include <QString>

// Every conversion stays within the days of the supported lunar years
// (calendar::firstSupportedDay to lastSupportedDay). Both throw
// calendar::CalendarError with "日期超出支持范围（…）": for a day outside
// them, and for a count too large to compute a day from.
int supportedJulianDay(qint64 julianDayNumber);
[[noreturn]] void refuseUnsupportedDate();

// The fields every conversion reports for a solar date-time, in this order:
// solar_date, solar_time, datetime, timestamp, year, month, day, hour,
// minute, weekday (1 = Monday), weekday_name. The year is historical (-221
// for 221 BCE); `padYear` pads it to four digits in the texts.
Json solarDateTimeFields(const QDateTime &moment, bool padYear);

// The local date-time of a calendar moment (dates before 1582-10-15 are Julian).
QDateTime localDateTimeOf(const calendar::LocalDateTime &moment);

// "YYYY-MM-DD" with the historical year, unpadded unless `padYear`, and "HH:mm".
QString solarDateText(const calendar::CivilDate &date, bool padYear);
QString clockText(int hour, int minute);
