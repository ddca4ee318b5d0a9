/*
 * Draws the blocks of a Liuren chart: a ring of cells around an empty centre, the lessons side by
 * side and the transmissions as rows. Each block works out its natural size from the text metrics
 * and, where it has one, the cell size, and hands it to setNaturalSize. Painting then starts at
 * originX(), which centres the content in the width the layout has given. Sizing and painting use
 * the same constants and line heights, so a change to one has to be carried over to the other.
 */
#include "ui/charts/liuren/liuren_blocks.h"

#include "app/theme/app_theme.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kTextSize = 18;
constexpr qreal kColumnGap = 3;   // general and branch of a top or bottom cell
constexpr qreal kSideSlot = 12;   // the general's slot in a left or right cell
constexpr qreal kSideGap = 4;
constexpr qreal kSideMargin = kSideSlot + kSideGap;  // the branch slot's start, from either edge
constexpr qreal kRingRule = 1;
constexpr qreal kRingRadius = 6;
constexpr qreal kCentreInset = 4;
constexpr qreal kLessonInset = 8;
constexpr qreal kLessonGap = 1;
constexpr qreal kTransmissionSlot = 36;
constexpr qreal kTransmissionSpace = 1;
constexpr int kTransmissionSlots = 5;

// A fixed colour, not taken from the theme, so it is the same in all themes.
const QColor kRelation(0xB4, 0x53, 0x09);

ChartFont textFont(const QWidget *widget, qreal scale, int weight)
{
    return chartFont(themeOf(widget->palette()), kTextSize * scale, weight);
}

qreal lineHeight(const ChartFont &font)
{
    // One sample character stands for all texts, so lines keep the same height whatever they hold,
    // even when a text is empty.
    return lineSize(QStringLiteral("子"), font).height();
}

}  // namespace

// Fixes the height but leaves the width to the layout, so a block may become wider than its
// content. Fractions are rounded up so that nothing is cut off, and updateGeometry makes the
// layout ask for the new size.
void LiurenBlock::setNaturalSize(QSizeF size)
{
    natural_ = QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
    setFixedHeight(natural_.height());
    resize(natural_);
    updateGeometry();
}

qreal LiurenBlock::originX() const
{
    // Content 260 wide in a block of 300 starts at 20. In a block of 240 it starts at -10 and so
    // overhangs both edges equally. Dividing by 2.0 keeps the half pixel of an odd difference.
    return (width() - natural_.width()) / 2.0;
}

LiurenBoard::LiurenBoard(QList<LiurenCell> cells, qreal cellSize, qreal textScale, QWidget *parent)
    : LiurenBlock(parent), cells_(std::move(cells)), textScale_(textScale)
{
    setObjectName(QStringLiteral("LiurenBoard"));
    // Called in the body because it measures with textScale_, which has to be set by then.
    setCellSize(cellSize);
}

void LiurenBoard::setCellSize(qreal cellSize)
{
    cellSize_ = cellSize;
    const qreal general = lineSize(QStringLiteral("贵"), font(QFont::Normal)).width();
    // In the side columns a general wider than its slot of 12 sticks out of the cell by half the
    // excess. A width of 18 gives a spill of 3, so a board with cells of 60 is 246 wide and 240
    // high. The spill is added on both sides to keep the ring centred.
    spill_ = std::ceil(std::max<qreal>(0, (general - kSideSlot) / 2));
    setNaturalSize({4 * cellSize + 2 * spill_, 4 * cellSize});
    update();
}

QRectF LiurenBoard::cellRect(int index) const
{
    const QPoint place = liurenCellPlace(index);
    return {originX() + spill_ + place.x() * cellSize_, place.y() * cellSize_, cellSize_, cellSize_};
}

ChartFont LiurenBoard::font(int weight) const
{
    return textFont(this, textScale_, weight);
}

// Places the general on the outer side of the ring and the branch towards the centre: stacked in
// top and bottom cells, side by side in left and right ones.
LiurenBoard::CellTexts LiurenBoard::textRects(int index) const
{
    const LiurenCell &cell = cells_.at(index);
    const qreal generalHeight = lineHeight(font(QFont::Normal));
    const qreal branchHeight = lineHeight(font(QFont::Bold));
    const qreal x = cellSize_;
    const QRectF r = cellRect(index);
    const GongOrient side = liurenCellSide(index);
    if (side == GongOrient::top || side == GongOrient::bottom) {
        const bool top = side == GongOrient::top;
        // Centres the pair as a whole: two lines of 26 with the gap of 3 make 55, which starts 2.5
        // below the top of a cell of 60.
        const qreal y = r.center().y() - (generalHeight + kColumnGap + branchHeight) / 2;
        const QRectF first(r.left(), y, x, top ? generalHeight : branchHeight);
        const QRectF second(r.left(), first.bottom() + kColumnGap, x, top ? branchHeight : generalHeight);
        // The result holds the general first, then the branch, so the two rectangles swap in a
        // bottom cell, where the branch is the upper line.
        return top ? CellTexts{first, second} : CellTexts{second, first};
    }
    const qreal slotCentre = side == GongOrient::left ? r.left() + kSideSlot / 2 : r.right() - kSideSlot / 2;
    // The rectangle grows around the slot's centre, so half of any excess goes outwards into the
    // room kept by spill_ and half towards the branch.
    const qreal width = std::max(kSideSlot, lineSize(cell.general, font(QFont::Normal)).width());
    // The branch is inset by 16 from both edges and so stays centred in the cell, which is why
    // left and right cells share the expression. A cell of 60 leaves it 28.
    return {QRectF(slotCentre - width / 2, r.top(), width, x),
            QRectF(r.left() + kSideMargin, r.top(), x - 2 * kSideMargin, x)};
}

void LiurenBoard::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The empty centre's edge, faint, so that the twelve cells read as a ring.
    painter.setPen(QPen(theme.lineVariant(), kRingRule));
    painter.setBrush(Qt::NoBrush);
    // Half of the pen is added so that the line's outer edge, not its middle, lies 4 inside the
    // empty centre.
    const qreal inset = kCentreInset + kRingRule / 2;
    const QRectF centre(originX() + spill_ + cellSize_, cellSize_, 2 * cellSize_, 2 * cellSize_);
    painter.drawRoundedRect(centre.adjusted(inset, inset, -inset, -inset), kRingRadius, kRingRadius);
    const ChartFont generalFont = font(QFont::Normal);
    const ChartFont branchFont = font(QFont::Bold);
    for (int i = 0; i < cells_.size(); ++i) {
        // The position in the list decides the place in the ring, so the order of cells_ has to
        // match the numbering behind liurenCellPlace and liurenCellSide.
        const CellTexts rects = textRects(i);
        drawFittedText(painter, rects.general, cells_[i].general, generalFont, theme.mutedText());
        drawFittedText(painter, rects.branch, cells_[i].branch, branchFont, theme.onSurface);
    }
}

LiurenLessons::LiurenLessons(QList<LiurenLesson> lessons, qreal cellSize, qreal textScale, QWidget *parent)
    : LiurenBlock(parent), lessons_(std::move(lessons)), textScale_(textScale)
{
    setObjectName(QStringLiteral("LiurenLessons"));
    setCellSize(cellSize);
}

void LiurenLessons::setCellSize(qreal cellSize)
{
    cellSize_ = cellSize;
    const ChartFont regular = textFont(this, textScale_, QFont::Normal);
    const ChartFont bold = textFont(this, textScale_, QFont::Bold);
    // Three lines, the bold one between two regular ones, with a gap after the first and the
    // second. The cell size affects only the width: cells of 60 give 4 * 52 = 208.
    const qreal height = 2 * lineHeight(regular) + lineHeight(bold) + 2 * kLessonGap;
    setNaturalSize({4 * (cellSize - kLessonInset), height});
    update();
}

// liurenLessonAt maps a column to a lesson; this needs the reverse and so searches the columns for
// the one that shows `index`. A lesson that no column shows gets an empty rectangle.
QRectF LiurenLessons::columnRect(int index) const
{
    const qreal width = cellSize_ - kLessonInset;
    for (int column = 0; column < 4; ++column) {
        if (liurenLessonAt(column) == index)
            return {originX() + column * width, 0, width, qreal(height())};
    }
    return {};
}

void LiurenLessons::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const ChartFont regular = textFont(this, textScale_, QFont::Normal);
    const ChartFont bold = textFont(this, textScale_, QFont::Bold);
    const qreal regularHeight = lineHeight(regular);
    const qreal boldHeight = lineHeight(bold);
    for (int i = 0; i < lessons_.size(); ++i) {
        const QRectF column = columnRect(i);
        // Each line starts below the bottom of the one before, so the three use up exactly the
        // height set in setCellSize.
        QRectF line(column.left(), 0, column.width(), regularHeight);
        drawFittedText(painter, line, lessons_[i].general, regular, theme.mutedText());
        line = QRectF(column.left(), line.bottom() + kLessonGap, column.width(), boldHeight);
        drawFittedText(painter, line, lessons_[i].upper, bold, theme.onSurface);
        line = QRectF(column.left(), line.bottom() + kLessonGap, column.width(), regularHeight);
        drawFittedText(painter, line, lessons_[i].lower, regular, theme.mutedText());
    }
}

LiurenTransmissions::LiurenTransmissions(QList<LiurenTransmission> transmissions, qreal textScale, QWidget *parent)
    : LiurenBlock(parent), transmissions_(std::move(transmissions)), textScale_(textScale)
{
    setObjectName(QStringLiteral("LiurenTransmissions"));
    // With a bold line of 26 a row is 28 high, so three rows need 84; an empty list gives a height
    // of 0. The width is always 5 * 36 = 180, which is why this block needs no cell size.
    const qreal row = lineHeight(textFont(this, textScale_, QFont::Bold)) + 2 * kTransmissionSpace;
    setNaturalSize({kTransmissionSlots * kTransmissionSlot, transmissions_.size() * row});
}

void LiurenTransmissions::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const ChartFont regular = textFont(this, textScale_, QFont::Normal);
    const ChartFont bold = textFont(this, textScale_, QFont::Bold);
    // Has to match the row height in the constructor, or the rows would no longer fit the fixed
    // height.
    const qreal row = lineHeight(bold) + 2 * kTransmissionSpace;
    for (int i = 0; i < transmissions_.size(); ++i) {
        const LiurenTransmission &t = transmissions_[i];
        const qreal y = i * row + kTransmissionSpace;
        // The slots have fixed positions, so an empty text leaves a blank and the columns stay
        // aligned from row to row. Regular texts also get the height of the bold line.
        const auto slot = [&](int s) {
            return QRectF(originX() + s * kTransmissionSlot, y, kTransmissionSlot, row - 2 * kTransmissionSpace);
        };
        drawFittedText(painter, slot(0), t.relation, regular, kRelation);
        drawFittedText(painter, slot(1), t.hiddenStem, regular, theme.mutedText());
        drawFittedText(painter, slot(2), t.branch, bold, theme.onSurface);
        drawFittedText(painter, slot(3), t.voidMark, regular, theme.primary);
        drawFittedText(painter, slot(4), t.general, regular, theme.mutedText());
    }
}
