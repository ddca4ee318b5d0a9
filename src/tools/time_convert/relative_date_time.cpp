/*
 * Resolves expressions such as "后天下午3点半" by combining a day offset with a time of day. The two are
 * searched for independently, and either is enough: a missing offset means today, and a missing
 * time takes its usual value. Only the date of `now` is used, so its clock time never reaches the
 * result. Sums are kept in 64 bits and checked for overflow before the day is narrowed to the
 * supported range.
 */
#include "tools/time_convert/relative_date_time.h"

#include "tools/time_convert/chinese_numeral_readers.h"
#include "tools/time_convert/solar_date_time_fields.h"
#include "tools/time_convert/time_of_day.h"

#include <QRegularExpression>
#include <QtNumeric>

namespace {

// Days from today: the count of "<n>天后" or "<n>周前" times the unit, in 64
// bits; a count or product beyond them is a date outside the supported days.
std::optional<qint64> dayOffsetIn(const QString &text)
{
    // The order of this list matters: 大后天 contains 后天 and 大前天 contains 前天, so the longer words
    // must be tested first. When several words occur, the first in the list wins, not the first in
    // the text.
    static const std::pair<const char16_t *, int> words[] = {
        {u"今天", 0}, {u"明天", 1}, {u"昨天", -1}, {u"大后天", 3}, {u"后天", 2}, {u"大前天", -3}, {u"前天", -2},
    };
    for (const auto &[word, offset] : words) {
        if (text.contains(QString::fromUtf16(word)))
            return offset;
    }
    static const QString count = QStringLiteral("([0-9]+|[〇零一二两三四五六七八九十百]+)");
    // The sign and size of the unit carry the direction: "两周前" gives 2 * -7 = -14 days.
    static const std::pair<QRegularExpression, qint64> patterns[] = {
        {QRegularExpression(count + QStringLiteral("天后")), 1},
        {QRegularExpression(count + QStringLiteral("天前")), -1},
        {QRegularExpression(count + QStringLiteral("周后")), 7},
        {QRegularExpression(count + QStringLiteral("周前")), -7},
    };
    for (const auto &[pattern, daysPerUnit] : patterns) {
        if (const auto match = pattern.match(text); match.hasMatch()) {
            const std::optional<qint64> units = parseCount(match.captured(1));
            qint64 days = 0;
            // An oversized count is refused by exception, since returning none would make the
            // caller treat the expression as having no day at all.
            if (!units || qMulOverflow(*units, daysPerUnit, &days))
                refuseUnsupportedDate();
            return days;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<QDateTime> resolveRelativeDateTime(const QString &query, const QDateTime &now)
{
    QString text = query;
    text.remove(u' ');
    const std::optional<qint64> offset = dayOffsetIn(text);
    const PartOfDay part = partOfDayIn(text);
    const std::optional<ClockTime> stated = clockTimeIn(query);
    // A part of day alone is a valid expression: "下午" means today at 14:00.
    const bool anyPart = part.afternoon || part.morning || part.noon || part.evening || part.early;
    if (!offset && !anyPart && !stated)
        return std::nullopt;

    const ClockTime time = resolveTimeOfDay(part, stated);
    // Hours and minutes beyond their range run on into the following days.
    const qint64 minutes = qint64(time.hour) * 60 + time.minute;
    qint64 day = 0;
    // Whole days contained in the time are added to the offset: "明天25点" is 1500 minutes, so one
    // day more than tomorrow, at 01:00.
    if (qAddOverflow(now.date().toJulianDay(), offset.value_or(0), &day) || qAddOverflow(day, minutes / 1440, &day))
        refuseUnsupportedDate();
    const QDate date = QDate::fromJulianDay(supportedJulianDay(day));
    return QDateTime(date, QTime(int(minutes % 1440 / 60), int(minutes % 60)));
}
