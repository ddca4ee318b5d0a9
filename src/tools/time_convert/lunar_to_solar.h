#pragma once

#include "calendar/sexagenary.h"
#include "tools/time_convert/time_conversion.h"

#include <QDate>
#include <QString>

// The solar date-time of a lunar date-time (historical year, month negative
// for a leap month). Minutes past the day's end run on into the next days.
// Throws calendar::CalendarError for an impossible lunar date.
calendar::LocalDateTime solarOfLunar(int year, int month, int day, int hour, int minute);

// The name of the solar term nearest by days to a moment (on a tie the next
// term), "" when it cannot be found.
QString nearestSolarTermName(const calendar::LocalDateTime &moment);

// A lunar date in words to its solar date-time with the lunar and sexagenary
// details. Throws calendar::CalendarError for an impossible lunar date.
ToolResult convertLunarToSolar(const QString &query, const QDate &today);
