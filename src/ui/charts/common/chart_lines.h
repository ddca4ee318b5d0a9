#pragma once

#include <QColor>
#include <QLineF>

class QPainter;

// Draws a straight rule of any width, fractions of a pixel included (0.6,
// 1.4), antialiased so that a thin rule reads fainter instead of rounding up.
void drawRule(QPainter &painter, const QLineF &line, const QColor &colour, qreal width);
