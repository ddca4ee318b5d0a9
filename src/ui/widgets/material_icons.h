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
// Administrator console.
inline constexpr char32_t refresh = 0xE5D5;
inline constexpr char32_t search = 0xE567;
inline constexpr char32_t clear = 0xE168;
inline constexpr char32_t edit = 0xE3C9;
inline constexpr char32_t dataUsage = 0xE1AF;
inline constexpr char32_t payments = 0xEF63;
inline constexpr char32_t trendingUp = 0xE8E5;
inline constexpr char32_t people = 0xE7FB;
inline constexpr char32_t manageAccounts = 0xF02E;
inline constexpr char32_t block = 0xE14B;
inline constexpr char32_t checkCircle = 0xE86C;
// Information pages.
inline constexpr char32_t school = 0xE80C;
inline constexpr char32_t group = 0xE7EF;
inline constexpr char32_t copy = 0xE14D;
inline constexpr char32_t chevronRight = 0xE5CC;
inline constexpr char32_t lightbulb = 0xE90F;
inline constexpr char32_t gift = 0xE8F6;
inline constexpr char32_t chat = 0xE0B7;
inline constexpr char32_t web = 0xE80B;
inline constexpr char32_t library = 0xE02F;
inline constexpr char32_t book = 0xE865;
inline constexpr char32_t rocket = 0xE905;
inline constexpr char32_t starIcon = 0xE838;
inline constexpr char32_t explore = 0xE87A;
inline constexpr char32_t rules = 0xE85D;
inline constexpr char32_t gavel = 0xE90E;
inline constexpr char32_t scan = 0xE3C2;
inline constexpr char32_t campaign = 0xE85A;
inline constexpr char32_t calculate = 0xE869;
inline constexpr char32_t spark = 0xE3A5;
inline constexpr char32_t swap = 0xE8D4;
inline constexpr char32_t wbSunny = 0xE430;
inline constexpr char32_t forum = 0xE0BF;
// Daily fortune card and pages.
inline constexpr char32_t sparkles = 0xE65F;
inline constexpr char32_t hourglass = 0xE327;
inline constexpr char32_t moon = 0xEF44;
inline constexpr char32_t blockCircle = 0xE5C9;
inline constexpr char32_t palette = 0xE40A;
inline constexpr char32_t schedule = 0xE8B5;
inline constexpr char32_t palace = 0xE88A;
inline constexpr char32_t insights = 0xF092;
inline constexpr char32_t eventList = 0xE878;
// Update dialog.
inline constexpr char32_t systemUpdate = 0xE8D7;
inline constexpr char32_t download = 0xE2C4;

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
