/*
 * Works out the backdrop's colours, picture position and dark picture form. The dark palette and
 * the duotone share two anchor colours, so white paper in a converted picture ends in exactly the
 * dark card's background.
 */
#include "ui/daily/mansion_backdrop_drawing.h"

#include <algorithm>

namespace {

QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

const QColor kLight(0xE8, 0xDC, 0xC8);
const QColor kDark(0x12, 0x16, 0x1F);

}  // namespace

MansionPalette mansionPalette(bool dark)
{
    if (dark)
        return {kDark, withAlpha(kDark, 0.72), withAlpha(kLight, 0.28), withAlpha(kLight, 0.72), kLight};
    const QColor bronze(0x8A, 0x6A, 0x3A);
    return {QColor(0xF2, 0xED, 0xE3), withAlpha(Qt::white, 0.66), withAlpha(bronze, 0.30), QColor(0x8A, 0x7B, 0x64),
            bronze};
}

QRectF mansionPictureBox(QSizeF card)
{
    const qreal width = card.width();
    const qreal height = card.height();
    // The picture is at least as tall as the card and grows until it is also as wide. A 600 by 300
    // card gives 600 / 200 = 3, so a box of 600 by 900.
    const qreal scale = std::max(1.0, width / (height / 1.5));
    const qreal boxWidth = scale * height / 1.5;
    // On a 300 by 600 card the box is 400 wide: 150 - 192 = -42 lies between -100 and 0 and is
    // kept.
    const qreal left = std::clamp(width / 2 - 0.48 * boxWidth, width - boxWidth, 0.0);
    return QRectF(left, 0, boxWidth, scale * height);
}

QImage mansionDuotone(const QImage &source)
{
    // Both formats hold 32 bits a pixel, which the QRgb cast below relies on; the source stays
    // unchanged.
    QImage out = source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const int light[3] = {kLight.red(), kLight.green(), kLight.blue()};
    const int span[3] = {kDark.red() - light[0], kDark.green() - light[1], kDark.blue() - light[2]};
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb pixel = line[x];
            // The luminance as a share of 65,536, so that the blend stays in
            // whole numbers and rounds to the nearest.
            const int luma = 299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel);
            // The product needs 64 bits: white has luma 255,000 and gives share 65,536, the full
            // step to the dark colour. Grey 128 gives 32,896, which takes red from 232 to 125.
            const int share = int((qint64(luma) * 16'843 + 32'768) >> 16);  // 16,843 = 65,536² / 255,000
            const auto channel = [&](int i) { return light[i] + ((span[i] * share + 32'768) >> 16); };
            line[x] = qRgba(channel(0), channel(1), channel(2), qAlpha(pixel));
        }
    }
    return out;
}
