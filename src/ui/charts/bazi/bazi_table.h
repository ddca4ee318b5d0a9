#pragma once

#include "ui/charts/bazi/bazi_chart.h"
#include "ui/charts/common/chart_text.h"

#include <QWidget>

struct AppTheme;

// The rows of the table, top to bottom.
enum class BaziRow { head, tenGod, stem, branch, hiddenStems, hiddenGods, growth, naYin, voidBranches, stars };

// The text of a pillar's cell in a row other than `stars`: lists joined by one
// blank, "—" for an empty 藏干十神 list or an empty 地势.
QString baziCellText(const BaziPillar &pillar, BaziRow row);

// The ten-row pillar table, painted: a head column as wide as its widest
// label, then one column of equal width per pillar. Rows are ruled apart by
// 0.6 px lines and the head column by a 1.4 px line. Single texts shrink to
// their cell, never wrap; spirit stars wrap within theirs.
class BaziTable : public QWidget
{
    Q_OBJECT
public:
    BaziTable(const BaziChart &chart, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The head column's width and each row's height at `width`.
    struct Geometry
    {
        qreal headWidth = 0;
        qreal columnWidth = 0;
        QList<qreal> rowHeights;
        qreal height() const;
    };
    Geometry geometryFor(qreal width) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ChartFont font(qreal size, int weight) const;
    QList<qreal> starWidths(const QStringList &stars) const;
    qreal starsHeight(const QStringList &stars, qreal width) const;
    void paintStars(QPainter &painter, const QRectF &cell, const QStringList &stars, const AppTheme &theme) const;

    BaziChart chart_;
};
