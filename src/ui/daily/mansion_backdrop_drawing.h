#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>

// The colours of the lunar mansion backdrop, its own in each theme.
struct MansionPalette
{
    QColor background;
    QColor labelBox;
    QColor labelBorder;
    QColor caption;
    QColor name;
};

MansionPalette mansionPalette(bool dark);

// Where the 2:3 picture lies on a card of `card` size: covering it, top
// edge on the card's top, and the point at 48 % of its width on the card's
// centre as far as the card's edges allow.
QRectF mansionPictureBox(QSizeF card);

// The dark theme's form of a picture: dark ink becomes the light colour
// #E8DCC8 and light paper the dark background #12161F, by luminance; alpha
// is kept.
QImage mansionDuotone(const QImage &source);
