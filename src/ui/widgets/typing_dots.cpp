#include "ui/widgets/typing_dots.h"

#include <QPainter>

#include <cmath>

double dotScale(double v, int index)
{
    double m = std::fmod(3 * v - index, 1.0);
    if (m < 0)
        m += 1.0;
    // A triangle wave: up from 0.5 to 1.0 over the first half, back down over
    // the second, so the pulse never jumps.
    const double d = m < 0.5 ? 0.5 + m : 1.5 - m;
    return qBound(0.5, d, 1.0);
}

TypingDots::TypingDots(QWidget *parent) : QWidget(parent)
{
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setDuration(1200);
    animation_.setLoopCount(-1);
    connect(&animation_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

QSize TypingDots::sizeHint() const
{
    return {36, 20};
}

void TypingDots::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    animation_.start();
}

void TypingDots::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    animation_.stop();
}

void TypingDots::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Highlight));
    // Three dots of 8 × 8, spread evenly over the box.
    const double cell = width() / 3.0;
    const double diameter = qMin(8.0, qMin(cell, double(height())));
    const double v = animation_.currentValue().toDouble();
    for (int i = 0; i < 3; ++i) {
        const double r = diameter * dotScale(v, i) / 2;
        painter.drawEllipse(QPointF(cell * (i + 0.5), height() / 2.0), r, r);
    }
}
