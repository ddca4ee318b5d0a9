#pragma once

#include <QtGlobal>

// The system's text size setting as a factor (1.0 = normal). Qt applies it to
// point-sized text only, so views that size their text in pixels multiply by
// it themselves. ORVESSA_TEXT_SCALE (a positive number) overrides the system
// value, so a Linux desktop, which has no such setting for pixel-sized text,
// can try other scales.
namespace TextScale {

qreal factor();

// The factor clamped to at most `limit`: views whose cells do not grow with
// the text keep their text from outgrowing them.
qreal factorUpTo(qreal limit);

// Replaces the factor until it is reset with a value of 0 or less (tests).
void setFactorForTests(qreal factor);

}  // namespace TextScale
