/*
 * A push button that swaps its text for a turning ring while busy. The endless animation only
 * supplies the angle and asks for repaints; paintEvent draws the ring over the normal button.
 */
#include "ui/widgets/busy_button.h"

#include <QPainter>

BusyButton::BusyButton(const QString &text, int ringSize, int stroke, QWidget *parent)
    : QPushButton(text, parent), label_(text), ringSize_(ringSize), stroke_(stroke)
{
    spin_.setStartValue(0);
    spin_.setEndValue(360);
    spin_.setDuration(900);
    spin_.setLoopCount(-1);
    connect(&spin_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void BusyButton::setLabel(const QString &text)
{
    label_ = text;
    // While busy the new text is only stored; setBusy(false) shows it.
    if (!busy_)
        setText(text);
}

void BusyButton::setBusy(bool busy)
{
    if (busy == busy_)
        return;
    busy_ = busy;
    setText(busy ? QString() : label_);
    if (busy)
        spin_.start();
    else
        spin_.stop();
}

void BusyButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (!busy_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::ButtonText), stroke_);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const qreal inset = stroke_ / 2.0;
    // Shrunk by the pen's width so the stroke stays inside ringSize_: 16 with a stroke of 2 gives
    // 14.
    QRectF ring(0, 0, ringSize_ - 2 * inset, ringSize_ - 2 * inset);
    ring.moveCenter(QRectF(rect()).center());
    // Angles are in sixteenths of a degree and grow counterclockwise, so the minus sign turns the
    // three-quarter arc clockwise.
    painter.drawArc(ring, -spin_.currentValue().toInt() * 16, 270 * 16);
}
