/*
 * Draws one pill-shaped button whose look depends on its checked and focus state. The constructor
 * sets up the behaviour once, and paintEvent picks weight and colours from isChecked() each time.
 * sizeHint measures with the same font size and scale that paintEvent draws with, so a chip at its
 * hinted size has room for its label.
 */
#include "ui/charts/tieban/tieban_chip.h"

#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_text.h"
#include "ui/charts/tieban/tieban_parts.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr qreal kTextSize = 12;
constexpr qreal kRadius = 20;
constexpr qreal kPaddingX = 12;
constexpr qreal kPaddingY = 5;

}  // namespace

TiebanChip::TiebanChip(const QString &text, QWidget *parent) : QAbstractButton(parent)
{
    setText(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

QSize TiebanChip::sizeHint() const
{
    // Sized for the bolder weight, so that selecting a chip moves nothing.
    const QSizeF text =
        lineSize(this->text(), chartFont(themeOf(palette()), kTextSize * tieban::textScale(), QFont::DemiBold));
    return {int(std::ceil(text.width() + 2 * kPaddingX)), int(std::ceil(text.height() + 2 * kPaddingY))};
}

void TiebanChip::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool on = isChecked();
    const QColor accent = tieban::accent(theme);
    QColor fill = accent;
    fill.setAlphaF(0.12f);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = std::min(kRadius, box.height() / 2);
    painter.setPen(QPen(on ? accent : tieban::outline(theme), hasFocus() ? 2 : 1));
    painter.setBrush(on ? QBrush(fill) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(box, radius, radius);
    const ChartFont font =
        chartFont(theme, kTextSize * tieban::textScale(), on ? QFont::DemiBold : QFont::Normal);
    // With 6 kept free on each side, not 12, the chip can be up to 12 narrower than its hint
    // before the semi-bold text runs short of room.
    drawFittedText(painter, QRectF(rect()).adjusted(kPaddingX / 2, 0, -kPaddingX / 2, 0), text(), font,
                   on ? accent : tieban::secondary(theme));
}
