#pragma once

#include <QColor>
#include <QString>

// The colour of a five-element text compared whole and exactly: 木 #2E7D32,
// 火 #C62828, 土 #795548, 金 #9C6F1A, 水 #1565C0; `otherwise` for any other
// text, the empty text, " 木" and "木火" included.
QColor elementColour(const QString &element, const QColor &otherwise);
