/*
 * Places items in wrapping lines. flowLineLengths() decides how many items go on each line, and
 * arrange() turns that into positions and a total height. The layout system first asks
 * heightForWidth(), which only measures, and setGeometry() then runs the same calculation and
 * moves the items, so the height promised and the height used match.
 */
#include "ui/widgets/flow_layout.h"

#include <QWidget>

FlowLayout::FlowLayout(QWidget *parent, int spacing, int lineSpacing)
    : QLayout(parent), spacing_(spacing), lineSpacing_(lineSpacing < 0 ? spacing : lineSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // The layout owns its items; takeAt() returns null once the list is empty, which ends the
    // loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    items_.append(item);
}

int FlowLayout::count() const
{
    return int(items_.size());
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    // An index out of range gives null, which is how QLayout's callers find the end.
    return items_.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    // Room for the largest single item is enough, as the others can wrap below it.
    QSize size;
    for (const QLayoutItem *item : items_)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const
{
    return minimumSize();
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

void FlowLayout::setSpreadEvenly(bool spread)
{
    spread_ = spread;
    invalidate();
}

int FlowLayout::arrange(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    QList<QLayoutItem *> shown;
    QList<QSize> sizes;
    QList<qreal> widths;
    for (QLayoutItem *item : items_) {
        // Hidden widgets take neither a place nor a spacing.
        if (item->widget() && item->widget()->isHidden())
            continue;
        // An item wider than the whole line gets the line, and its height there.
        const QSize hint = item->sizeHint();
        const int width = qMin(hint.width(), qMax(area.width(), 0));
        shown << item;
        sizes << QSize(width, item->hasHeightForWidth() ? item->heightForWidth(width) : hint.height());
        widths << width;
    }
    int y = area.y();
    int first = 0;
    const QList<int> lines = flowLineLengths(widths, area.width(), spacing_);
    for (qsizetype line = 0; line < lines.size(); ++line) {
        const int count = lines[line];
        int used = spacing_ * (count - 1);
        int height = 0;
        for (int i = first; i < first + count; ++i) {
            used += sizes[i].width();
            height = qMax(height, sizes[i].height());
        }
        // Two 30 px items 8 px apart use 68 of 100 px; the free 32 px make three gaps of about
        // 10.67, and the second item starts at about 59.33.
        const qreal gap = spread_ ? qreal(qMax(0, area.width() - used)) / (count + 1) : 0;
        qreal x = area.x() + gap;
        for (int i = first; i < first + count; ++i) {
            // Only the placed position is rounded; x itself stays fractional, so rounding errors
            // do not add up along the line.
            if (apply)
                shown[i]->setGeometry(QRect(QPoint(qRound(x), y), sizes[i]));
            x += sizes[i].width() + spacing_ + gap;
        }
        first += count;
        y += height + (line + 1 < lines.size() ? lineSpacing_ : 0);
    }
    // y began below the top margin, so the result covers both vertical margins.
    return y - rect.y() + contentsMargins().bottom();
}

QList<int> flowLineLengths(const QList<qreal> &widths, qreal width, qreal spacing)
{
    QList<int> lines;
    qreal used = 0;
    for (const qreal w : widths) {
        // Widths 40, 40, 40 with spacing 8 in 100: 88 fits, 136 does not, so the result is {2, 1}.
        if (!lines.isEmpty() && used + spacing + w <= width) {
            ++lines.last();
            used += spacing + w;
        } else {
            lines << 1;
            used = w;
        }
    }
    return lines;
}
