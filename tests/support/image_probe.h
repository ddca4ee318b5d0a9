#pragma once

#include <QColor>
#include <QImage>

// Whether some pixel of `image` has exactly `colour` (alpha included).
bool holdsColour(const QImage &image, const QColor &colour);
