/*
 * Measures and paints the pillar grid from one calculation. geometryFor measures the head labels
 * and derives the column width and row heights; heightForWidth, the size hints and paintEvent all
 * go through it, so the height asked for agrees with the height painted. Rows 0 to 8 are described
 * by the textRows list, while the star row follows it, has its own wrapping code and is recognised
 * by an index equal to the list's size. Nothing measured is cached: fonts are made from the
 * current theme and text scale on each call.
 */
#include "ui/charts/bazi/bazi_table.h"

#include "app/theme/app_theme.h"
#include "platform/text_scale.h"
#include "ui/charts/bazi/bazi_colours.h"
#include "ui/charts/common/chart_lines.h"
#include "ui/charts/common/element_colour.h"
#include "ui/charts/common/chart_text.h"
#include "ui/widgets/flow_layout.h"

#include <QPainter>

#include <cmath>
#include <functional>

namespace {

constexpr qreal kCellPaddingX = 4;
constexpr qreal kCellPaddingY = 5;
constexpr qreal kHeadPaddingX = 10;
constexpr qreal kStarSpacing = 4;
constexpr qreal kStarLineSpacing = 2;
constexpr qreal kRowRule = 0.6;
constexpr qreal kHeadRule = 1.4;

QString joined(const QStringList &texts, const QString &whenEmpty = {})
{
    return texts.isEmpty() ? whenEmpty : texts.join(QLatin1Char(' '));
}

QString orDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("—") : text;
}

// Rows 1 to 9: one text per pillar cell.
struct TextRow
{
    // Null for row 0 alone, whose head cell shows chart_.headCell instead. Code that converts this
    // pointer has to leave row 0 out, as geometryFor and paintEvent do.
    const char16_t *head;
    qreal size;
    int weight;
    std::function<QString(const BaziPillar &)> text;
    std::function<QColor(const BaziPillar &, const AppTheme &)> colour;
};

// The order has to match BaziRow, because baziCellText uses the enum value as an index into this
// list. The list is built on the first call and shared by all tables; theme and pillar come in as
// arguments, so it holds no chart data.
const QList<TextRow> &textRows()
{
    static const QList<TextRow> rows = {
        {nullptr, 12, QFont::Bold, [](const BaziPillar &p) { return p.label; },
         [](const BaziPillar &, const AppTheme &t) { return baziMuted(t); }},
        {u"十神", 13, QFont::Normal, [](const BaziPillar &p) { return p.ganShiShen; },
         [](const BaziPillar &, const AppTheme &t) { return baziSecondary(t); }},
        {u"天干", 30, QFont::Bold, [](const BaziPillar &p) { return p.gan; },
         [](const BaziPillar &p, const AppTheme &t) { return elementColour(p.ganWuXing, t.onSurface); }},
        {u"地支", 30, QFont::Bold, [](const BaziPillar &p) { return p.zhi; },
         [](const BaziPillar &p, const AppTheme &t) { return elementColour(p.zhiWuXing, t.onSurface); }},
        {u"藏干", 15, QFont::DemiBold, [](const BaziPillar &p) { return joined(p.hideGan); },
         [](const BaziPillar &, const AppTheme &t) { return baziHiddenStems(t); }},
        {u"藏干\n十神", 11, QFont::Normal, [](const BaziPillar &p) { return joined(p.hideShiShen, QStringLiteral("—")); },
         [](const BaziPillar &, const AppTheme &t) { return baziMuted(t); }},
        {u"地势", 12, QFont::Normal, [](const BaziPillar &p) { return orDash(p.diShi); },
         [](const BaziPillar &, const AppTheme &t) { return baziSecondary(t); }},
        {u"纳音", 12, QFont::Normal, [](const BaziPillar &p) { return p.naYin; },
         [](const BaziPillar &, const AppTheme &t) { return baziSecondary(t); }},
        {u"空亡", 12, QFont::Normal, [](const BaziPillar &p) { return p.xunKong; },
         [](const BaziPillar &, const AppTheme &t) { return baziSecondary(t); }},
    };
    return rows;
}

const QString kStarsHead = QStringLiteral("神煞");
constexpr qreal kStarSize = 11;
constexpr qreal kHeadSize = 12;
constexpr qreal kSexSize = 14;

}  // namespace

QString baziCellText(const BaziPillar &pillar, BaziRow row)
{
    // BaziRow::stars has the value 9, equal to the list's size, so it fails the range test and
    // gives an empty string.
    const auto index = qsizetype(row);
    return index < textRows().size() ? textRows()[index].text(pillar) : QString();
}

BaziTable::BaziTable(const BaziChart &chart, QWidget *parent) : QWidget(parent), chart_(chart)
{
    setObjectName(QStringLiteral("BaziTable"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

ChartFont BaziTable::font(qreal size, int weight) const
{
    // Sizes in this file are unscaled; the user's text scale is applied here, for measuring and
    // painting alike.
    return chartFont(themeOf(palette()), size * TextScale::factor(), weight);
}

qreal BaziTable::Geometry::height() const
{
    qreal sum = 0;
    for (const qreal h : rowHeights)
        sum += h;
    return sum;
}

QList<qreal> BaziTable::starWidths(const QStringList &stars) const
{
    const ChartFont starFont = font(kStarSize, QFont::Normal);
    QList<qreal> widths;
    for (const QString &star : stars)
        widths << lineSize(star, starFont).width();
    return widths;
}

qreal BaziTable::starsHeight(const QStringList &stars, qreal width) const
{
    const qreal line = lineSize(QStringLiteral("—"), font(kStarSize, QFont::Normal)).height();
    const qsizetype lines = stars.isEmpty() ? 1 : flowLineLengths(starWidths(stars), width, kStarSpacing).size();
    return lines * line + (lines - 1) * kStarLineSpacing;
}

BaziTable::Geometry BaziTable::geometryFor(qreal width) const
{
    Geometry g;
    const ChartFont headFont = font(kHeadSize, QFont::Normal);
    const ChartFont sexFont = font(kSexSize, QFont::Bold);
    const auto headSize = [&](const QString &text, const ChartFont &f) {
        // The limit of 1e6 is far wider than a label, so this gives the natural size, with only
        // the breaks written in the text, as in row 5.
        const WrappedText lines = wrapText(text, f, 1e6);
        return QSizeF(lines.width, lines.height());
    };
    // One size per table row, in row order: the head cell, the other text rows, then the star row.
    // The row loop below indexes it by r, and the star row takes the last entry.
    QList<QSizeF> heads{headSize(chart_.headCell, sexFont)};
    for (qsizetype r = 1; r < textRows().size(); ++r)
        heads << headSize(QString::fromUtf16(textRows()[r].head), headFont);
    heads << headSize(kStarsHead, headFont);
    for (const QSizeF &size : heads)
        g.headWidth = std::max(g.headWidth, size.width() + 2 * kHeadPaddingX);

    const qsizetype columns = chart_.pillars.size();
    // For a width of 400, a head column of 60 and four pillars, each column gets (400 - 60) / 4 =
    // 85 and its text 85 - 8 = 77. The clamps to zero matter when the width is less than the head
    // column, as in the size hints' call with width 0; without pillars the division is skipped.
    g.columnWidth = columns > 0 ? std::max<qreal>(0, width - g.headWidth) / columns : 0;
    const qreal inner = std::max<qreal>(0, g.columnWidth - 2 * kCellPaddingX);
    for (qsizetype r = 0; r < textRows().size(); ++r) {
        const TextRow &row = textRows()[r];
        // A sample character sets the line height for the row, so the height does not depend on
        // what the cells hold. With a text height of 16 and a head height of 14 the row is 16 + 10
        // = 26 high.
        const qreal text = lineSize(QStringLiteral("甲"), font(row.size, row.weight)).height();
        g.rowHeights << std::max(text, heads[r].height()) + 2 * kCellPaddingY;
    }
    // The star row is as high as its tallest pillar needs, and at least as high as its head label.
    qreal stars = heads.last().height();
    for (const BaziPillar &pillar : chart_.pillars)
        stars = std::max(stars, starsHeight(pillar.shenSha, inner));
    g.rowHeights << stars + 2 * kCellPaddingY;
    return g;
}

bool BaziTable::hasHeightForWidth() const
{
    return true;
}

int BaziTable::heightForWidth(int width) const
{
    // Rounded up, so that a fraction of a pixel is not cut from the last row.
    return int(std::ceil(geometryFor(width).height()));
}

QSize BaziTable::sizeHint() const
{
    // Only headWidth is taken from this call, and it does not depend on the width passed, so 0
    // will do. A head column of 60 and four pillars give 60 + 4 * 90 = 420.
    const int width = int(geometryFor(0).headWidth) + 90 * int(chart_.pillars.size());
    return {width, heightForWidth(width)};
}

QSize BaziTable::minimumSizeHint() const
{
    // At 24 px a column has 16 px left for content, so texts shrink and stars take more lines. The
    // height belongs to that narrow width and can therefore be greater than the one in sizeHint.
    const int width = int(geometryFor(0).headWidth) + 24 * int(chart_.pillars.size());
    return {width, heightForWidth(width)};
}

void BaziTable::paintStars(QPainter &painter, const QRectF &cell, const QStringList &stars,
                           const AppTheme &theme) const
{
    const ChartFont starFont = font(kStarSize, QFont::Normal);
    if (stars.isEmpty()) {
        drawFittedText(painter, cell, QStringLiteral("—"), starFont, baziMuted(theme));
        return;
    }
    const QList<qreal> widths = starWidths(stars);
    // Each entry is the number of stars on one line, not a length in pixels.
    const QList<int> lines = flowLineLengths(widths, cell.width(), kStarSpacing);
    const qreal lineHeight = lineSize(stars.first(), starFont).height();
    const qreal total = lines.size() * lineHeight + (lines.size() - 1) * kStarLineSpacing;
    qreal y = cell.center().y() - total / 2;
    int first = 0;
    for (const int count : lines) {
        // A line of count stars has count - 1 gaps. Stars 22 and 33 wide use 4 + 55 = 59, so in a
        // cell of 77 the line starts 9 px in.
        qreal used = kStarSpacing * (count - 1);
        for (int i = first; i < first + count; ++i)
            used += widths[i];
        qreal x = cell.center().x() - used / 2;
        for (int i = first; i < first + count; ++i) {
            // A star wider than the cell is held to the cell's width and, through the max below,
            // starts at its left edge, so it cannot run into the next column.
            const qreal w = std::min(widths[i], cell.width());
            drawFittedText(painter, QRectF(std::max(x, cell.left()), y, w, lineHeight), stars[i], starFont,
                           baziStars(theme));
            x += widths[i] + kStarSpacing;
        }
        first += count;
        y += lineHeight + kStarLineSpacing;
    }
}

void BaziTable::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    const Geometry g = geometryFor(width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const ChartFont headFont = font(kHeadSize, QFont::Normal);
    const ChartFont sexFont = font(kSexSize, QFont::Bold);
    const QColor line = baziLines(theme);

    qreal y = 0;
    for (qsizetype r = 0; r < g.rowHeights.size(); ++r) {
        const qreal h = g.rowHeights[r];
        // The star row has no entry in textRows, so this flag must be tested before the list is
        // indexed with r.
        const bool starsRow = r == textRows().size();
        // Head cell: one or two lines, centred.
        const QString head = r == 0 ? chart_.headCell : starsRow ? kStarsHead : QString::fromUtf16(textRows()[r].head);
        const ChartFont &f = r == 0 ? sexFont : headFont;
        // headWidth includes the side padding, so a label measured at its natural width does not
        // break again here.
        const WrappedText lines = wrapText(head, f, g.headWidth);
        drawWrappedText(painter, QRectF(0, y + (h - lines.height()) / 2, g.headWidth, lines.height()), lines, f,
                        baziMuted(theme), Qt::AlignHCenter);

        for (qsizetype c = 0; c < chart_.pillars.size(); ++c) {
            const BaziPillar &pillar = chart_.pillars[c];
            // The cell without its padding. With a head column of 60 and columns of 85, column 1
            // starts at 60 + 85 + 4 = 149 and is 77 wide.
            const QRectF cell(g.headWidth + c * g.columnWidth + kCellPaddingX, y + kCellPaddingY,
                              g.columnWidth - 2 * kCellPaddingX, h - 2 * kCellPaddingY);
            if (starsRow) {
                paintStars(painter, cell, pillar.shenSha, theme);
                continue;
            }
            const TextRow &row = textRows()[r];
            drawFittedText(painter, cell, row.text(pillar), font(row.size, row.weight), row.colour(pillar, theme));
        }
        y += h;
        // Rules go between rows only, so ten rows get nine.
        if (r + 1 < g.rowHeights.size())
            drawRule(painter, QLineF(0, y, width(), y), line, kRowRule);
    }
    // After the loop y is the sum of the row heights, so the line runs the full height of the
    // table.
    drawRule(painter, QLineF(g.headWidth, 0, g.headWidth, y), line, kHeadRule);
}
