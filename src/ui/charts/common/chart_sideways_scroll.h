#pragma once

#include <QScrollArea>

// Holds a chart part of fixed size that a narrow window scrolls sideways
// instead of squeezing: exactly as tall as the part, plus the scroll bar
// while the area is narrower than the part. Vertical wheel turns pass on to
// the list around it.
class ChartSidewaysScroll : public QScrollArea
{
    Q_OBJECT
public:
    explicit ChartSidewaysScroll(QWidget *content, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};
