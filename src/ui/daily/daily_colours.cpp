/*
 * Turns scores and type or status words into colours, some fixed constants and some read from the
 * theme passed in, so a caller has to ask again after a theme change. Each function tests its
 * cases in order and the first match wins.
 */
#include "ui/daily/daily_colours.h"

#include "app/theme/app_theme.h"

namespace daily {

QColor cardScoreColour(int score, const AppTheme &theme)
{
    if (score >= 4)
        return QColor(kGreen);
    if (score == 3)
        return theme.primary;
    return QColor(score == 2 ? kOrange : kRed);
}

QColor pageScoreColour(int score, const AppTheme &theme)
{
    if (score >= 4)
        return QColor(kGreen);
    return score == 3 ? theme.primary : QColor(kOrange);
}

QColor fortuneKeyHourColour(const QString &type, const AppTheme &theme)
{
    if (type.contains(QStringLiteral("高峰")) || type.contains(QLatin1String("Peak")))
        return theme.primary;
    if (type.contains(QStringLiteral("低谷")) || type.contains(QLatin1String("Trough")))
        return QColor(kRed);
    return theme.secondary;
}

// 逆 is tested first, so a status holding both 逆 and 庙 comes out red.
QColor starStatusColour(const QString &status)
{
    if (status.contains(QStringLiteral("逆")))
        return QColor(kRed);
    if (status.contains(QStringLiteral("庙")) || status.contains(QStringLiteral("旺")))
        return QColor(kGreen);
    return QColor();
}

QColor keyHourColour(const QString &type, const AppTheme &theme)
{
    // Compares the whole word: "Trough hour" falls through to the primary colour here, while
    // fortuneKeyHourColour makes it red.
    if (type == QStringLiteral("高峰") || type == QLatin1String("Peak"))
        return theme.primary;
    if (type == QStringLiteral("转折") || type == QLatin1String("Turning Point"))
        return theme.secondary;
    if (type == QStringLiteral("低谷") || type == QLatin1String("Trough"))
        return theme.warning;
    return theme.primary;
}

}  // namespace daily
