/*
 * Draws one line and then puts the painter's pen and render hints back as the caller had them.
 */
#include "ui/charts/common/chart_lines.h"

#include <QPainter>
#include <QPen>

void drawRule(QPainter &painter, const QLineF &line, const QColor &colour, qreal width)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, width);
    pen.setCapStyle(Qt::FlatCap);
    // A non-cosmetic pen scales its width with the painter's transform.
    pen.setCosmetic(false);
    painter.setPen(pen);
    painter.drawLine(line);
    painter.restore();
}
