#pragma once

#include "ui/charts/common/chart_text.h"
#include "ui/charts/liuren/liuren_chart.h"

#include <QWidget>

// A painted block of the card with a size of its own. It keeps its height;
// given less width than it asks for (a window too narrow for the board), it
// stays centred and loses its edges rather than pushing the card wider than
// the conversation, whose rows are measured at the width they have.
class LiurenBlock : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    QSize sizeHint() const override { return natural_; }
    QSize minimumSizeHint() const override { return {0, natural_.height()}; }

protected:
    void setNaturalSize(QSizeF size);
    // Where the block's own left edge stands in the widget.
    qreal originX() const;

private:
    QSize natural_;
};

// The heaven-and-earth board, painted: twelve cells of side x round an empty
// centre, each at the place of its earth-plate branch, with the general on
// the outer side of the heaven-plate branch. On the left and right sides the
// general stands in a 12 px slot; a wider one is drawn centred on it, never
// cut: the board is 4x tall and 4x wide plus room for that spill.
class LiurenBoard : public LiurenBlock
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
    qreal spill_ = 0;  // room left and right of the ring
    qreal textScale_;
};

// The four lessons in a row of columns x − 8 wide, the first lesson at the
// right end; each column holds the general, the upper and the lower branch.
class LiurenLessons : public LiurenBlock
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
class LiurenTransmissions : public LiurenBlock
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
