#pragma once

#include "ui/charts/common/chart_text.h"

#include <QWidget>

// One glyph of the Material Icons font in a square of `size` pixels, in a
// colour taken from the theme when it paints; optionally with a hover hint
// shown as plain text.
class ChartIcon : public QWidget
{
    Q_OBJECT
public:
    ChartIcon(char32_t codePoint, qreal size, ColourRole colour, QWidget *parent = nullptr);

    void setHoverHint(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t codePoint_;
    ColourRole colour_;
};
