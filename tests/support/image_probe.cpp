/*
 * Converts the image to ARGB32 once, then scans it row by row until a pixel equals the colour.
 */
#include "image_probe.h"

bool holdsColour(const QImage &image, const QColor &colour)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (argb.pixel(x, y) == colour.rgba())
                return true;
    return false;
}
