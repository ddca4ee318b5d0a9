#pragma once

#include "app/theme/app_theme.h"

#include <functional>

class QWidget;

// A colour role of the theme, read from the theme in force each time it is
// used, so that a live switch of the theme reaches it.
using ThemeRole = QColor AppTheme::*;

// The theme the application palette shows now.
AppTheme themeInForce();

// Runs apply with the theme in force now and again after every change of the
// application palette (on the next turn of the event loop), as long as the
// widget lives. For what a widget cannot
// read from its palette when it paints: style sheets and colours set on its
// palette by hand.
void followTheme(QWidget *widget, std::function<void(const AppTheme &)> apply);

// Sets the widget's foreground (text) colour to the role and keeps it there
// through theme switches.
void followForeground(QWidget *widget, ThemeRole role);

// Gives the widget the theme's palette now and after every switch. For the
// content of a scroll area: Qt does not hand a palette change on to a widget
// it marks as styled by a style sheet, which the content becomes when its
// children have style sheets.
void keepsThemePalette(QWidget *widget);
