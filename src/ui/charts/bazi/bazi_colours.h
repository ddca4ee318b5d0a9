#pragma once

#include <QColor>

struct AppTheme;

// The BaZi view's colour roles: black at fixed alphas in the light theme,
// the theme's text roles in the dark one.
QColor baziMuted(const AppTheme &theme);
QColor baziSecondary(const AppTheme &theme);
QColor baziHiddenStems(const AppTheme &theme);
QColor baziStars(const AppTheme &theme);
QColor baziHeaderLines(const AppTheme &theme);
QColor baziLines(const AppTheme &theme);
