#pragma once

#include <QString>

// The first `limit` UTF-16 units of a text, one fewer when the cut would
// split a surrogate pair.
QString leadingUnits(const QString &text, qsizetype limit);
