#pragma once

#include "ui/charts/common/chart_text.h"

#include <QLabel>

// A plain-text label of the chart views whose text the user can select with
// the mouse and copy, for texts a user quotes. It wraps within its width; its
// font follows the TextStyle (rounded to whole pixels) and its colour is taken
// from the theme again whenever the palette changes, so a theme switch
// repaints it in the new colours.
class ChartSelectableText : public QLabel
{
    Q_OBJECT
public:
    ChartSelectableText(const QString &text, TextStyle style, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColour();

    TextStyle style_;
};
