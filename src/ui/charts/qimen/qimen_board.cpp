/*
 * Lays out and paints nine palaces as a 3 × 3 grid whose height follows from its width. The width
 * fixes the columns, the columns fix how each deity text wraps, and the tallest cell of a row sets
 * that row's height. heightForWidth reports the sum to the layout, and paintEvent goes through the
 * same functions, so what is measured and what is painted agree.
 */
#include "ui/charts/qimen/qimen_board.h"

#include "app/theme/app_theme.h"
#include "platform/text_scale.h"
#include "ui/charts/common/chart_lines.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kSide = 3;
constexpr qreal kRule = 1;
constexpr qreal kPaddingX = 4;
constexpr qreal kPaddingY = 8;
constexpr qreal kGap = 4;

// One slot of the two slot rows.
struct Slot
{
    // A pointer to member, so that one loop can draw the same slot for whichever palace is at
    // hand.
    QString QimenPalace::*text;  // null for the empty slot
    qreal size;
    int weight;
    bool secondary;
};

constexpr std::array<Slot, kSide> kUpperSlots{{
    {&QimenPalace::hiddenStem, 11, QFont::Normal, true},
    {&QimenPalace::star, 13, QFont::DemiBold, false},
    {&QimenPalace::heavenStem, 14, QFont::Bold, false},
}};
constexpr std::array<Slot, kSide> kLowerSlots{{
    {nullptr, 11, QFont::Normal, true},
    {&QimenPalace::door, 13, QFont::DemiBold, false},
    {&QimenPalace::earthStem, 13, QFont::DemiBold, false},
}};

constexpr qreal kDeitySize = 12;
constexpr int kDeityWeight = QFont::Medium;

qreal columnWidth(qreal width)
{
    // Four rules of 1 stand around and between three columns: a width of 364 leaves 120 for each.
    // Widths below 4 give 0, not a negative column.
    return std::max<qreal>(0, width - (kSide + 1) * kRule) / kSide;
}

}  // namespace

QimenBoard::QimenBoard(QList<QimenPalace> palaces, QWidget *parent) : QWidget(parent), palaces_(std::move(palaces))
{
    setObjectName(QStringLiteral("QimenBoard"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag in the policy a layout would not ask for heightForWidth.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

const QimenPalace &QimenBoard::palaceAt(int position) const
{
    // Positions run 0 to 8, row by row from the top left. The palaces are stored in another order,
    // so each access goes through qimenEntryAt, and the list must hold every entry it names.
    return palaces_.at(qimenEntryAt(position));
}

ChartFont QimenBoard::font(qreal size, int weight) const
{
    return chartFont(themeOf(palette()), size * TextScale::factor(), weight);
}

qreal QimenBoard::slotRowHeight() const
{
    // The tallest font of all six slots, the empty one included, sets one height for both rows, so
    // slots of different sizes share a centre line.
    qreal height = 0;
    for (const auto *slotRow : {&kUpperSlots, &kLowerSlots})
        for (const Slot &slot : *slotRow)
            height = std::max(height, lineSize(QStringLiteral("甲"), font(slot.size, slot.weight)).height());
    return height;
}

WrappedText QimenBoard::deityLines(const QimenPalace &palace, qreal width) const
{
    // An empty deity keeps its line, so that the slot rows of a row line up.
    const QString deity = palace.deity.isEmpty() ? QStringLiteral(" ") : palace.deity;
    // The floor of 1 keeps the wrapping width positive in a cell narrower than its own padding: 6
    // − 8 would be −2.
    return wrapText(deity, font(kDeitySize, kDeityWeight), std::max<qreal>(1, width - 2 * kPaddingX));
}

QList<qreal> QimenBoard::rowHeights(qreal width) const
{
    const qreal cell = columnWidth(width);
    // One gap lies below the deity and one between the slot rows.
    const qreal slotRows = 2 * slotRowHeight() + 2 * kGap;
    QList<qreal> heights;
    for (int r = 0; r < kSide; ++r) {
        // A deity that wraps to more lines in one cell raises its whole row. With a deity 15 high
        // and slot rows of 18, the row is 15 + 36 + 8 + 16 = 75.
        qreal content = 0;
        for (int c = 0; c < kSide; ++c)
            content = std::max(content, deityLines(palaceAt(r * kSide + c), cell).height() + slotRows);
        heights << content + 2 * kPaddingY;
    }
    return heights;
}

QList<QRectF> QimenBoard::cellsFor(qreal width) const
{
    const qreal cell = columnWidth(width);
    QList<QRectF> cells;
    // Starts below the top rule. At a width of 364 the cells begin at x 1, 122 and 243, and the
    // last ends at 363, just before the right rule.
    qreal y = kRule;
    for (const qreal height : rowHeights(width)) {
        for (int c = 0; c < kSide; ++c)
            cells << QRectF(kRule + c * (cell + kRule), y, cell, height);
        y += height + kRule;
    }
    return cells;
}

bool QimenBoard::hasHeightForWidth() const
{
    return true;
}

int QimenBoard::heightForWidth(int width) const
{
    // Must add up the same parts as cellsFor: the top rule, then each row with the rule under it.
    // Three rows of 75 give 1 + 3 × 76 = 229.
    qreal height = kRule;
    for (const qreal row : rowHeights(width))
        height += row + kRule;
    return int(std::ceil(height));
}

QSize QimenBoard::sizeHint() const
{
    return {360, heightForWidth(360)};
}

QSize QimenBoard::minimumSizeHint() const
{
    return {120, heightForWidth(120)};
}

void QimenBoard::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QList<QRectF> cells = cellsFor(width());
    const QColor text = theme.onSurface;
    const QColor secondary = theme.mutedText();
    const qreal slotHeight = slotRowHeight();
    const ChartFont deityFont = font(kDeitySize, kDeityWeight);

    for (int position = 0; position < cells.size(); ++position) {
        const QimenPalace &palace = palaceAt(position);
        // Only the sides are inset here; the vertical padding comes from centring the content in a
        // row that is 16 taller than its tallest content.
        const QRectF cell = cells[position].adjusted(kPaddingX, 0, -kPaddingX, 0);
        const WrappedText deity = deityLines(palace, cells[position].width());
        const qreal content = deity.height() + 2 * kGap + 2 * slotHeight;
        // A cell with one deity line beside one with two starts half a line lower than its
        // neighbour.
        qreal y = cell.center().y() - content / 2;
        drawWrappedText(painter, QRectF(cell.left(), y, cell.width(), deity.height()), deity, deityFont, secondary,
                        Qt::AlignHCenter);
        y += deity.height() + kGap;
        const qreal slotWidth = cell.width() / kSide;
        for (const auto *slotRow : {&kUpperSlots, &kLowerSlots}) {
            for (int s = 0; s < kSide; ++s) {
                const Slot &slot = (*slotRow)[s];
                // The empty slot paints nothing but still takes its third of the width, so the
                // door stays in the middle under the star.
                if (!slot.text)
                    continue;
                drawElidedText(painter, QRectF(cell.left() + s * slotWidth, y, slotWidth, slotHeight),
                               palace.*slot.text, font(slot.size, slot.weight), slot.secondary ? secondary : text);
            }
            y += slotHeight + kGap;
        }
    }

    // Rules around and between the cells, on whole pixels.
    const QColor line = theme.lineVariant();
    // Taken from the height the content needs, so in a taller widget the vertical rules end with
    // the cells and not at the widget's edge.
    const qreal bottom = heightForWidth(width()) - kRule / 2;
    const qreal cell = columnWidth(width());
    for (int c = 0; c <= kSide; ++c) {
        // A line of width 1 covers a whole pixel when its centre lies on a half: at a width of 364
        // the centres are 0.5, 121.5, 242.5 and 363.5.
        const qreal x = kRule / 2 + c * (cell + kRule);
        drawRule(painter, QLineF(x, 0, x, bottom + kRule / 2), line, kRule);
    }
    drawRule(painter, QLineF(0, kRule / 2, width(), kRule / 2), line, kRule);
    for (int r = 0; r < kSide; ++r) {
        // The first cell speaks for its row, since the three share top and height; the rule fills
        // the 1 px that cellsFor left below them.
        const qreal y = cells[r * kSide].bottom() + kRule / 2;
        drawRule(painter, QLineF(0, y, width(), y), line, kRule);
    }
}
