#pragma once

#include <QWidget>

class ChartLabel;

// A titled block of a chart's detail view: a rounded box on the card surface
// with a 1-pixel outline, the title (and, at the right end, a subtitle when
// it is not empty) above its child. Stacked cards stand 8 pixels apart: the
// space is kept below each card.
class ChartSectionCard : public QWidget
{
    Q_OBJECT
public:
    ChartSectionCard(const QString &title, const QString &subtitle, QWidget *child, QWidget *parent = nullptr);

    QString title() const;
    // Empty when the card shows none.
    QString subtitle() const;
    QWidget *child() const { return child_; }

private:
    ChartLabel *title_;
    ChartLabel *subtitle_ = nullptr;
    QWidget *child_;
};
