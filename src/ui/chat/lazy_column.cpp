#include "ui/chat/lazy_column.h"

#include <QEvent>
#include <QHash>
#include <QScrollBar>

#include <algorithm>

namespace {

// Rows further from it than this many viewport heights are released.
constexpr int kKeptAround = 3;
// Building rows may change heights above the viewport; the column settles
// within this many rounds.
constexpr int kSettleRounds = 8;

}  // namespace

LazyColumn::LazyColumn(Build build, QWidget *parent) : QAbstractScrollArea(parent), build_(std::move(build))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(20);
    viewport()->setAutoFillBackground(false);
    computeTops();
}

void LazyColumn::setBuiltAhead(double viewports)
{
    builtAhead_ = viewports;
    relayout();
}

void LazyColumn::setInsets(const QMargins &margins, int spacing)
{
    margins_ = margins;
    spacing_ = spacing;
    relayout();
}

QWidget *LazyColumn::widgetAt(int index) const
{
    return index >= 0 && index < count() ? rows_[std::size_t(index)].widget.data() : nullptr;
}

void LazyColumn::setRows(const QList<Row> &rows)
{
    // A row keeps what its slot had: the widget and the height (measured,
    // or the estimate it was given). Looked up at the same place first, as a
    // list mostly keeps its order; elsewhere only among the rows built at
    // some time, whose height is worth more than a new estimate.
    QMultiHash<QString, std::size_t> builtByKey;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].measured)
            builtByKey.insert(rows_[i].key, i);
    }
    std::vector<Slot> next;
    next.reserve(std::size_t(rows.size()));
    for (const Row &row : rows) {
        Slot slot{row.key, row.estimate, nullptr};
        Slot *old = nullptr;
        if (const std::size_t at = next.size(); at < rows_.size() && rows_[at].key == row.key && !rows_[at].taken)
            old = &rows_[at];
        for (auto found = builtByKey.find(row.key); !old && found != builtByKey.end() && found.key() == row.key;) {
            Slot &built = rows_[found.value()];
            found = builtByKey.erase(found);
            if (!built.taken)
                old = &built;
        }
        if (old) {
            slot.height = old->height;
            slot.measured = old->measured;
            slot.widget = std::exchange(old->widget, nullptr);
            old->taken = true;
        }
        next.push_back(std::move(slot));
    }
    for (Slot &old : rows_) {
        if (old.widget)
            release(old.widget);
    }
    rows_ = std::move(next);
    relayout();
}

void LazyColumn::settle()
{
    relayout();
}

int LazyColumn::rowWidth() const
{
    return std::max(0, viewport()->width() - margins_.left() - margins_.right());
}

int LazyColumn::measure(const QWidget *widget) const
{
    const int hint = widget->hasHeightForWidth() ? widget->heightForWidth(rowWidth()) : widget->sizeHint().height();
    return std::clamp(hint, widget->minimumHeight(), std::max(widget->minimumHeight(), widget->maximumHeight()));
}

void LazyColumn::computeTops()
{
    tops_.resize(rows_.size() + 1);
    int y = margins_.top();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        tops_[i] = y;
        y += rows_[i].height + spacing_;
    }
    tops_.back() = rows_.empty() ? y : y - spacing_;
}

int LazyColumn::rowAt(int y) const
{
    if (rows_.empty())
        return -1;
    const auto last = tops_.begin() + std::ptrdiff_t(rows_.size());
    const auto after = std::upper_bound(tops_.begin(), last, y);
    return std::max(0, int(after - tops_.begin()) - 1);
}

void LazyColumn::relayout()
{
    if (relayingOut_)
        return;
    relayingOut_ = true;
    QScrollBar *bar = verticalScrollBar();
    const int view = viewport()->height();
    for (int round = 0; round < kSettleRounds; ++round) {
        computeTops();
        const int value = bar->value();
        const int anchor = rowAt(value);
        const int anchorOffset = anchor >= 0 ? value - tops_[std::size_t(anchor)] : 0;
        bool moved = false;
        for (Slot &slot : rows_) {
            if (!slot.widget)
                continue;
            const int height = measure(slot.widget);
            moved |= height != slot.height;
            slot.height = height;
        }
        computeTops();
        const int ahead = int(builtAhead_ * view);
        moved |= buildNear(value - ahead, value + view + ahead);
        bar->setPageStep(view);
        bar->setRange(0, std::max(0, tops_.back() + margins_.bottom() - view));
        // The row at the top of the viewport stays put when rows above it
        // change height; the very top stays the top.
        if (anchor >= 0 && value > 0) {
            const int target = tops_[std::size_t(anchor)] + anchorOffset;
            if (target != bar->value()) {
                bar->setValue(target);
                moved = true;
            }
        }
        if (!moved)
            break;
    }
    const int value = bar->value();
    releaseFar(value - kKeptAround * view, value + (1 + kKeptAround) * view);
    place();
    relayingOut_ = false;
}

bool LazyColumn::buildNear(int top, int bottom)
{
    bool built = false;
    for (int i = std::max(0, rowAt(top)); i < count() && tops_[std::size_t(i)] < bottom; ++i) {
        Slot &slot = rows_[std::size_t(i)];
        if (slot.widget)
            continue;
        slot.widget = build_(i, viewport());
        slot.height = measure(slot.widget);
        slot.measured = true;
        computeTops();
        built = true;
    }
    return built;
}

void LazyColumn::releaseFar(int top, int bottom)
{
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Slot &slot = rows_[i];
        if (slot.widget && (tops_[i] + slot.height < top || tops_[i] > bottom))
            release(std::exchange(slot.widget, nullptr));
    }
}

void LazyColumn::place()
{
    const int value = verticalScrollBar()->value();
    const int width = rowWidth();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        QWidget *widget = rows_[i].widget;
        if (!widget)
            continue;
        widget->setGeometry(margins_.left(), tops_[i] - value, width, rows_[i].height);
        if (widget->isHidden())
            widget->show();
    }
}

void LazyColumn::release(QWidget *widget)
{
    // The row may be running the handler that led here (a dialog opened
    // from it): it leaves the column now and goes once control is back in
    // the event loop.
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

void LazyColumn::scrollContentsBy(int, int)
{
    relayout();
}

void LazyColumn::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

bool LazyColumn::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest)
        relayout();
    return QAbstractScrollArea::viewportEvent(event);
}
