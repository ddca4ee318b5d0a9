#pragma once

#include "ui/charts/common/chart_text.h"
#include "ui/charts/liuyao/liuyao_chart.h"

#include <QWidget>

// The hexagram table, painted at fixed column widths: the title row, a gap
// of 2, then one row per line, each ruled along its bottom edge. The changed
// hexagram's two columns are there only when the chart has one. Its size is
// fixed: a narrow window scrolls it sideways.
class LiuyaoTable : public QWidget
{
    Q_OBJECT
public:
    explicit LiuyaoTable(LiuyaoChart chart, QWidget *parent = nullptr);

    // The widths of the columns drawn, left to right.
    QList<qreal> columnWidths() const;

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ChartFont font(qreal size, int weight) const;
    qreal titleHeight() const;
    qreal rowHeight() const;
    void paintTitleRow(QPainter &painter, const AppTheme &theme) const;
    void paintLineCell(QPainter &painter, const QRectF &cell, const LiuyaoLine &line, const AppTheme &theme) const;

    LiuyaoChart chart_;
};
