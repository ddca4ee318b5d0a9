/*
 * Finds part-of-day words and clock times in Chinese text and merges them into one hour and
 * minute. Callers first collect the two separately, then pass both to `resolveTimeOfDay`. Hours
 * are not limited to 23 or minutes to 59, so callers must carry any excess into the following
 * days.
 */
#include "tools/time_convert/time_of_day.h"

#include "tools/time_convert/solar_date_time_fields.h"

#include <QRegularExpression>

namespace {

// An hour or minute count; one too large for int lies thousands of years
// away, beyond the supported days.
int clockCount(const QString &digits)
{
    // The patterns pass digits only, so the conversion can fail only because the number is too
    // large.
    bool fits = false;
    const int value = digits.toInt(&fits);
    if (!fits)
        refuseUnsupportedDate();
    return value;
}

}  // namespace

PartOfDay partOfDayIn(const QString &text)
{
    const auto has = [&](const char16_t *word) { return text.contains(QString::fromUtf16(word)); };
    // The values follow the field order of `PartOfDay`; reordering that struct would silently swap
    // their meanings.
    return {has(u"下午"), has(u"上午") || has(u"早上"), has(u"中午"), has(u"晚上"), has(u"凌晨") || has(u"清晨")};
}

std::optional<ClockTime> clockTimeIn(const QString &text)
{
    static const QRegularExpression hourPattern(QStringLiteral("([0-9]+)点(?:半|([0-9]+)分?)?"));
    static const QRegularExpression colonPattern(QStringLiteral("([0-9]+)[:：]([0-9]+)"));
    // The 点 form is tried first and wins over a colon time, even one that stands earlier in the
    // text. "3点半" gives minute 30 and a bare "3点" minute 0.
    if (const auto match = hourPattern.match(text); match.hasMatch()) {
        const bool half = match.captured(0).contains(u'半');
        const int minute = half ? 30 : match.hasCaptured(2) ? clockCount(match.captured(2)) : 0;
        return ClockTime{clockCount(match.captured(1)), minute};
    }
    if (const auto match = colonPattern.match(text); match.hasMatch())
        return ClockTime{clockCount(match.captured(1)), clockCount(match.captured(2))};
    return std::nullopt;
}

// When several parts of day are set, the order of the tests decides. Without a stated time the
// morning comes first; with one, the afternoon does.
ClockTime resolveTimeOfDay(const PartOfDay &part, std::optional<ClockTime> stated)
{
    if (!stated) {
        const int hour = part.morning ? 9 : part.noon ? 12 : part.afternoon ? 14 : part.evening ? 19 : part.early ? 5 : 12;
        return {hour, 0};
    }
    int hour = stated->hour;
    // Hours already in 24-hour form stay as they are: 下午3点 becomes 15, 下午15点 remains 15.
    if (part.afternoon)
        hour = hour < 12 ? hour + 12 : hour;
    else if (part.morning && hour == 12)
        hour = 0;
    else if (part.evening && hour < 12)
        hour += 12;
    else if (part.noon && hour >= 1 && hour <= 5)
        hour += 12;
    return {hour, stated->minute};
}
