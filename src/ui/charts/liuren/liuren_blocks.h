#pragma once

#include "ui/charts/common/chart_text.h"
#include "ui/charts/liuren/liuren_chart.h"

#include <QWidget>

// The heaven-and-earth board, painted: twelve cells of side x round an empty
// centre, each at the place of its earth-plate branch, with the general on
// the outer side of the heaven-plate branch. On the left and right sides the
// general stands in a 12 px slot; a wider one is drawn centred on it, never
// cut. Its size is 4x × 4x.
class LiurenBoard : public QWidget
{
    Q_OBJECT
public:
    LiurenBoard(QList<LiurenCell> cells, qreal cellSize, qreal textScale, QWidget *parent = nullptr);

    void setCellSize(qreal cellSize);
    qreal cellSize() const { return cellSize_; }
    // The cell of entry `index`, and where its two texts are drawn; a
    // general wider than its side slot spills over the slot's edges.
    QRectF cellRect(int index) const;
    struct CellTexts
    {
        QRectF general;
        QRectF branch;
    };
    CellTexts textRects(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ChartFont font(int weight) const;

    QList<LiurenCell> cells_;
    qreal cellSize_;
    qreal textScale_;
};

// The four lessons in a row of columns x − 8 wide, the first lesson at the
// right end; each column holds the general, the upper and the lower branch.
class LiurenLessons : public QWidget
{
    Q_OBJECT
public:
    LiurenLessons(QList<LiurenLesson> lessons, qreal cellSize, qreal textScale, QWidget *parent = nullptr);

    void setCellSize(qreal cellSize);
    // The column of lesson `index`.
    QRectF columnRect(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<LiurenLesson> lessons_;
    qreal cellSize_;
    qreal textScale_;
};

// The three transmissions, the first at the top, each a row of five 36 px
// slots: relation, hidden stem, branch, void mark, general.
class LiurenTransmissions : public QWidget
{
    Q_OBJECT
public:
    LiurenTransmissions(QList<LiurenTransmission> transmissions, qreal textScale, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<LiurenTransmission> transmissions_;
    qreal textScale_;
};
