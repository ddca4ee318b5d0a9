/*
 * Replaces the style's drawing of a check box with its own, while QCheckBox keeps the state and
 * handles the input.
 */
#include "ui/widgets/tick_box.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kBox = 18;
constexpr int kMargin = 3;
}  // namespace

TickBox::TickBox(QWidget *parent) : QCheckBox(parent)
{
    setCursor(Qt::PointingHandCursor);
}

QSize TickBox::sizeHint() const
{
    // 18 + 2 * 3 makes 24 pixels each way; the label text is not counted, as it is not painted.
    return {kBox + 2 * kMargin, kBox + 2 * kMargin};
}

bool TickBox::hitButton(const QPoint &pos) const
{
    // The whole widget takes clicks, margin included, not just the area the style would give its
    // own indicator.
    return rect().contains(pos);
}

void TickBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred in floating point: in a 24 by 24 widget the square runs from 3 to 21.
    const QRectF box = QRectF(0, 0, kBox, kBox).translated(QRectF(rect()).center() - QPointF(kBox / 2.0, kBox / 2.0));
    const QPalette &pal = palette();
    if (!isChecked()) {
        painter.setPen(QPen(pal.color(QPalette::Mid), 2));
        painter.setBrush(Qt::NoBrush);
        // Drawn 1 pixel inwards, the 2-pixel stroke ends at the same outer edge as the filled
        // square.
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 3, 3);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(pal.color(QPalette::Highlight));
    painter.drawRoundedRect(box, 3, 3);
    QPainterPath tick;
    // The points are fractions of the square, so the tick scales with kBox; the first lies 3.96
    // across and 9.36 down.
    tick.moveTo(box.left() + kBox * 0.22, box.top() + kBox * 0.52);
    tick.lineTo(box.left() + kBox * 0.42, box.top() + kBox * 0.72);
    tick.lineTo(box.left() + kBox * 0.78, box.top() + kBox * 0.30);
    QPen pen(pal.color(QPalette::HighlightedText), 2.2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
}
