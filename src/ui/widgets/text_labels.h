#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

// A plain-text label (never rich text) in the given pixel size, weight and
// colour, wrapping when asked.
QLabel *textLabel(const QString &text, int pixelSize, int weight, const QColor &color, QWidget *parent,
                  bool wrap = false);

// A wrapping plain-text note in the given pixel size, in the palette's
// secondary (placeholder) text colour, so it follows a theme switch.
QLabel *noteLabel(const QString &text, int pixelSize, QWidget *parent);

// A Material icon of the given size as a label; mirrored when asked.
QLabel *iconLabel(char32_t codePoint, int size, const QColor &color, QWidget *parent, bool mirrored = false);

QColor withAlpha(QColor color, qreal alpha);
