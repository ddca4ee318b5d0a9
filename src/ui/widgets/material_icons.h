#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

class QPainter;
class QRectF;

// Icons of the Material Icons font, drawn by ligature name. Screens name an
// icon by its code point; one table maps code points to ligature names.
namespace material {

QString iconName(char32_t codePoint);
QString fontFamily();
void paint(QPainter &painter, const QRectF &rect, char32_t codePoint, const QColor &color);
QIcon icon(char32_t codePoint, const QColor &color, int size = 24);

}  // namespace material
