/*
 * Builds the card once in the constructor and afterwards changes only the cell size. A change of
 * parent or a show leads to watchWindow, which moves the event filter to the window the view now
 * stands in; a resize of that window then leads to updateCellSize, which passes the new size to
 * the board and the lessons.
 */
#include "ui/charts/liuren/liuren_chart_view.h"

#include "platform/text_scale.h"
#include "ui/charts/common/chart_card.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/liuren/liuren_blocks.h"
#include "ui/charts/liuren/liuren_chart.h"

#include <QEvent>
#include <QVBoxLayout>

namespace {

constexpr qreal kMaxTextScale = 1.3;

}  // namespace

LiurenChartView::LiurenChartView(const Json &data, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LiurenChartView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 6);
    const std::optional<LiurenChart> chart = readLiurenChart(data);
    if (!chart) {
        layout->addWidget(chartNoticeCard(QStringLiteral("大六壬"), this));
        return;
    }
    const qreal scale = TextScale::factorUpTo(kMaxTextScale);
    // Without a parent the width counts as 0, which gives the smallest cell, 50.
    cellSize_ = boardCellSize(parent ? parent->window()->width() : 0);
    const auto [card, column] = chartViewCard(this);
    QWidget *header = chartHeaderColumn(chart->headerLines, scale, card);
    header->setObjectName(QStringLiteral("LiurenHeader"));
    column->addWidget(header);
    if (!chart->board.isEmpty()) {
        board_ = new LiurenBoard(chart->board, cellSize_, scale, card);
        column->addWidget(board_, 0, Qt::AlignHCenter);
    }
    if (!chart->lessons.isEmpty()) {
        column->addSpacing(10);
        lessons_ = new LiurenLessons(chart->lessons, cellSize_, scale, card);
        column->addWidget(lessons_, 0, Qt::AlignHCenter);
    }
    if (!chart->transmissions.isEmpty()) {
        column->addSpacing(10);
        column->addWidget(new LiurenTransmissions(chart->transmissions, scale, card), 0, Qt::AlignHCenter);
    }
    layout->addWidget(card);
}

bool LiurenChartView::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        watchWindow();
    return QWidget::event(event);
}

bool LiurenChartView::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends the resize event once the new geometry is set, so the window's width is already the
    // new one here.
    if (watched == window_ && event->type() == QEvent::Resize)
        updateCellSize();
    return QWidget::eventFilter(watched, event);
}

void LiurenChartView::watchWindow()
{
    QWidget *current = window();
    if (current != window_) {
        // The QPointer turns null when the old window is destroyed, and then there is no filter to
        // remove.
        if (window_)
            window_->removeEventFilter(this);
        window_ = current;
        // A view that is its own window is not filtered; updateCellSize treats its width as 0.
        if (current != this)
            current->installEventFilter(this);
    }
    // Runs even when the window is the same, so that a new window's width counts before its first
    // resize.
    updateCellSize();
}

void LiurenChartView::updateCellSize()
{
    // Both are null after a notice or when neither array was complete; the transmissions do not
    // depend on the cell size.
    if (!board_ && !lessons_)
        return;
    const qreal size = boardCellSize(window_ && window_ != this ? window_->width() : 0);
    // Resizing between widths that are clamped to the same limit ends here and leaves the blocks
    // alone.
    if (size == cellSize_)
        return;
    cellSize_ = size;
    if (board_)
        board_->setCellSize(size);
    if (lessons_)
        lessons_->setCellSize(size);
}
