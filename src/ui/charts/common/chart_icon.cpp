/*
 * Paints one icon glyph in a fixed square, with the colour looked up on each paint.
 */
#include "ui/charts/common/chart_icon.h"

#include "app/theme/app_theme.h"
#include "ui/widgets/material_icons.h"

#include <QPainter>

#include <cmath>

ChartIcon::ChartIcon(char32_t codePoint, qreal size, ColourRole colour, QWidget *parent)
    : QWidget(parent), codePoint_(codePoint), colour_(std::move(colour))
{
    // Rounded up to whole pixels: a size of 14.5 gives a side of 15.
    const int side = int(std::ceil(size));
    setFixedSize(side, side);
}

void ChartIcon::setHoverHint(const QString &text)
{
    setToolTip(plainToolTip(text));
}

void ChartIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const AppTheme theme = themeOf(palette());
    // Without a colour role the glyph takes the theme's onSurface colour.
    material::paint(painter, rect(), codePoint_, colour_ ? colour_(theme) : theme.onSurface);
}
