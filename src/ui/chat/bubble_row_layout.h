#pragma once

#include <QLayout>

// Holds one bubble at the start or the end of its row, as wide as it wants
// but never wider than a share of the row. Its height follows from that
// width, so a list of rows can be laid out before it is shown.
class BubbleRowLayout : public QLayout
{
public:
    BubbleRowLayout(double share, Qt::Alignment side, QWidget *parent = nullptr);
    ~BubbleRowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

private:
    int naturalWidth() const;
    int bubbleWidth(int rowWidth) const;
    int bubbleHeight(int bubbleWidth) const;

    QLayoutItem *item_ = nullptr;
    double share_;
    Qt::Alignment side_;
};
