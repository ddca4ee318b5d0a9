/*
 * Prepares what the model is told about the present moment and the conversation so far. Two texts
 * state the time, one at a fixed UTC+8 and one by the device's zone, both through the same small
 * formatters. The history is picked by walking back from the newest message to find a starting
 * index, then written forwards from it.
 */
#include "assistant/turn_context.h"

#include "data/store/store_enums.h"

#include <QTimeZone>

namespace {

constexpr qsizetype historyMessageLimit = 100;
constexpr qsizetype historyCharacterLimit = 60'000;

// Expects Qt's numbering, 1 for Monday to 7 for Sunday, hence the minus one.
QString weekdayName(int dayOfWeek)
{
    static const char *const names[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
    return QString::fromUtf8(names[dayOfWeek - 1]);
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString dateText(const QDate &date)
{
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

QString clockText(const QTime &time)
{
    return twoDigits(time.hour()) + QLatin1Char(':') + twoDigits(time.minute());
}

// The sign is written apart and the rest worked out on the absolute value: -12600 seconds is 210
// minutes and gives "UTC-3:30", while 28800 gives "UTC+8" with no minutes.
QString offsetText(int offsetSeconds)
{
    const int minutes = std::abs(offsetSeconds) / 60;
    QString text = QStringLiteral("UTC") + (offsetSeconds < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
                   QString::number(minutes / 60);
    if (minutes % 60)
        text += QLatin1Char(':') + twoDigits(minutes % 60);
    return text;
}

}  // namespace

QString beijingTimeLine(const QDateTime &instant)
{
    // Shifting UTC by eight hours makes the date and time fields read as Beijing wall time. The
    // value still counts as UTC, so it serves for formatting only and is no longer the same
    // instant.
    const QDateTime beijing = instant.toUTC().addSecs(8 * 3600);
    return QStringLiteral("当前北京时间（UTC+8）：") + dateText(beijing.date()) + QLatin1Char(' ') +
           clockText(beijing.time()) + QStringLiteral("（") + weekdayName(beijing.date().dayOfWeek()) +
           QStringLiteral(
               "）。请据此正确理解\"今年\"、\"去年\"、\"明年\"、\"后年\"、\"上个月\"、\"下个月\"、\"昨天\"、"
               "\"今天\"、\"明天\"等相对时间词。");
}

QString localTimeBlock(const QDateTime &instant)
{
    const QDateTime local = instant.toLocalTime();
    const QDate date = local.date();
    const int year = date.year();
    const QString day = dateText(date);
    const QString time = clockText(local.time());
    return QStringLiteral("【当前时间 — 必须以此为准】\n现在是 ") + day + QStringLiteral("（") +
           weekdayName(date.dayOfWeek()) + QStringLiteral("）") + QLatin1Char(' ') + time + QStringLiteral("（") +
           offsetText(local.offsetFromUtc()) +
           QStringLiteral("）。\"今年\"=%1年，\"去年\"=%2年，\"明年\"=%3年，\"后年\"=%4年。")
               .arg(year)
               .arg(year - 1)
               .arg(year + 1)
               .arg(year + 2) +
           QStringLiteral("当用户要求以当前时间起课/起局/起卦时，必须直接使用 ") + day + QLatin1Char(' ') + time +
           QStringLiteral("，不要再调用 time_convert 获取时间。");
}

Json modelHistory(const QList<ChatMessage> &messages)
{
    const qsizetype first = std::max<qsizetype>(0, messages.size() - historyMessageLimit);
    qsizetype kept = 0;
    qsizetype total = 0;
    // Starts past the end, so an empty conversation gives an empty array.
    qsizetype start = messages.size();
    for (qsizetype i = messages.size() - 1; i >= first; --i) {
        const qsizetype length = messages.at(i).content.size();
        // The two newest messages skip the limit but still count towards it: with 50,000 and
        // 20,000 characters the total is 70,000, and the third message back ends the walk.
        // Stopping rather than skipping keeps the history free of gaps.
        if (kept >= 2 && total + length > historyCharacterLimit)
            break;
        total += length;
        ++kept;
        start = i;
    }
    Json history = Json::array();
    for (qsizetype i = start; i < messages.size(); ++i) {
        const ChatMessage &message = messages.at(i);
        history.push_back({{"role", json::toStd(valueName(message.role))}, {"content", json::toStd(message.content)}});
    }
    return history;
}
