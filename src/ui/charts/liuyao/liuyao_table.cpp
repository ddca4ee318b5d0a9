/*
 * Measures and paints the hexagram table. columnWidths decides which columns exist, and the size,
 * the title row and the line rows all take their horizontal layout from it; titleHeight and
 * rowHeight do the same for the vertical one. The title texts and the cells of a row must
 * therefore come in the same order and number as the widths. Fonts and colours are fetched from
 * the palette's theme whenever they are needed.
 */
#include "ui/charts/liuyao/liuyao_table.h"

#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_lines.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <array>
#include <cmath>

namespace {

// Columns: line name, hidden spirit, main line, shi/ying, changed line,
// changed shi/ying, six spirit.
constexpr std::array<qreal, 7> kWidths{32, 64, 116, 22, 116, 22, 36};
// Positions in the full list of seven. Without a changed hexagram, position 4 of the drawn columns
// is the six spirit, so these two mean something only together with hasChanged.
constexpr int kChangedLine = 4;
constexpr int kChangedMark = 5;

constexpr qreal kTitleGap = 2;
constexpr qreal kTitlePadding = 5;
constexpr qreal kRowPadding = 6;
constexpr qreal kTitleRadius = 6;
constexpr qreal kRowRule = 0.5;

// Line cell slots.
constexpr qreal kRelationSlot = 24;
constexpr qreal kElementSlot = 14;
constexpr qreal kGlyphGap = 2;
constexpr qreal kMarkSlot = 10;

const QColor kSixSpirit(0x79, 0x55, 0x48);

// The line glyph as bars of the size its block characters take: the CJK
// font draws U+2585 past its advance, so the text would run into the mark.
// A lower five-eighths block stands on the baseline.
void paintLineGlyph(QPainter &painter, const QRectF &slot, qint64 type, const ChartFont &font, const QColor &colour)
{
    const QFontMetricsF metrics(font.font);
    // Pixel size times scale is the size as drawn: at 8 the bars are 5 high.
    const qreal height = 0.625 * font.font.pixelSize() * font.scale;
    // Puts a text line's box in the middle of the slot and finds its baseline: with ascent 9 and
    // descent 3 it lies 3 below the centre. The metrics are those of the unscaled font, hence the
    // factor.
    const qreal baseline = slot.center().y() + (metrics.ascent() - metrics.descent()) * font.scale / 2;
    const QRectF bar(slot.left(), baseline - height, slot.width(), height);
    if (!liuyaoLineBroken(type)) {
        painter.fillRect(bar, colour);
        return;
    }
    // Each half is as wide as two blocks and is set against its own end of the slot; the gap is
    // what remains of the slot's width.
    const qreal half = lineSize(QStringLiteral("▅▅"), font).width();
    painter.fillRect(QRectF(bar.left(), bar.top(), half, height), colour);
    painter.fillRect(QRectF(bar.right() - half, bar.top(), half, height), colour);
}

QColor secondaryText(const AppTheme &theme)
{
    return theme.mutedText();
}

}  // namespace

LiuyaoTable::LiuyaoTable(LiuyaoChart chart, QWidget *parent) : QWidget(parent), chart_(std::move(chart))
{
    setObjectName(QStringLiteral("LiuyaoTable"));
    // Needs chart_ already in place, since the columns and rows are counted from it.
    setFixedSize(sizeHint());
}

QList<qreal> LiuyaoTable::columnWidths() const
{
    // Seven columns add up to 408, the five without a changed hexagram to 270.
    QList<qreal> widths;
    for (int c = 0; c < int(kWidths.size()); ++c) {
        if (chart_.hasChanged || (c != kChangedLine && c != kChangedMark))
            widths << kWidths[c];
    }
    return widths;
}

ChartFont LiuyaoTable::font(qreal size, int weight) const
{
    return chartFont(themeOf(palette()), size, weight);
}

qreal LiuyaoTable::titleHeight() const
{
    // One sample character in the larger title font stands for the row, so the height does not
    // depend on the texts. Rounding up keeps the tops of the rows on whole pixels.
    return std::ceil(lineSize(QStringLiteral("乾"), font(12, QFont::DemiBold)).height() + 2 * kTitlePadding);
}

qreal LiuyaoTable::rowHeight() const
{
    return std::ceil(lineSize(QStringLiteral("乾"), font(12, QFont::DemiBold)).height() + 2 * kRowPadding);
}

QSize LiuyaoTable::sizeHint() const
{
    qreal width = 0;
    for (const qreal w : columnWidths())
        width += w;
    const qreal height = titleHeight() + kTitleGap + chart_.rows.size() * rowHeight();
    return {int(std::ceil(width)), int(std::ceil(height))};
}

void LiuyaoTable::changeEvent(QEvent *event)
{
    // Another theme may bring another font.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        setFixedSize(sizeHint());
    QWidget::changeEvent(event);
}

void LiuyaoTable::paintTitleRow(QPainter &painter, const AppTheme &theme) const
{
    const QRectF row(0, 0, width(), titleHeight());
    QColor fill = theme.raisedSurface;
    // Scales the theme's own alpha instead of replacing it, so a colour that is already
    // translucent at 0.8 ends at 0.4.
    fill.setAlphaF(fill.alphaF() * 0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(row, kTitleRadius, kTitleRadius);

    const ChartFont label = font(10, QFont::Normal);
    const ChartFont title = font(12, QFont::DemiBold);
    // The shi/ying columns have no title, but their empty strings must stay: texts is indexed by
    // drawn column and needs as many entries as widths.
    QStringList texts{QStringLiteral("爻"), QStringLiteral("伏神"), chart_.mainTitle, QString()};
    if (chart_.hasChanged)
        texts << chart_.changedTitle << QString();
    texts << QStringLiteral("六神");
    const QList<qreal> widths = columnWidths();
    qreal x = 0;
    for (qsizetype c = 0; c < widths.size(); ++c) {
        // Column 2 is the main line; column 4 is the changed line only when there is one,
        // otherwise the six spirit with its small label.
        const bool hexagram = c == 2 || (chart_.hasChanged && c == kChangedLine);
        drawFittedText(painter, QRectF(x, row.top(), widths[c], row.height()), texts[c], hexagram ? title : label,
                       hexagram ? theme.onSurface : secondaryText(theme));
        x += widths[c];
    }
}

void LiuyaoTable::paintLineCell(QPainter &painter, const QRectF &cell, const LiuyaoLine &line,
                                const AppTheme &theme) const
{
    const QColor colour = liuyaoElementColour(line.element, theme);
    const ChartFont relationFont = font(11, QFont::Medium);
    const ChartFont stemFont = font(12, QFont::Normal);
    const ChartFont branchFont = font(12, QFont::DemiBold);
    const ChartFont elementFont = font(11, QFont::Normal);
    ChartFont glyphFont = font(8, QFont::Normal);
    // Letter spacing is in the font's unscaled units. Dividing by the scale makes it −1 as drawn:
    // at scale 0.5 it is set to −2. It has to be set before the glyph is measured, here and in
    // paintLineGlyph.
    glyphFont.font.setLetterSpacing(QFont::AbsoluteSpacing, -1 / glyphFont.scale);
    const ChartFont markFont = font(9, QFont::Bold);

    const QString glyph = liuyaoLineGlyph(line.type);
    const qreal stemWidth = lineSize(line.stem, stemFont).width();
    const qreal branchWidth = lineSize(line.branch, branchFont).width();
    const qreal glyphWidth = lineSize(glyph, glyphFont).width();
    // The fixed slots and the gap take 50 of the column's 116, which leaves 66 for stem, branch
    // and glyph. A missing relation or moving mark keeps its slot.
    const qreal total = kRelationSlot + stemWidth + branchWidth + kElementSlot + kGlyphGap + glyphWidth + kMarkSlot;
    // The parts are centred as one run. In the main line's column, from 96 to 212, a total of 100
    // starts at 104; a total above 116 would spill evenly over both edges.
    qreal x = cell.center().x() - total / 2;
    // Each call moves x on, so the calls must follow the order from left to right, one for each
    // part.
    const auto slot = [&](qreal width) {
        const QRectF rect(x, cell.top(), width, cell.height());
        x += width;
        return rect;
    };
    drawFittedText(painter, slot(kRelationSlot), line.relation, relationFont, colour);
    drawFittedText(painter, slot(stemWidth), line.stem, stemFont, liuyaoStemColour(theme));
    drawFittedText(painter, slot(branchWidth), line.branch, branchFont, colour);
    drawFittedText(painter, slot(kElementSlot), line.element, elementFont, colour);
    x += kGlyphGap;
    paintLineGlyph(painter, slot(glyphWidth), line.type, glyphFont, liuyaoGlyphColour(theme));
    drawFittedText(painter, slot(kMarkSlot), liuyaoMovingMark(line.type), markFont, liuyaoMarkColour(line.type));
}

void LiuyaoTable::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintTitleRow(painter, theme);

    const QList<qreal> widths = columnWidths();
    const ChartFont small = font(10, QFont::Normal);
    const ChartFont mark = font(11, QFont::Bold);
    QColor rule = theme.lineVariant();
    rule.setAlphaF(rule.alphaF() * 0.3);
    const qreal height = rowHeight();
    qreal y = titleHeight() + kTitleGap;
    for (const LiuyaoRow &row : chart_.rows) {
        qreal x = 0;
        // Gives the cell of column c and moves x past it, so each drawn column must be asked for
        // exactly once and in order.
        const auto column = [&](qsizetype c) {
            const QRectF rect(x, y, widths[c], height);
            x += widths[c];
            return rect;
        };
        qsizetype c = 0;
        drawFittedText(painter, column(c++), row.name, small, secondaryText(theme));
        drawFittedText(painter, column(c++), row.hiddenSpirit, small,
                       liuyaoHiddenSpiritColour(row.hiddenElement, theme));
        paintLineCell(painter, column(c++), row.main, theme);
        drawFittedText(painter, column(c++), row.main.shiYing, mark, theme.primary);
        // When this is skipped, c is still 4, which is then the six spirit's place in widths.
        if (chart_.hasChanged) {
            paintLineCell(painter, column(c++), row.changed, theme);
            drawFittedText(painter, column(c++), row.changed.shiYing, mark, theme.primary);
        }
        drawFittedText(painter, column(c++), row.sixSpirit, small, kSixSpirit);
        y += height;
        // y is already the row's bottom edge. Half a rule higher keeps the line inside the row:
        // for a bottom at 60 it covers 59.5 to 60, and the last one is not cut by the widget's
        // edge.
        drawRule(painter, QLineF(0, y - kRowRule / 2, width(), y - kRowRule / 2), rule, kRowRule);
    }
}
