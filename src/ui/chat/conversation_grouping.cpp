/*
 * Sorts sessions by time and cuts them into day, week and month groups. groupSessions gets a key
 * for each session from dateGroupKey and adds a heading wherever the key differs from the one
 * before, which works only on a sorted list. dateGroupLabel reads the same key back into text, so
 * both must agree on its format.
 */
#include "ui/chat/conversation_grouping.h"

#include "app/texts/app_localizations.h"

#include <QLocale>

#include <algorithm>

namespace {

qint64 dayDifference(const QDateTime &time, const QDate &today)
{
    return time.date().daysTo(today);
}

}  // namespace

std::optional<QDateTime> sessionTime(const ChatSession &session)
{
    return session.updatedAt ? session.updatedAt : session.createdAt;
}

QString dateGroupKey(const std::optional<QDateTime> &time, const QDate &today)
{
    if (!time)
        return QStringLiteral("y0000m1");
    const qint64 days = dayDifference(*time, today);
    // A time later than today gives a negative difference and counts as today.
    if (days < 1)
        return QStringLiteral("today");
    if (days == 1)
        return QStringLiteral("yesterday");
    if (days < 7)
        return QStringLiteral("week");
    return QStringLiteral("y%1m%2").arg(time->date().year()).arg(time->date().month());
}

QString dateGroupLabel(const QString &key, const AppLocalizations &texts, int currentYear)
{
    if (key == QLatin1String("today"))
        return texts.today();
    if (key == QLatin1String("yesterday"))
        return texts.yesterday();
    if (key == QLatin1String("week"))
        return texts.groupLast7Days();
    // For "y2024m3" the m is at index 5, so mid(1, 4) gives 2024 and mid(6) gives 3.
    const qsizetype m = key.indexOf(QLatin1Char('m'));
    const int year = key.mid(1, m - 1).toInt();
    const int month = key.mid(m + 1).toInt();
    if (year == currentYear)
        return texts.groupMonth(month);
    return texts.yearMonth(year, month);
}

QString tileTimeLabel(const ChatSession &session, const QDateTime &now, const AppLocalizations &texts)
{
    const std::optional<QDateTime> time = sessionTime(session);
    if (!time)
        return QString();
    const qint64 days = dayDifference(*time, now.date());
    if (days <= 0)
        return time->toString(QStringLiteral("HH:mm"));
    if (days == 1)
        return texts.yesterday();
    // Two to six days back show the weekday, the same limit of seven as the "week" key; from the
    // seventh day on the full date is shown.
    if (days < 7)
        return QLocale(QLocale::Chinese, QLocale::China).toString(time->date(), QStringLiteral("dddd"));
    return time->toString(QStringLiteral("yyyy/MM/dd"));
}

QString searchForm(const QString &text)
{
    return text.toLower();
}

QList<ChatSession> filterSessions(const QList<ChatSession> &sessions, const QString &query)
{
    if (query.isEmpty())
        return sessions;
    const QString needle = searchForm(query);
    QList<ChatSession> kept;
    for (const ChatSession &session : sessions) {
        if (searchForm(session.title).contains(needle))
            kept << session;
    }
    return kept;
}

QList<ConversationEntry> groupSessions(QList<ChatSession> sessions, const QDateTime &now,
                                       const AppLocalizations &texts)
{
    // Sessions without a time sort as the first midnight of 2000, so they come after all sessions
    // dated later. The order of equal times is left open by std::sort.
    static const QDateTime noTime(QDate(2000, 1, 1), QTime(0, 0));
    std::sort(sessions.begin(), sessions.end(), [](const ChatSession &a, const ChatSession &b) {
        return sessionTime(a).value_or(noTime) > sessionTime(b).value_or(noTime);
    });
    QList<ConversationEntry> entries;
    // No key is empty, so the first session gets a heading too.
    QString previousKey;
    for (const ChatSession &session : sessions) {
        const QString key = dateGroupKey(sessionTime(session), now.date());
        if (key != previousKey) {
            entries << ConversationEntry{dateGroupLabel(key, texts, now.date().year()), std::nullopt};
            previousKey = key;
        }
        entries << ConversationEntry{QString(), session};
    }
    return entries;
}
