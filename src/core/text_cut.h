#pragma once

#include <QString>

// The first `units` UTF-16 units of `text`; one fewer when the cut would
// fall between the two halves of a surrogate pair.
QString leftUnits(const QString &text, qsizetype units);
// The first `points` code points of `text`; a surrogate pair counts as one.
QString leftCodePoints(const QString &text, qsizetype points);
