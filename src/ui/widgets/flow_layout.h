#pragma once

#include <QLayout>
#include <QList>

// Lays its items out left to right and wraps onto as many lines as needed:
// `spacing` apart within a line, `lineSpacing` (the same when negative)
// between lines. Spread evenly, each line shares its free width equally
// before, between and after its items.
class FlowLayout : public QLayout
{
public:
    explicit FlowLayout(QWidget *parent = nullptr, int spacing = 8, int lineSpacing = -1);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

    void setSpreadEvenly(bool spread);

private:
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> items_;
    int spacing_;
    int lineSpacing_;
    bool spread_ = false;
};

// How many of the items of the given widths, taken in order, stand on each
// line no wider than `width`, neighbours `spacing` apart. A line holds at
// least one item, however wide.
QList<int> flowLineLengths(const QList<qreal> &widths, qreal width, qreal spacing);
