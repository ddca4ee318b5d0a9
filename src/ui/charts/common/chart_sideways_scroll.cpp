/*
 * Reports the content's own size to the layout, so that the area's height follows the content and
 * a lack of width is met by scrolling. The content must not be null, since the constructor and the
 * size methods read from it. setWidget makes the scroll area its owner.
 */
#include "ui/charts/common/chart_sideways_scroll.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

ChartSidewaysScroll::ChartSidewaysScroll(QWidget *content, QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWidget(content);
    // The card behind shows through (setWidget turns the content's fill on).
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize ChartSidewaysScroll::sizeHint() const
{
    return widget()->size();
}

QSize ChartSidewaysScroll::minimumSizeHint() const
{
    return {0, widget()->height()};
}

bool ChartSidewaysScroll::hasHeightForWidth() const
{
    return true;
}

int ChartSidewaysScroll::heightForWidth(int width) const
{
    // For content of 600 × 200 and a bar 14 high, a width of 500 gives 214, and a width of 600
    // gives 200.
    const int bar = width < widget()->width() ? horizontalScrollBar()->sizeHint().height() : 0;
    return widget()->height() + bar;
}

void ChartSidewaysScroll::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // The bar comes and goes with the width, and the height with it.
    if (heightForWidth(event->size().width()) != event->size().height())
        updateGeometry();
}

void ChartSidewaysScroll::wheelEvent(QWheelEvent *event)
{
    if (std::abs(event->angleDelta().x()) > std::abs(event->angleDelta().y())) {
        QScrollArea::wheelEvent(event);
        return;
    }
    // An ignored wheel event goes on to the parent widget. Equal deltas, such as 30 and 30, also
    // take this path.
    event->ignore();
}
