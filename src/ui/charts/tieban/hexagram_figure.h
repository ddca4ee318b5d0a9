#pragma once

#include <QList>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

class ChartValue;

// A hexagram drawn from the six values of a `lines` list (index 0 the bottom
// line; 1 or true solid, anything else broken): six strokes from the top
// line down, each 3 high and 3 apart, in body text at 70 %. A broken line is
// two bars of (strokeWidth − 6) / 2 with a gap of 6. With labels, each
// stroke's label stands 5 to its right, centred on it, and the rows are as
// tall as a label. A value that is not a list of exactly six values draws
// nothing and takes no space.
class HexagramFigure : public QWidget
{
    Q_OBJECT
public:
    HexagramFigure(const ChartValue &lines, qreal strokeWidth, QStringList lineLabels = {}, QWidget *parent = nullptr);

    bool isEmpty() const { return !solid_; }
    // The bars of each row, the top line's row first: one for a solid line,
    // two for a broken one.
    QList<QList<QRectF>> bars() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal rowHeight() const;
    qreal labelWidth() const;

    std::optional<std::array<bool, 6>> solid_;
    qreal strokeWidth_;
    QStringList labels_;
};
