/*
 * Converts a year counted in a Chinese era, with an optional lunar date after it, into the
 * Gregorian year and solar date. The era and year are looked for by the table's names first and by
 * a looser pattern second. The name must then be in the table, or the result is a failure with
 * similar names. A lunar date that cannot be converted, or a year past the era's end, only adds a
 * note to a result that still succeeds.
 */
#include "tools/time_convert/era_conversion.h"

#include "calendar/julian_day.h"
#include "calendar/lunar_calendar.h"
#include "tools/time_convert/chinese_numeral_readers.h"
#include "tools/time_convert/era_table.h"
#include "tools/time_convert/lunar_date_text.h"
#include "tools/time_convert/lunar_to_solar.h"
#include "tools/time_convert/solar_date_time_fields.h"

#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace {

struct EraYear
{
    QString name;
    int year = 0;
};

// The patterns that find the year keep it below 10,000.
int yearValue(const QString &numeral)
{
    return int(parseCount(numeral).value_or(0));
}

// The length is passed on because a string_view need not end in a null character.
QString textOf(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString nameOf(const EraEntry &era)
{
    return textOf(era.name);
}

// The longest era name of the table with which the text ends.
std::optional<QString> eraEnding(const QString &text)
{
    std::optional<QString> best;
    for (const EraEntry &era : eraTable()) {
        const QString name = nameOf(era);
        if (text.endsWith(name) && (!best || name.size() > best->size()))
            best = name;
    }
    return best;
}

// The first "<era><year>年" whose era is in the table: the year numeral is
// the longest one that stands directly before 年, the era the longest table
// name directly before the numeral, so "康熙十五年" and "清康熙15年" both read
// 康熙 and 15.
std::optional<EraYear> tableEraYear(const QString &text)
{
    static const QRegularExpression numeral(QStringLiteral(
        "^([0-9]{1,3}|元|[一二三四五六七八九]|十[一二三四五六七八九]?|[二三四五六七八九]十[一二三四五六七八九]?)$"));
    // Each 年 is tried in turn, with three characters before it, then two, then one. In "康熙十五年" 熙十五
    // is no numeral, but 十五 is, and 康熙 stands before it. In "1990年康熙15年" the first 年 has no era
    // before its digits, so the search goes on to the second.
    for (qsizetype end = text.indexOf(u'年'); end >= 0; end = text.indexOf(u'年', end + 1)) {
        for (qsizetype length = std::min<qsizetype>(end, 3); length >= 1; --length) {
            const QString year = text.mid(end - length, length);
            if (!numeral.match(year).hasMatch())
                continue;
            if (const auto name = eraEnding(text.left(end - length)))
                return EraYear{*name, yearValue(year)};
        }
    }
    return std::nullopt;
}

// An era name outside the table, read as the characters before the year.
std::optional<EraYear> anyEraYear(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("([\\x{4E00}-\\x{9FFF}]{2,4})([0-9]{1,3})年"));
    // The name is matched lazily so that the numeral keeps all its characters: 甲乙十五年 gives 甲乙 and
    // 十五, where a greedy name would take 甲乙十 and leave 五. Digits cannot be part of the name, so
    // the other pattern needs no such care.
    static const QRegularExpression numerals(
        QStringLiteral("([\\x{4E00}-\\x{9FFF}]{2,4}?)([一二三四五六七八九十百零〇元]{1,4})年"));
    for (const QRegularExpression *pattern : {&digits, &numerals}) {
        if (const auto match = pattern->match(text); match.hasMatch())
            return EraYear{match.captured(1), yearValue(match.captured(2))};
    }
    return std::nullopt;
}

QString fullLabel(const EraEntry &era)
{
    return QStringLiteral("%1(%2, 起始%3年)").arg(nameOf(era), textOf(era.dynasty)).arg(era.firstYear);
}

QString shortLabel(const EraEntry &era)
{
    return QStringLiteral("%1(%2)").arg(nameOf(era), textOf(era.dynasty));
}

// Suggests eras whose name contains the given one or is contained in it, at most five. Rows with
// the same name and dynasty share a label and appear once.
ToolResult notFound(const QString &name)
{
    QStringList suggestions;
    for (const EraEntry &era : eraTable()) {
        const QString candidate = nameOf(era);
        if ((candidate.contains(name) || name.contains(candidate)) && !suggestions.contains(shortLabel(era)))
            suggestions << shortLabel(era);
    }
    QString message = QStringLiteral("未找到年号\"%1\"").arg(name);
    if (!suggestions.isEmpty())
        message += QStringLiteral("\n您是否指的是: ") + suggestions.mid(0, 5).join(QStringLiteral("、")) + u'？';
    return timeConvertFailure(message);
}

// The lunar month and day written after the year, converted in that year.
void addLunarDate(Json &result, const QString &text, int gregorianYear, const QDate &today)
{
    // Matches greedily through the last 年, so "康熙15年三月初五" leaves 三月初五.
    static const QRegularExpression throughYear(QStringLiteral(".*年"));
    const QString rest = QString(text).remove(throughYear);
    const auto lunar = parseLunarDateText(rest, today, gregorianYear);
    if (!lunar)
        return;
    try {
        // A leap month is passed as a negative number, so 闰四月 becomes -4. The conversion comes
        // before the fields are set, so when it throws a CalendarError the result gets the note
        // and no partial date.
        const int month = lunar->isLeap ? -lunar->month : lunar->month;
        const calendar::LocalDateTime solar = solarOfLunar(gregorianYear, month, lunar->day, lunar->hour, lunar->minute);
        result["solar_date"] = json::toStd(solarDateText(solar.date, false));
        result["solar_time"] = json::toStd(clockText(solar.hour, solar.minute));
        result["lunar_month"] = json::toStd((lunar->isLeap ? QStringLiteral("闰") : QString()) + QString::number(lunar->month));
        result["lunar_day"] = lunar->day;
    } catch (const calendar::CalendarError &error) {
        result["solar_date_note"] = json::toStd(QStringLiteral("农历转换失败(%1)，已返回公历年份").arg(QString::fromUtf8(error.what())));
    }
}

}  // namespace

ToolResult convertEraToSolar(const QString &query, const QDate &today)
{
    QString text = query;
    text.remove(u' ');
    const std::optional<EraYear> read = [&] {
        const auto fromTable = tableEraYear(text);
        return fromTable ? fromTable : anyEraYear(text);
    }();
    // Also refuses year 0, which yearValue gives for a numeral that does not fit.
    if (!read || read->year < 1)
        return timeConvertFailure(QStringLiteral("无法解析年号纪年: %1\n请使用格式如\"康熙15年\"或\"天宝三年\"").arg(query));

    std::vector<const EraEntry *> rows;
    for (const EraEntry &era : eraTable()) {
        if (nameOf(era) == read->name)
            rows.push_back(&era);
    }
    if (rows.empty())
        return notFound(read->name);

    // The first row in table order is used when several eras share the name; all of them are then
    // listed under ambiguous. Year 1 is the first year itself, hence the minus 1 below: an era
    // that starts in 1662 has its year 15 in 1676. One that starts in 2 BCE, astronomical year -1,
    // has its year 3 in 1 CE.
    const EraEntry &era = *rows.front();
    // Counted in astronomical years, so that an era running from 2 BCE into
    // 1 CE does not pass through a year 0.
    const int gregorianYear =
        calendar::historicalYear(calendar::astronomicalYear(era.firstYear) + read->year - 1);
    Json result = Json::object();
    result["era_name"] = json::toStd(read->name);
    result["era_year"] = read->year;
    result["dynasty"] = std::string(era.dynasty);
    result["gregorian_year"] = gregorianYear;
    if (rows.size() > 1) {
        Json labels = Json::array();
        for (const EraEntry *row : rows)
            labels.push_back(json::toStd(fullLabel(*row)));
        result["ambiguous"] = labels;
        result["used"] = json::toStd(fullLabel(era));
    }
    addLunarDate(result, text, gregorianYear, today);
    // A year beyond the era's last one is still counted on from its start; the note tells the
    // reader so.
    const int lastYear = eraLastYear(era);
    if (gregorianYear > lastYear) {
        result["era_year_note"] = json::toStd(QStringLiteral("%1(%2)使用于%3年至%4年，第%5年已超出该年号的范围，公历年份按起始年推算")
                                                  .arg(read->name, textOf(era.dynasty))
                                                  .arg(era.firstYear)
                                                  .arg(lastYear)
                                                  .arg(read->year));
    }
    return timeConvertOk(Json{{"mode", "era_to_solar"}, {"input", json::toStd(query)}, {"result", result}});
}
