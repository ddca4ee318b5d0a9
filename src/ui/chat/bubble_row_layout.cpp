/*
 * Places a single bubble in a row and derives the row's height from its width. heightForWidth()
 * and setGeometry() both go through bubbleWidth() and bubbleHeight(), so the height asked for
 * matches the one laid out. The layout owns its item until takeAt() hands it over.
 */
#include "ui/chat/bubble_row_layout.h"

#include <QWidget>

#include <algorithm>

BubbleRowLayout::BubbleRowLayout(double share, Qt::Alignment side, QWidget *parent)
    : QLayout(parent), share_(share), side_(side)
{
}

BubbleRowLayout::~BubbleRowLayout()
{
    // takeAt() gives null when there is no item, and deleting null does nothing.
    delete takeAt(0);
}

void BubbleRowLayout::addItem(QLayoutItem *item)
{
    // There is room for one item, so adding another deletes the one held before.
    delete item_;
    item_ = item;
}

int BubbleRowLayout::count() const
{
    return item_ ? 1 : 0;
}

QLayoutItem *BubbleRowLayout::itemAt(int index) const
{
    return index == 0 ? item_ : nullptr;
}

QLayoutItem *BubbleRowLayout::takeAt(int index)
{
    if (index != 0 || !item_)
        return nullptr;
    QLayoutItem *item = item_;
    item_ = nullptr;
    return item;
}

QSize BubbleRowLayout::sizeHint() const
{
    const QMargins margins = contentsMargins();
    if (!item_)
        return QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    // A row takes the width it is given; once it has one, hinting that width
    // keeps the height asked for with the hint on the layout already made.
    const int width = geometry().width() > 0 ? geometry().width() : naturalWidth() + margins.left() + margins.right();
    return QSize(width, heightForWidth(width));
}

// Needs an item; the public methods check item_ before they get here.
int BubbleRowLayout::naturalWidth() const
{
    // The bubble's own layout gives its natural width without laying its
    // text out at that width (a widget's size hint would).
    const QWidget *bubble = item_->widget();
    return bubble && bubble->layout() ? bubble->layout()->sizeHint().width() : item_->sizeHint().width();
}

QSize BubbleRowLayout::minimumSize() const
{
    const QMargins margins = contentsMargins();
    // The bubble's own minimum is left out, so the row can become narrower than the bubble would
    // like.
    return QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

int BubbleRowLayout::bubbleWidth(int rowWidth) const
{
    // With a share of 0.8 a 500-pixel row has room for 400: a natural width of 520 becomes 400,
    // one of 120 stays 120. The floor of 1 keeps the width positive in a row without space.
    const int room = std::max(1, int(rowWidth * share_));
    // The item's minimum is capped at the room because std::clamp needs its lower bound not to
    // exceed the upper.
    return std::clamp(naturalWidth(), std::min(item_->minimumSize().width(), room), room);
}

int BubbleRowLayout::bubbleHeight(int width) const
{
    return item_->hasHeightForWidth() ? item_->heightForWidth(width) : item_->sizeHint().height();
}

int BubbleRowLayout::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    if (!item_)
        return margins.top() + margins.bottom();
    return bubbleHeight(bubbleWidth(width - margins.left() - margins.right())) + margins.top() + margins.bottom();
}

void BubbleRowLayout::setGeometry(const QRect &rect)
{
    // Stores the rectangle that sizeHint() later reads through geometry().
    QLayout::setGeometry(rect);
    if (!item_)
        return;
    const QRect inner = rect.marginsRemoved(contentsMargins());
    const int width = bubbleWidth(inner.width());
    // QRect::right() is the last pixel inside, hence the + 1: a 120-pixel bubble in a row from 0
    // to 499 starts at 380.
    const int x = side_.testFlag(Qt::AlignRight) ? inner.right() + 1 - width : inner.left();
    item_->setGeometry(QRect(x, inner.top(), width, std::max(bubbleHeight(width), 0)));
}
