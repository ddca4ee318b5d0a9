#pragma once

#include "ui/charts/common/chart_text.h"
#include "ui/charts/qimen/qimen_chart.h"

#include <QWidget>

// The nine palaces as a 3 × 3 table in Lo Shu order, painted: three equal
// columns ruled around and between the cells with 1 px lines. A cell shows
// the deity (wrapping) over two rows of three equal slots, hidden stem, star,
// heaven stem / empty, door, earth stem, each on one line cut with an
// ellipsis.
class QimenBoard : public QWidget
{
    Q_OBJECT
public:
    explicit QimenBoard(QList<QimenPalace> palaces, QWidget *parent = nullptr);

    // The palace drawn at position 0 … 8, row by row.
    const QimenPalace &palaceAt(int position) const;

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The cell rectangles, row by row, at `width`.
    QList<QRectF> cellsFor(qreal width) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ChartFont font(qreal size, int weight) const;
    qreal slotRowHeight() const;
    WrappedText deityLines(const QimenPalace &palace, qreal width) const;
    QList<qreal> rowHeights(qreal width) const;

    QList<QimenPalace> palaces_;
};
