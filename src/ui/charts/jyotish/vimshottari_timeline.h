#pragma once

#include "ui/charts/jyotish/jyotish_chart.h"

#include <QWidget>

// The painted bar of the mahadasha periods: one segment per period, as wide
// as its share of the years, the lord's key on periods of 8 years or more,
// the current period filled with the accent.
class VimshottariBar : public QWidget
{
    Q_OBJECT
public:
    VimshottariBar(QList<JyotishPeriod> timeline, qsizetype current, QWidget *parent = nullptr);

    // The segments' rectangles at the bar's width.
    QList<QRectF> segments() const;
    qsizetype current() const { return current_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<JyotishPeriod> timeline_;
    QList<int> flex_;
    qsizetype current_;
};

// The timeline section: title and current lord, the bar, and the first
// start and last end below it. Nothing when the chart has no periods.
QWidget *vimshottariTimeline(const JyotishChart &chart, JyotishLanguage language, const QDate &today,
                             QWidget *parent);
