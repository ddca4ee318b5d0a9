/*
 * Reads a lunar date out of free Chinese text by searching for each part separately: year, leap
 * mark, month, day and time. Only the day is required; the other parts fall back to today's date
 * or to a usual hour. The month is matched before the day, because an unmarked day is recognised
 * only directly after it. Numbers are not checked against the calendar here, so an impossible day
 * or month passes through to the caller.
 */
#include "tools/time_convert/lunar_date_text.h"

#include "calendar/julian_day.h"
#include "calendar/lunar_calendar.h"
#include "tools/time_convert/chinese_numeral_readers.h"
#include "tools/time_convert/time_of_day.h"

#include <QRegularExpression>

namespace {

// Four Arabic digits count as a year even without 年, while Chinese numerals need 年 right after
// them. The leftmost match in the text wins.
std::optional<int> yearIn(const QString &text, int currentYear)
{
    static const QRegularExpression pattern(QStringLiteral("([0-9]{4})|([〇零一二三四五六七八九十]{2,4})年"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    if (match.hasCaptured(1))
        return match.captured(1).toInt();
    return parseChineseYearDigits(match.captured(2), currentYear);
}

// The day: "<numeral>日/号" anywhere, else a day numeral at the start of the
// text that follows the month.
std::optional<int> dayIn(const QString &text, const QString &afterMonth)
{
    static const QRegularExpression marked(QStringLiteral("([廿卅一二三四五六七八九十百千]+)[日号]"));
    static const QRegularExpression withPrefix(QStringLiteral("^初([一二三四五六七八九十])"));
    // The alternatives run from longer to shorter numerals, since the first that matches is taken:
    // 三十 must be tried before a bare 三, or 三十 would be read as 3.
    static const QRegularExpression plain(QStringLiteral(
        "^(卅十?|三十[一二三四五六七八九]?|廿[一二三四五六七八九]?|二十[一二三四五六七八九]?|十[一二三四五六七八九]?|[一二三四五六七八九])"));
    if (const auto match = marked.match(text); match.hasMatch())
        return parseLunarDayNumeral(match.captured(1));
    for (const QRegularExpression *pattern : {&withPrefix, &plain}) {
        if (const auto match = pattern->match(afterMonth); match.hasMatch())
            return parseLunarDayNumeral(match.captured(1));
    }
    return std::nullopt;
}

// A two-hour branch such as 子时 gives the hour at which its period starts.
std::optional<ClockTime> branchTimeIn(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("([子丑寅卯辰巳午未申酉戌亥])时"));
    static const QString branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Each branch covers two hours, so its position doubled is the hour: 子 is 0, 午 is 6 * 2 = 12,
    // 亥 is 11 * 2 = 22.
    return ClockTime{int(branches.indexOf(match.captured(1))) * 2, 0};
}

}  // namespace

std::optional<LunarDateText> parseLunarDateText(const QString &text, const QDate &today,
                                                std::optional<int> knownYear)
{
    QString working = text;
    // Spaces must go before matching, because an unmarked day has to follow the month directly:
    // "八月 十五" becomes "八月十五".
    working.remove(QStringLiteral("农历")).remove(QStringLiteral("阴历")).remove(u' ');

    LunarDateText date;
    const std::optional<int> year = knownYear ? knownYear : yearIn(working, today.year());
    date.isLeap = working.contains(u'闰');

    static const QRegularExpression monthPattern(QStringLiteral("(正|腊|冬|[一二三四五六七八九十]+)月"));
    const auto month = monthPattern.match(working);
    // Without a month the whole text is passed, so an unmarked day is then found only at the very
    // start.
    const auto day = dayIn(working, month.hasMatch() ? working.mid(month.capturedEnd(0)) : working);
    if (!day)
        return std::nullopt;
    date.day = *day;

    if (month.hasMatch()) {
        date.month = parseLunarMonthNumeral(month.captured(1));
        date.year = year.value_or(today.year());
    } else {
        // With no month written, the month comes from today's lunar date and keeps its negative
        // sign in a leap month. The year then also defaults to the lunar one, converted to the
        // historical numbering of written years.
        const calendar::LunarDate now = calendar::lunarDateOf(int(today.toJulianDay()));
        date.month = now.month;
        date.year = year.value_or(calendar::historicalYear(now.year));
    }

    // A branch such as 子时 takes precedence over a clock time in the same text.
    const std::optional<ClockTime> stated = [&] {
        const auto branch = branchTimeIn(text);
        return branch ? branch : clockTimeIn(text);
    }();
    const ClockTime time = resolveTimeOfDay(partOfDayIn(working), stated);
    date.hour = time.hour;
    date.minute = time.minute;
    return date;
}
