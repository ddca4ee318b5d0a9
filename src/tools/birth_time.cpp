/*
 * Checks the written form of birth dates and clock times, splits them into numbers, and works out
 * neighbouring birth times and their distance from a double-hour change. The pattern checks look
 * at digits and separators only, so 2023-02-30 passes them; the calendar test comes in
 * shiftBirthTime, which goes through splitDateTime and then partValue. Nothing here keeps state,
 * and input that cannot be used ends in none from the splitter or in a ToolArgumentError.
 */
#include "tools/birth_time.h"

#include "tools/argument_readers.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include <cstdlib>

namespace {

bool matches(const QString &text, const char *pattern)
{
    const QRegularExpression expression(QString::fromLatin1(pattern));
    return expression.match(text).hasMatch();
}

}  // namespace

bool isBirthDate(const QString &date)
{
    return matches(date, R"(^-?\d{4}-\d{2}-\d{2}$)");
}

bool isPlainBirthDate(const QString &date)
{
    return matches(date, R"(^\d{4}-\d{2}-\d{2}$)");
}

bool isClockTime(const QString &time)
{
    return matches(time, R"(^\d{2}:\d{2}$)");
}

std::optional<DateTimeParts> splitDateTime(const QString &date, const QString &time)
{
    // A leading minus adds an empty first part, so a year like -0100 gives four parts and
    // therefore none.
    const QStringList dateParts = date.split(QLatin1Char('-'));
    const QStringList timeParts = time.split(QLatin1Char(':'));
    if (dateParts.size() != 3 || timeParts.size() != 2)
        return std::nullopt;
    return DateTimeParts{{dateParts[0], dateParts[1], dateParts[2]}, {timeParts[0], timeParts[1]}};
}

int partValue(const QString &part)
{
    bool ok = false;
    const int value = part.toInt(&ok);
    if (!ok)
        throw ToolArgumentError(QStringLiteral("invalid number: \"%1\"").arg(part));
    return value;
}

QString candidateLabel(int offset)
{
    if (offset == 0)
        return QStringLiteral("报告时辰（原时间）");
    if (offset < 0)
        return QStringLiteral("前%1个时辰").arg(-offset);
    return QStringLiteral("后%1个时辰").arg(offset);
}

ShiftedBirthTime shiftBirthTime(const QString &date, const QString &time, int offset)
{
    const auto parts = splitDateTime(date, time);
    if (!parts)
        throw ToolArgumentError(QStringLiteral("invalid date or time: \"%1 %2\"").arg(date, time));
    const QDate day(partValue(parts->date[0]), partValue(parts->date[1]), partValue(parts->date[2]));
    if (!day.isValid())
        throw ToolArgumentError(QStringLiteral("invalid date: \"%1\"").arg(date));

    // Counted from midnight of the given day: 00:30 with offset -1 gives 30 - 120 = -90 minutes.
    const qint64 minutes = qint64(partValue(parts->time[0])) * 60 + partValue(parts->time[1]) + qint64(offset) * 120;
    qint64 dayShift = minutes / 1440;
    qint64 minuteOfDay = minutes % 1440;
    // Integer division truncates toward zero, so -90 leaves a day shift of 0 and a remainder of
    // -90; the correction makes these -1 and 1350, which is 22:30 on the day before.
    if (minuteOfDay < 0) {
        minuteOfDay += 1440;
        --dayShift;
    }
    const QDate shifted = day.addDays(dayShift);
    return {QStringLiteral("%1-%2-%3")
                .arg(shifted.year())
                .arg(shifted.month(), 2, 10, QLatin1Char('0'))
                .arg(shifted.day(), 2, 10, QLatin1Char('0')),
            QStringLiteral("%1:%2")
                .arg(minuteOfDay / 60, 2, 10, QLatin1Char('0'))
                .arg(minuteOfDay % 60, 2, 10, QLatin1Char('0'))};
}

BoundaryDistance boundaryWarningMinute(int hour, int minute)
{
    // Clock times are not range-checked; 24:10 counts as 00:10.
    const int m = ((hour * 60 + minute) % 1440 + 1440) % 1440;
    BoundaryDistance best{1, 1 << 30};
    for (int boundaryHour = 1; boundaryHour <= 23; boundaryHour += 2) {
        const int d = std::abs(m - boundaryHour * 60);
        const int distance = std::min(d, 1440 - d);
        // The strict comparison keeps the earlier hour on a tie: midnight is 60 minutes from both
        // 01:00 and 23:00 and reports 1.
        if (distance < best.minutes)
            best = {boundaryHour, distance};
    }
    return best;
}

QString boundaryText(int boundaryHour)
{
    return QStringLiteral("%1:00").arg(boundaryHour, 2, 10, QLatin1Char('0'));
}
