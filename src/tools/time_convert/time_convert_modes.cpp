/*
 * Checks the arguments of a time conversion and hands them to the function for the requested mode.
 * `convertTime` is the entry point: it tests the mode first, then the query, then dispatches. The
 * conversions report bad input either as a failure result or by throwing, and `convertTime` turns
 * the exceptions into failure results too. `now` is passed in, so one call sees a single moment
 * throughout.
 */
#include "tools/time_convert/time_convert_modes.h"

#include "core/log.h"
#include "tools/time_convert/bazi_to_solar.h"
#include "tools/time_convert/era_conversion.h"
#include "tools/time_convert/lunar_to_solar.h"
#include "tools/time_convert/relative_date_time.h"
#include "tools/time_convert/solar_date_time_fields.h"

#include <exception>

namespace {

// The current and relative modes share this result shape, with the year left unpadded in the
// texts.
ToolResult withSolarFields(const char *mode, const QString &input, const QDateTime &moment)
{
    return timeConvertOk(
        Json{{"mode", mode}, {"input", json::toStd(input)}, {"result", solarDateTimeFields(moment, false)}});
}

// An absent argument and an empty one are treated alike.
bool isBlank(const std::optional<QString> &text)
{
    return !text || text->isEmpty();
}

ToolResult missingQuery(const QString &mode)
{
    return timeConvertFailure(mode + QStringLiteral(" 模式需要提供 query 参数"));
}

}  // namespace

ToolResult convertCurrent(const QDateTime &now)
{
    return withSolarFields("current", QStringLiteral("现在"), now);
}

ToolResult convertRelative(const QString &query, const QDateTime &now)
{
    const std::optional<QDateTime> moment = resolveRelativeDateTime(query, now);
    // None means that nothing in the query was recognised. A recognised but unsupported date
    // throws instead and is not caught here.
    if (!moment) {
        return timeConvertFailure(
            QStringLiteral("无法识别的相对时间: %1\n请使用如\"明天下午3点\"、\"3天后\"、\"两周前\"的说法").arg(query));
    }
    return withSolarFields("relative", query, *moment);
}

ToolResult convertTime(const Json &arguments, const QDateTime &now)
{
    // The block also covers reading the arguments and logging, so a standard exception from either
    // ends as a failure result as well.
    try {
        const std::optional<QString> mode = json::stringAt(arguments, "mode");
        const std::optional<QString> query = json::stringAt(arguments, "query");
        const std::optional<QString> baseDate = json::stringAt(arguments, "base_date");
        logline::info(QStringLiteral("[TimeConvertTool] args: ") + json::textForm(arguments));
        if (isBlank(mode))
            return timeConvertFailure(QStringLiteral("参数 mode 不能为空"));
        // Handled before the query check, because this mode needs no query.
        if (*mode == u"current")
            return convertCurrent(now);
        // The mode is checked before the query, so a misspelt mode is reported as such even when
        // the query is missing too.
        const bool known = *mode == u"relative" || *mode == u"lunar_to_solar" || *mode == u"bazi_to_solar"
                           || *mode == u"era_to_solar";
        if (!known)
            return timeConvertFailure(QStringLiteral("不支持的 mode: ") + *mode);
        if (isBlank(query))
            return missingQuery(*mode);
        if (*mode == u"relative")
            return convertRelative(*query, now);
        if (*mode == u"lunar_to_solar")
            return convertLunarToSolar(*query, now.date());
        if (*mode == u"bazi_to_solar")
            return baziToSolar(*query, baseDate.value_or(QString()), now.date().year());
        // Only era_to_solar can reach this point. A new mode must be added to the `known` test and
        // also get its own branch above, or it would be treated as an era name.
        return convertEraToSolar(*query, now.date());
    } catch (const std::exception &error) {
        return timeConvertFailure(QStringLiteral("时间转换失败: ") + QString::fromUtf8(error.what()));
    }
}
