/*
 * Paints a narrow strip and reports horizontal drags as pixel steps, leaving the resizing to
 * whoever receives the signal.
 */
#include "ui/chat/sidebar_handle.h"

#include <QMouseEvent>
#include <QPainter>

SidebarHandle::SidebarHandle(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SidebarHandle"));
    setFixedWidth(6);
    setCursor(Qt::SplitHCursor);
    setAttribute(Qt::WA_Hover);
}

double clampSidebarWidth(double width)
{
    // For example, 150 becomes 200, 320 stays and 620 becomes 500.
    return qBound(200.0, width, 500.0);
}

void SidebarHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (hovered_) {
        painter.fillRect(rect(), palette().color(QPalette::Highlight));
        return;
    }
    // A hairline divider centred in the strip.
    painter.fillRect(QRect(width() / 2, 0, 1, height()), palette().color(QPalette::Midlight));
}

void SidebarHandle::enterEvent(QEnterEvent *event)
{
    hovered_ = true;
    update();
    QWidget::enterEvent(event);
}

void SidebarHandle::leaveEvent(QEvent *event)
{
    hovered_ = false;
    update();
    QWidget::leaveEvent(event);
}

void SidebarHandle::mousePressEvent(QMouseEvent *event)
{
    lastX_ = int(event->globalPosition().x());
}

void SidebarHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Global coordinates keep the steps right even if the strip itself moves during the drag. A
    // press at 300 followed by moves to 304 and 310 emits 4 and then 6, because each move becomes
    // the next reference.
    const int x = int(event->globalPosition().x());
    emit dragged(x - lastX_);
    lastX_ = x;
}
