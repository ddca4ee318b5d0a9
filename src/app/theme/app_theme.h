#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

// The colours and font of one brightness, derived from the seed colour
// #4361EE as tonal steps of its hue.
struct AppTheme
{
    bool dark = false;
    QColor primary;
    QColor onPrimary;
    QColor secondary;  // a second accent beside primary, for labels and marks
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor surface;
    QColor surfaceContainer;
    QColor onSurface;
    QColor onSurfaceVariant;
    QColor outline;
    QColor outlineVariant;
    QColor error;
    QFont font;

    QPalette palette() const;
};

inline constexpr QRgb kSeedColor = 0xFF4361EE;

AppTheme lightTheme();
AppTheme darkTheme();
AppTheme themeFor(bool dark);
// The theme whose palette a widget shows: dark when its window colour is dark.
AppTheme themeOf(const QPalette &palette);
