/*
 * Turns times, amounts, shares and role names into the texts and colours of the console. The
 * functions keep no state and give a fallback for missing or unknown input, such as a dash for an
 * unset time.
 */
#include "ui/admin/console_format.h"

#include "app/texts/app_localizations.h"

#include <algorithm>
#include <cmath>

QString formatConsoleTime(const std::optional<QDateTime> &time)
{
    if (!time)
        return QStringLiteral("-");
    // Converted before the date is taken, because the day itself can differ between time zones.
    const QDateTime local = time->toLocalTime();
    const QDate date = local.date();
    const QTime clock = local.time();
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(clock.hour(), 2, 10, QLatin1Char('0'))
        .arg(clock.minute(), 2, 10, QLatin1Char('0'));
}

QString formatConsoleMoney(double amount, int decimals)
{
    return QStringLiteral("¥") + QString::number(amount, 'f', decimals);
}

QString cacheHitRate(qint64 promptTokens, qint64 cachedTokens)
{
    // Avoids a division by zero. Otherwise one decimal is kept, so 1 cached of 3 gives 33.3.
    if (promptTokens < 1)
        return QStringLiteral("0");
    return QString::number(double(cachedTokens) / double(promptTokens) * 100.0, 'f', 1);
}

bool isHighCacheHitRate(const QString &rate)
{
    // Judges the rounded text: 50.04 percent arrives as 50.0 and is not high. Text that is no
    // number reads as 0.
    return rate.toDouble() > 50.0;
}

double roleShare(qint64 count, qint64 total)
{
    if (total < 1)
        return 0.0;
    // A count above its total, such as 12 of 10, is held at 1.0.
    return std::clamp(static_cast<double>(count) / static_cast<double>(total), 0.0, 1.0);
}

QString rolePercent(qint64 count, qint64 total)
{
    // Each share is rounded on its own, so three equal thirds show 33 each and add up to 99.
    return QString::number(std::lround(roleShare(count, total) * 100.0));
}

QColor roleColor(const AppTheme &theme, const QString &role)
{
    if (role == QLatin1String("admin"))
        return theme.roleAdmin;
    if (role == QLatin1String("user"))
        return theme.roleUser;
    return theme.roleGuest;
}

QString roleLabel(const AppLocalizations &texts, const QString &role)
{
    if (role == QLatin1String("admin"))
        return texts.adminRole();
    if (role == QLatin1String("user"))
        return texts.member();
    if (role == QLatin1String("guest"))
        return texts.guest();
    return role;
}

bool isSecretKey(const QString &key)
{
    // Matches anywhere in the name and in any case, so "apiKey" and "max_tokens" both count.
    for (const char *word : {"key", "secret", "token", "password"}) {
        if (key.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString maskedSecret(const QString &value)
{
    // A value of 5 characters gives 5 asterisks, one of 40 gives 12, so longer lengths do not
    // show.
    return QString(std::min<qsizetype>(value.size(), 12), QLatin1Char('*'));
}
