/*
 * Gives each colour role of the chart its value for the theme passed in. The star blue ignores the
 * theme, and the header and line roles use the theme's own colour without a dark test.
 */
#include "ui/charts/bazi/bazi_colours.h"

#include "app/theme/app_theme.h"

QColor baziMuted(const AppTheme &theme)
{
    return theme.dark ? theme.mutedText() : QColor(0, 0, 0, 150);
}

QColor baziSecondary(const AppTheme &theme)
{
    return theme.dark ? theme.mutedText() : QColor(0, 0, 0, 190);
}

QColor baziHiddenStems(const AppTheme &theme)
{
    return theme.dark ? theme.onSurface : QColor(0, 0, 0, 190);
}

QColor baziStars(const AppTheme &)
{
    return QColor(0x15, 0x65, 0xC0);
}

QColor baziHeaderLines(const AppTheme &theme)
{
    return theme.mutedText();
}

QColor baziLines(const AppTheme &theme)
{
    return theme.lineVariant();
}
