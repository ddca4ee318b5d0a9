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
    QColor cardSurface;    // cards placed on a container surface (charts)
    QColor raisedSurface;  // boxes and chips raised above a card
    QColor onSurface;
    QColor onSurfaceVariant;  // secondary (muted) text
    QColor faintText;         // numbers, legends and remarks below secondary text
    QColor outline;
    QColor outlineVariant;
    QColor divider;
    QColor error;
    QColor warning;
    QColor warningContainer;
    QColor onWarningContainer;
    QColor alternateHeading;  // a heading set apart from the accent's headings
    QColor badgeFill;
    QColor onBadge;
    QColor selection;  // border or mark of a selected item
    QColor selectionFill;
    QColor onSelection;
    // Role colours of the administrator console: admin, user, and guest (or
    // any other role).
    QColor roleAdmin;
    QColor roleUser;
    QColor roleGuest;
    // A third accent beside primary and secondary, for the daily pages'
    // special events and the like.
    QColor tertiary;
    QFont font;

    // Roles that a theme may leave unset (an invalid colour) read through
    // these, each falling back to the role it stands beside.
    QColor mutedText() const;       // secondary text, else body text
    QColor lineVariant() const;     // outline variant, else outline
    QColor surfaceLevel(const QColor &level) const;  // a surface level, else the base surface
    QColor selectedFill() const;    // selection fill, else selection colour

    QPalette palette() const;
};

inline constexpr QRgb kSeedColor = 0xFF4361EE;

AppTheme lightTheme();
AppTheme darkTheme();
AppTheme themeFor(bool dark);
// The theme whose palette a widget shows: dark when its window colour is dark.
AppTheme themeOf(const QPalette &palette);
