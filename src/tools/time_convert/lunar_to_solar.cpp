/*
 * Converts a worded lunar date to a solar date-time and describes that moment in lunar and
 * sexagenary terms. The text is parsed first, then turned into a day number and a civil date, and
 * the lunar details are computed back from that result. Calendar errors from the conversion itself
 * pass to the caller, while a failed solar term lookup only leaves that one name empty.
 */
#include "tools/time_convert/lunar_to_solar.h"

#include "calendar/chinese_numerals.h"
#include "calendar/lunar_calendar.h"
#include "calendar/solar_terms.h"
#include "tools/time_convert/lunar_date_text.h"
#include "tools/time_convert/solar_date_time_fields.h"

#include <cstdlib>

using namespace calendar;

// The hour and minute are folded into one minute count and split again by the 1440 minutes of a
// day. Hour 25 with minute 30 gives 1530 minutes: one day further, at 01:30.
calendar::LocalDateTime solarOfLunar(int year, int month, int day, int hour, int minute)
{
    const int jdn = julianDayNumberOf({astronomicalYear(year), month, day});
    // The product is taken in 64 bits, because a large hour times 60 could overflow an int.
    const long long minutes = static_cast<long long>(hour) * 60 + minute;
    return {civilDate(jdn + int(minutes / 1440)), int(minutes % 1440 / 60), int(minutes % 60)};
}

QString nearestSolarTermName(const calendar::LocalDateTime &moment)
{
    try {
        const double instant = instantOf(moment);
        const int day = julianDayNumber(moment.date);
        const SolarTermEvent previous = previousSolarTerm(instant);
        const SolarTermEvent next = nextSolarTerm(instant);
        // Distances are whole days. With the previous term 7 days back and the next 8 ahead the
        // previous wins; at 7 and 7 the strict comparison picks the next.
        const SolarTermEvent &nearest = std::abs(day - previous.chinaDay) < std::abs(next.chinaDay - day) ? previous : next;
        return QString::fromUtf8(solarTermName(nearest.term));
    } catch (const CalendarError &) {
        return {};
    }
}

ToolResult convertLunarToSolar(const QString &query, const QDate &today)
{
    const std::optional<LunarDateText> text = parseLunarDateText(query, today);
    if (!text)
        return timeConvertFailure(QStringLiteral("无法解析农历日期: ") + query);
    // The leap mark becomes the sign of the month: 闰八月 is passed as -8.
    const LocalDateTime moment =
        solarOfLunar(text->year, text->isLeap ? -text->month : text->month, text->day, text->hour, text->minute);

    // These details describe the resulting day, not the words typed, so an hour such as 25点
    // reports the lunar day after the one written.
    const LunarDate lunar = lunarDateOf(julianDayNumber(moment.date));
    const FourPillars pillars = fourPillars(moment, DayBoundary::atMidnight);
    Json info = Json::object();
    info["lunar_year"] = yearInChineseDigits(lunar.year);
    info["lunar_year_ganzhi"] = pillarName(pillars.year);
    info["lunar_month"] = lunarMonthText(lunar.month);
    info["lunar_day"] = lunarDayText(lunar.day);
    info["lunar_day_ganzhi"] = pillarName(pillars.day);
    info["lunar_month_ganzhi"] = pillarName(pillars.month);
    info["lunar_time_ganzhi"] = pillarName(pillars.time);
    info["zodiac"] = std::string(zodiacName(zodiacBranch(lunar.year)));
    info["jieqi"] = json::toStd(nearestSolarTermName(moment));

    Json result = solarDateTimeFields(localDateTimeOf(moment), true);
    result["lunar_info"] = info;
    return timeConvertOk(Json{{"mode", "lunar_to_solar"}, {"input", json::toStd(query)}, {"result", result}});
}
