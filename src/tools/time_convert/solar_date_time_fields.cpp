/*
 * Produces the common fields of a solar date-time and guards the range of days the conversions
 * support. Dates pass between Qt and the calendar code as Julian day numbers, never as year, month
 * and day, because QDate counts in the Gregorian calendar even before 1582. The range check comes
 * first, so the calendar functions and the weekday lookup see only supported days.
 */
#include "tools/time_convert/solar_date_time_fields.h"

#include "calendar/lunar_calendar.h"

namespace {

// Ordered for ISO weekdays, 1 for Monday to 7 for Sunday, so the index is the weekday minus one.
const char *const weekdayNames[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};

}  // namespace

void refuseUnsupportedDate()
{
    // Historical numbering writes years BCE as negative; the minus sign turns the first year into
    // the plain number that follows 公元前.
    const QString text = QStringLiteral("日期超出支持范围（公元前%1年至公元%2年）")
                             .arg(-calendar::historicalYear(calendar::firstLunarYear))
                             .arg(calendar::lastLunarYear);
    throw calendar::CalendarError(text.toStdString());
}

int supportedJulianDay(qint64 julianDayNumber)
{
    // The comparison is done on the 64-bit value, so a huge day number is refused before the cast
    // to int could cut it short.
    if (julianDayNumber < calendar::firstSupportedDay() || julianDayNumber > calendar::lastSupportedDay())
        refuseUnsupportedDate();
    return int(julianDayNumber);
}

QString solarDateText(const calendar::CivilDate &date, bool padYear)
{
    // Month and day are always two digits, so July is "07". A width of 0 leaves the year as it is.
    return QStringLiteral("%1-%2-%3")
        .arg(calendar::historicalYear(date.year), padYear ? 4 : 0, 10, QChar(u'0'))
        .arg(date.month, 2, 10, QChar(u'0'))
        .arg(date.day, 2, 10, QChar(u'0'));
}

QString clockText(int hour, int minute)
{
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QChar(u'0')).arg(minute, 2, 10, QChar(u'0'));
}

QDateTime localDateTimeOf(const calendar::LocalDateTime &moment)
{
    // Building the QDate from the day number keeps the same physical day; giving it a Julian year,
    // month and day would shift early dates.
    return QDateTime(QDate::fromJulianDay(calendar::julianDayNumber(moment.date)), QTime(moment.hour, moment.minute));
}

Json solarDateTimeFields(const QDateTime &moment, bool padYear)
{
    const int jdn = supportedJulianDay(moment.date().toJulianDay());
    // Year, month and day come from the calendar code, not from QDate, so that early dates are
    // reported in the Julian calendar.
    const calendar::CivilDate date = calendar::civilDate(jdn);
    const QTime time = moment.time();
    const int weekday = calendar::isoWeekday(jdn);
    const QString solarDate = solarDateText(date, padYear);
    const QString solarTime = clockText(time.hour(), time.minute());
    Json fields = Json::object();
    fields["solar_date"] = json::toStd(solarDate);
    fields["solar_time"] = json::toStd(solarTime);
    fields["datetime"] = json::toStd(solarDate + u' ' + solarTime);
    // Milliseconds since the Unix epoch, which depend on the time zone `moment` carries.
    fields["timestamp"] = moment.toMSecsSinceEpoch();
    fields["year"] = calendar::historicalYear(date.year);
    fields["month"] = date.month;
    fields["day"] = date.day;
    fields["hour"] = time.hour();
    fields["minute"] = time.minute();
    fields["weekday"] = weekday;
    fields["weekday_name"] = weekdayNames[weekday - 1];
    return fields;
}
