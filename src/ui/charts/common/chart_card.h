#pragma once

#include "ui/charts/common/chart_text.h"

#include <QWidget>

class QVBoxLayout;

// A rounded box behind a chart view's contents. Its fill and border come from
// the theme when it paints; a border of width 0 is not drawn.
class ChartCard : public QWidget
{
    Q_OBJECT
public:
    ChartCard(ColourRole fill, ColourRole border, qreal radius, qreal borderWidth = 1, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ColourRole fill_;
    ColourRole border_;
    qreal radius_;
    qreal borderWidth_;
};

// The card of a chart view and the column it holds: the card surface, a
// 1 px line border, rounded by 10; the column 12 in from the sides and 10
// from the top and bottom, its items without spacing.
struct ChartViewCard
{
    ChartCard *card;
    QVBoxLayout *column;
};
ChartViewCard chartViewCard(QWidget *parent);

// What a Chinese-system chart view shows instead of a chart whose containers
// have the wrong kind: one muted line, "<system>：排盘数据格式有误，无法显示".
QWidget *chartNoticeCard(const QString &system, QWidget *parent = nullptr);
