#pragma once

#include "ui/widgets/live_theme.h"

#include <QColor>
#include <QIcon>
#include <QString>

class QPainter;
class QRectF;

// Icons of the Material Icons font, drawn by ligature name. Screens name an
// icon by its code point; one table maps code points to ligature names.
namespace material {

// Code points of the icons the screens use.
inline constexpr char32_t arrowBack = 0xE5C4;
inline constexpr char32_t close = 0xE5CD;
inline constexpr char32_t phone = 0xE0CD;
inline constexpr char32_t ticket = 0xE638;
inline constexpr char32_t lock = 0xE897;
inline constexpr char32_t visibility = 0xE8F4;
inline constexpr char32_t visibilityOff = 0xE8F5;
inline constexpr char32_t person = 0xE7FD;
inline constexpr char32_t mail = 0xE0BE;
inline constexpr char32_t calendar = 0xE935;
inline constexpr char32_t clock = 0xE192;
inline constexpr char32_t gender = 0xE63D;
inline constexpr char32_t place = 0xE55F;
inline constexpr char32_t tune = 0xE429;
inline constexpr char32_t infoOutline = 0xE88F;
inline constexpr char32_t arrowDropDown = 0xE5C5;
inline constexpr char32_t expandMore = 0xE5CF;
inline constexpr char32_t expandLess = 0xE5CE;
// Chart views.
inline constexpr char32_t fullScreen = 0xE45B;
inline constexpr char32_t touchHint = 0xF0644;
inline constexpr char32_t closeDialog = 0xE16A;
inline constexpr char32_t zoomIn = 0xE6FF;
inline constexpr char32_t remark = 0xE238;
inline constexpr char32_t notice = 0xE33D;
inline constexpr char32_t forwardArrow = 0xE5E1;
inline constexpr char32_t check = 0xE5CA;
// Jyotish views.
inline constexpr char32_t allCharts = 0xE871;
// Update dialog.
inline constexpr char32_t systemUpdate = 0xE8D7;
inline constexpr char32_t download = 0xE2C4;
inline constexpr char32_t refresh = 0xE5D5;

// The ligature of a code point; "help_outline" (a question mark) for one
// the table does not know.
QString iconName(char32_t codePoint);
QString fontFamily();
void paint(QPainter &painter, const QRectF &rect, char32_t codePoint, const QColor &color);
QIcon icon(char32_t codePoint, const QColor &color, int size = 24);
// The glyph in the role's colour of the theme in force when it is drawn, so
// that a live theme switch repaints it; dimmed when disabled.
QIcon icon(char32_t codePoint, ThemeRole role);

}  // namespace material
