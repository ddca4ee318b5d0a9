#pragma once

#include "ui/charts/jyotish/south_indian_chart.h"

#include <QWidget>

// The grid's columns at width `width`: 1 below 480, 2 below 760, 3 below
// 1100, 4 below 1500, else 5.
int vargaGridColumns(qreal width);
// The width of a tile when `columns` tiles stand 14 apart in `width`.
qreal vargaTileWidth(qreal width, int columns);

struct TileFonts
{
    qreal sign;
    qreal planet;
};
// The tile's font sizes by its cell width q (a quarter of the tile).
TileFonts vargaTileFonts(qreal cellWidth);

// The keys of the page: `dict` `vargaKeys`, else the nineteen usual ones.
QStringList allVargaKeys(const JyotishChart &chart);

// Every divisional chart of the page as a small South-Indian chart under a
// header of its key, name and ascendant sign, tiles flowing left to right.
class VargaTileGrid : public QWidget
{
    Q_OBJECT
public:
    VargaTileGrid(const JyotishChart &chart, bool chinese, QWidget *parent = nullptr);

    struct Tile
    {
        QString header;
        SouthIndianChart chart;
    };
    const QList<Tile> &tiles() const { return tiles_; }

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Each tile's header rectangle and chart square at `width`.
    struct Placed
    {
        QRectF header;
        QRectF square;
    };
    QList<Placed> place(qreal width) const;

    QList<Tile> tiles_;
};
