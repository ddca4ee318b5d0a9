/*
 * Paints two checkable buttons by hand. A click flips the checked state in QAbstractButton, and
 * paintEvent derives fill, outline and text or thumb from that state and the current palette, so
 * no colours are stored.
 */
#include "ui/widgets/choice_chip.h"

#include "app/theme/app_theme.h"

#include <QPainter>

namespace {

constexpr int kChipHeight = 32;
constexpr int kChipPadding = 12;

}  // namespace

ChoiceChip::ChoiceChip(const QString &text, QWidget *parent) : QAbstractButton(parent)
{
    setText(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    QFont small = font();
    small.setPixelSize(13);
    setFont(small);
}

// The text's width plus 12 px on either side: a 50 px wide text asks for 74 x 32.
QSize ChoiceChip::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(text()) + 2 * kChipPadding, kChipHeight};
}

void ChoiceChip::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, so that the 1 px outline falls on whole pixels and is not cut at the
    // widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.primary);
    } else {
        painter.setPen(QPen(underMouse() ? theme.primary : theme.outlineVariant, 1));
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawRoundedRect(box, 8, 8);
    painter.setPen(isChecked() ? theme.onPrimary : theme.onSurface);
    painter.drawText(rect().adjusted(kChipPadding, 0, -kChipPadding, 0), Qt::AlignCenter, text());
}

ToggleSwitch::ToggleSwitch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
}

QSize ToggleSwitch::sizeHint() const
{
    return {52, 32};
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    painter.setPen(isChecked() ? Qt::NoPen : QPen(theme.outline, 2));
    painter.setBrush(isChecked() ? theme.primary : theme.surfaceContainer);
    painter.drawRoundedRect(track, radius, radius);
    // At the hinted 52 x 32 the track is 50 x 30. Switched on, the thumb is 22 px wide and starts
    // at 51 - 4 - 22 = 25; off, it is 16 px wide and starts at 1 + 7 = 8. Its gap to the near end
    // of the track, 4 or 7 px, equals the gap above and below.
    const qreal thumb = isChecked() ? track.height() - 8 : track.height() - 14;
    const qreal x = isChecked() ? track.right() - 4 - thumb : track.left() + 7;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? theme.onPrimary : theme.outline);
    painter.drawEllipse(QRectF(x, track.center().y() - thumb / 2, thumb, thumb));
}
