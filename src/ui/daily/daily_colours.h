#pragma once

#include <QColor>
#include <QString>

struct AppTheme;

// The colours that carry meaning on the daily cards and pages.
namespace daily {

inline constexpr QRgb kGreen = 0xFF4CAF50;
inline constexpr QRgb kOrange = 0xFFFF9800;
inline constexpr QRgb kRed = 0xFFF44336;

// The home card: green from 4, the accent at 3, orange at 2, red below.
QColor cardScoreColour(int score, const AppTheme &theme);
// The fortune page: green from 4, the accent at 3, orange below.
QColor pageScoreColour(int score, const AppTheme &theme);
// The fortune page's key hours, by words the type contains.
QColor fortuneKeyHourColour(const QString &type, const AppTheme &theme);
// A star status chip: red when retrograde, green when dignified (庙, 旺),
// else none (an invalid colour: a neutral chip).
QColor starStatusColour(const QString &status);
// The sky report's key hours, by the exact type word.
QColor keyHourColour(const QString &type, const AppTheme &theme);

}  // namespace daily
