#pragma once

#include <QString>

#include <optional>

// Patterns of the birth dates and clock times the chart tools accept.
bool isBirthDate(const QString &date);        // "^-?\d{4}-\d{2}-\d{2}$"
bool isPlainBirthDate(const QString &date);   // "^\d{4}-\d{2}-\d{2}$"
bool isClockTime(const QString &time);        // "^\d{2}:\d{2}$"

// A date split at "-" into year, month and day and a time split at ":" into
// hour and minute. None when the parts are not 3 and 2.
struct DateTimeParts
{
    QString date[3];
    QString time[2];
};
std::optional<DateTimeParts> splitDateTime(const QString &date, const QString &time);
// The part as a decimal integer; a ToolArgumentError when it is not one.
int partValue(const QString &part);

// "报告时辰（原时间）", "前k个时辰" or "后k个时辰" for an offset in double-hours.
QString candidateLabel(int offset);

struct ShiftedBirthTime
{
    QString date;  // year without leading zeros, "-MM-DD"
    QString time;  // "HH:mm"
};
// The wall-clock date and time moved by offset × 2 hours, by plain calendar
// arithmetic (no time zone, so no daylight-saving jump). Raises a
// ToolArgumentError for parts that are not integers or a date that does not exist.
ShiftedBirthTime shiftBirthTime(const QString &date, const QString &time, int offset);

struct BoundaryDistance
{
    int boundaryHour;  // an odd hour 1…23
    int minutes;
};
// The nearest double-hour boundary (odd whole hour, the day wrapping round).
BoundaryDistance boundaryWarningMinute(int hour, int minute);
// The boundary as written in a warning: "23:00".
QString boundaryText(int boundaryHour);
