/*
 * Paints a rounded rectangle from a stored brush, border colour and radius, and repaints when the
 * border changes.
 */
#include "ui/widgets/rounded_box.h"

#include <QPainter>

RoundedBox::RoundedBox(QBrush fill, QColor border, qreal radius, QWidget *parent)
    : QWidget(parent), fill_(std::move(fill)), border_(border), radius_(radius)
{
}

void RoundedBox::setBorder(QColor border)
{
    border_ = border;
    update();
}

void RoundedBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // An invalid or fully transparent colour means no border.
    painter.setPen(border_.isValid() && border_.alpha() > 0 ? QPen(border_, 1) : QPen(Qt::NoPen));
    painter.setBrush(fill_);
    // Half a pixel inwards keeps the 1-pixel stroke whole: at width 100 its centre runs from 0.5
    // to 99.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
}
