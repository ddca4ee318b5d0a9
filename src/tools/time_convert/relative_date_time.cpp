#include "tools/time_convert/relative_date_time.h"

#include "tools/time_convert/chinese_numeral_readers.h"
#include "tools/time_convert/time_of_day.h"

#include <QRegularExpression>

namespace {

// A count written in digits or in Chinese numerals (三, 十五, 两).
int countOf(QString text)
{
    bool isNumber = false;
    const int value = text.toInt(&isNumber);
    return isNumber ? value : parseEraYearNumeral(text.replace(u'两', u'二'));
}

std::optional<int> dayOffsetIn(const QString &text)
{
    static const std::pair<const char16_t *, int> words[] = {
        {u"今天", 0}, {u"明天", 1}, {u"昨天", -1}, {u"大后天", 3}, {u"后天", 2}, {u"大前天", -3}, {u"前天", -2},
    };
    for (const auto &[word, offset] : words) {
        if (text.contains(QString::fromUtf16(word)))
            return offset;
    }
    static const QString count = QStringLiteral("([0-9]+|[〇零一二两三四五六七八九十百]+)");
    static const std::pair<QRegularExpression, int> patterns[] = {
        {QRegularExpression(count + QStringLiteral("天后")), 1},
        {QRegularExpression(count + QStringLiteral("天前")), -1},
        {QRegularExpression(count + QStringLiteral("周后")), 7},
        {QRegularExpression(count + QStringLiteral("周前")), -7},
    };
    for (const auto &[pattern, daysPerUnit] : patterns) {
        if (const auto match = pattern.match(text); match.hasMatch())
            return countOf(match.captured(1)) * daysPerUnit;
    }
    return std::nullopt;
}

}  // namespace

std::optional<QDateTime> resolveRelativeDateTime(const QString &query, const QDateTime &now)
{
    QString text = query;
    text.remove(u' ');
    const std::optional<int> offset = dayOffsetIn(text);
    const PartOfDay part = partOfDayIn(text);
    const std::optional<ClockTime> stated = clockTimeIn(query);
    const bool anyPart = part.afternoon || part.morning || part.noon || part.evening || part.early;
    if (!offset && !anyPart && !stated)
        return std::nullopt;

    const ClockTime time = resolveTimeOfDay(part, stated);
    // Hours and minutes beyond their range run on into the following days.
    const qint64 minutes = qint64(time.hour) * 60 + time.minute;
    const QDate date = now.date().addDays(offset.value_or(0) + minutes / 1440);
    return QDateTime(date, QTime(int(minutes % 1440 / 60), int(minutes % 60)));
}
