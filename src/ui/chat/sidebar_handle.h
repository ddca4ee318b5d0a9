#pragma once

#include <QWidget>

// The strip between the conversation list and the chat that resizes the
// list: drawn in the divider tone, in the accent while the pointer is over it.
class SidebarHandle : public QWidget
{
    Q_OBJECT
public:
    explicit SidebarHandle(QWidget *parent);

    bool isHovered() const { return hovered_; }

signals:
    void dragged(int dx);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool hovered_ = false;
    int lastX_ = 0;
};

// The sidebar width after a drag: clamped to 200 to 500 pixels.
double clampSidebarWidth(double width);
