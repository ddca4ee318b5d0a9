/*
 * Builds and paints the South-Indian chart, in which each sign keeps its cell and the house
 * numbers move with the ascendant. One builder per look turns a JyotishChart into a
 * SouthIndianChart, a plain value with labels, tokens and ascendant already resolved. Painting
 * works from that value, the theme and the text scale alone: it draws the twelve sign cells in the
 * chosen look, then the centre. The widget holds one such value and paints it into a centred
 * square.
 */
#include "ui/charts/jyotish/south_indian_chart.h"

#include "app/theme/app_theme.h"
#include "platform/text_scale.h"
#include "ui/charts/common/chart_text.h"
#include "ui/charts/jyotish/jyotish_texts.h"
#include "ui/widgets/text_labels.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Signs run clockwise from 0 in the second cell of the top row to 11 in the top left corner. The
// four -1 entries are the centre block, which paintCentre fills. southIndianCell searches this
// same table, so a change here moves the painted cells with it.
constexpr std::array<std::array<int, 4>, 4> kLayout{{
    {11, 0, 1, 2},
    {10, -1, -1, 3},
    {9, -1, -1, 4},
    {8, 7, 6, 5},
}};

// Also the order of the tokens within a chat cell. A planet missing from this list does not appear
// in the chat's chart.
const QStringList kChatPlanets{"Su", "Mo", "Ma", "Me", "Ju", "Ve", "Sa", "Ra", "Ke"};

// The first two characters of a name, a surrogate pair counting as one.
QString firstTwo(const QString &name)
{
    // Counts in UTF-16 units. A high surrogate takes its partner along, so no character is split;
    // one standing last in the string counts as a single unit, which keeps `end` within the name.
    qsizetype end = 0;
    for (int i = 0; i < 2 && end < name.size(); ++i)
        end += name.at(end).isHighSurrogate() && end + 1 < name.size() ? 2 : 1;
    return name.left(end);
}

// Pixels: `margin` is taken off each side of a quarter-wide cell, the insets lie between the
// cell's edge and its text.
struct Style
{
    qreal margin;
    qreal radius;
    qreal insetX;
    qreal insetY;
};

constexpr Style kChatCell{1, 5, 4, 3};
constexpr Style kPageCell{0.5, 3, 2, 1};

void fillBox(QPainter &painter, const QRectF &box, qreal radius, const QColor &fill, const QColor &frame,
             qreal frameWidth)
{
    painter.setBrush(fill);
    // No frame needs Qt::NoPen, since a QPen of width 0 still draws a one-pixel line.
    painter.setPen(frameWidth > 0 ? QPen(frame, frameWidth) : QPen(Qt::NoPen));
    // A stroke is centred on its path, so the box shrinks by half the pen's width to keep the
    // whole frame inside it.
    const qreal inset = frameWidth / 2;
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), radius, radius);
}

// The chat cell's tokens flowing left to right, 4 apart, onto new lines.
void paintFlowingTokens(QPainter &painter, const QRectF &area, const QStringList &tokens, const ChartFont &font,
                        qreal lineHeight, const QColor &colour)
{
    constexpr qreal kGap = 4;
    qreal x = area.left();
    qreal y = area.top();
    for (const QString &token : tokens) {
        const qreal width = lineSize(token, font).width();
        // Breaks only when the line already holds a token, so one wider than the area does not
        // leave an empty line before it. The 0.01 absorbs rounding. In an area 70 wide, tokens of
        // 20 start at 0, 24 and 48; the fourth would start at 72 and wraps.
        if (x > area.left() && x + width > area.right() + 0.01) {
            x = area.left();
            y += lineHeight;
        }
        // A token wider than the area gets the area's width to be fitted into.
        drawFittedText(painter, QRectF(x, y, std::min(width, area.width()), lineHeight), token, font, colour,
                       Qt::AlignLeft | Qt::AlignVCenter);
        x += width + kGap;
    }
}

// Lays the cell out from the top: the sign's name on the left with the house number on the right,
// then the planets in what is left. `sign` indexes the chart's arrays and has to be 0 … 11.
void paintChatCell(QPainter &painter, const QRectF &cell, int sign, const SouthIndianChart &chart,
                   const AppTheme &theme, qreal scale)
{
    const bool ascendant = sign == chart.asc;
    if (ascendant)
        fillBox(painter, cell, kChatCell.radius, withAlpha(theme.primaryContainer, 0.55), withAlpha(theme.primary, 0.55),
                0.8);
    else
        fillBox(painter, cell, kChatCell.radius, theme.surfaceLevel(theme.surfaceContainer), withAlpha(theme.outline, 0.6),
                0.5);
    const QRectF content = cell.adjusted(kChatCell.insetX, kChatCell.insetY, -kChatCell.insetX, -kChatCell.insetY);
    painter.save();
    // The token flow has no lower limit, so the clip keeps surplus lines out of the neighbouring
    // cells. The restore at the end lifts it again.
    painter.setClipRect(cell);

    const ChartFont nameFont = chartFont(theme, 11 * scale, QFont::Normal);
    const qreal nameLine = 11 * scale * 1.1;
    const ChartFont houseFont = chartFont(theme, 9 * scale, ascendant ? QFont::Medium : QFont::Normal);
    const QString house = QString::number(houseNumber(sign, chart.asc));
    const qreal houseWidth = lineSize(house, houseFont).width();
    const ChartFont markFont = chartFont(theme, 9 * scale, QFont::Normal);
    const QString mark = QStringLiteral(" ▲");
    const qreal markWidth = ascendant ? lineSize(mark, markFont).width() : 0;

    // The house number, a gap of 2 and the ascendant's mark are set aside before the name wraps,
    // so it cannot run into them. The floor of 1 keeps the width positive in a very narrow cell.
    const qreal nameWidth = std::max<qreal>(content.width() - houseWidth - 2 - markWidth, 1);
    WrappedText name = wrapText(chart.signLabels.at(sign), nameFont, nameWidth, nameLine);
    if (name.lines.size() > 2)
        name.lines.resize(2);
    drawWrappedText(painter, content, name, nameFont, theme.mutedText());
    // An empty name still takes one line, because the house number stands there and the planets
    // must start below it.
    const qreal nameHeight = std::max<qreal>(name.height(), nameLine);
    if (ascendant) {
        const qreal lastWidth = name.lines.isEmpty() ? 0 : lineSize(name.lines.last(), nameFont).width();
        // One line up from the name's bottom, which puts the mark right after the last line of a
        // wrapped name.
        const qreal top = content.top() + nameHeight - nameLine;
        drawFittedText(painter, QRectF(content.left() + lastWidth, top, markWidth, nameLine), mark, markFont,
                       theme.primary, Qt::AlignLeft | Qt::AlignVCenter);
    }
    drawFittedText(painter, QRectF(content.right() - houseWidth, content.top(), houseWidth, nameLine), house,
                   houseFont, ascendant ? theme.primary : withAlpha(theme.mutedText(), 0.5),
                   Qt::AlignRight | Qt::AlignVCenter);

    const QStringList &tokens = chart.tokens.at(sign);
    // The size follows this cell's own count, so a crowded cell shrinks without changing the
    // others: five planets give 10.5 before scaling.
    const qreal tokenSize = chatTokenSize(tokens.size()) * scale;
    const QRectF planets(content.left(), content.top() + nameHeight + 2, content.width(),
                         content.bottom() - content.top() - nameHeight - 2);
    paintFlowingTokens(painter, planets, tokens, chartFont(theme, tokenSize, QFont::Medium), tokenSize * 1.25,
                       theme.onSurface);
    painter.restore();
}

void paintPageCell(QPainter &painter, const QRectF &cell, int sign, const SouthIndianChart &chart,
                   const AppTheme &theme, qreal scale)
{
    const bool ascendant = sign == chart.asc;
    // The tile has no frame; the ascendant shows by its fill, the label's colour and weight, and
    // the ▲.
    fillBox(painter, cell, kPageCell.radius,
            ascendant ? withAlpha(theme.primaryContainer, 0.5) : theme.surfaceLevel(theme.surfaceContainer), QColor(), 0);
    const QRectF content = cell.adjusted(kPageCell.insetX, kPageCell.insetY, -kPageCell.insetX, -kPageCell.insetY);
    painter.save();
    painter.setClipRect(cell);
    const qreal labelSize = chart.signSize * scale;
    const qreal labelLine = labelSize * 1.05;
    const QString label = chart.signLabels.at(sign) + (ascendant ? QStringLiteral("▲") : QString());
    drawFittedText(painter, QRectF(content.left(), content.top(), content.width(), labelLine), label,
                   chartFont(theme, labelSize, ascendant ? QFont::Medium : QFont::Normal),
                   ascendant ? theme.primary : theme.mutedText(), Qt::AlignLeft | Qt::AlignVCenter);
    const qreal tokenSize = chart.planetSize * scale;
    const ChartFont tokenFont = chartFont(theme, tokenSize, QFont::Normal);
    const QRectF planets(content.left(), content.top() + labelLine, content.width(),
                         content.height() - labelLine);
    // The tokens wrap as one joined text here, not one by one as in the chat cell.
    const WrappedText lines =
        wrapText(chart.tokens.at(sign).join(QLatin1Char(' ')), tokenFont, planets.width(), tokenSize * 1.15, 2);
    drawWrappedText(painter, planets, lines, tokenFont, theme.onSurface);
    painter.restore();
}

void paintCentre(QPainter &painter, const QRectF &square, const SouthIndianChart &chart, const AppTheme &theme,
                 qreal scale)
{
    const qreal side = square.width();
    const bool chat = chart.style == SouthIndianStyle::chat;
    const qreal margin = chat ? 1 : 0.5;
    // The centre covers the middle two by two cells: in a chart 320 wide it starts at 80 and
    // measures 160, less the margin on each side.
    const QRectF block = QRectF(square.left() + side / 4, square.top() + side / 4, side / 2, side / 2)
                             .adjusted(margin, margin, -margin, -margin);
    fillBox(painter, block, chat ? 5 : 3, theme.surfaceLevel(theme.surfaceContainer), withAlpha(theme.outline, 0.4),
            0.5);
    const QRectF inner = block.adjusted(4, 2, -4, -2);
    const ChartFont keyFont = chartFont(theme, (chat ? 14 : 13) * scale, QFont::Medium);
    // The page's builder leaves the centre's sign and label empty, so a tile shows the key alone.
    if (!chat) {
        drawFittedText(painter, inner, chart.key, keyFont, theme.primary);
        return;
    }
    const ChartFont signFont = chartFont(theme, 12.5 * scale, QFont::Normal);
    const ChartFont labelFont = chartFont(theme, 10 * scale, QFont::Normal);
    const qreal keyHeight = lineSize(chart.key, keyFont).height();
    const qreal signHeight = lineSize(chart.centreSign, signFont).height();
    const qreal labelHeight = lineSize(chart.centreLabel, labelFont).height();
    // Centres the three lines as one stack; the 4 is the sum of the two gaps of 2 added below.
    qreal y = inner.center().y() - (keyHeight + signHeight + labelHeight + 4) / 2;
    drawFittedText(painter, QRectF(inner.left(), y, inner.width(), keyHeight), chart.key, keyFont, theme.primary);
    y += keyHeight + 2;
    drawFittedText(painter, QRectF(inner.left(), y, inner.width(), signHeight), chart.centreSign, signFont,
                   theme.onSurface);
    y += signHeight + 2;
    drawFittedText(painter, QRectF(inner.left(), y, inner.width(), labelHeight), chart.centreLabel, labelFont,
                   theme.mutedText());
}

// The chart's text scale: the system's, held to what the fixed cells can take.
qreal chartScale()
{
    return TextScale::factorUpTo(1.3);
}

}  // namespace

int southIndianSign(int row, int column)
{
    // Outside the grid gives -1 as well, so the result alone does not tell the centre from a bad
    // position.
    if (row < 0 || row > 3 || column < 0 || column > 3)
        return -1;
    return kLayout[std::size_t(row)][std::size_t(column)];
}

QRectF southIndianCell(int sign, qreal side)
{
    // Finds the cell by searching the layout: sign 5 in a side of 320 lies in the last row and
    // column, at 240, 240 with a size of 80. A sign above 11 gives an empty rectangle. -1 would
    // match the first centre cell, so callers pass 0 … 11.
    const qreal cell = side / 4;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (southIndianSign(row, column) == sign)
                return {column * cell, row * cell, cell, cell};
    return {};
}

int houseNumber(qint64 sign, qint64 asc)
{
    // The remainder of a negative number is negative in C++, hence the added 12 and the second
    // remainder. Sign 2 with the ascendant in 9: -7 becomes 5, so house 6.
    return int(((sign - asc) % 12 + 12) % 12) + 1;
}

qreal chatTokenSize(qsizetype planets)
{
    return planets <= 4 ? 12 : 10.5;
}

SouthIndianChart chatSouthIndianChart(const JyotishChart &chart, const QString &key, JyotishLanguage language)
{
    SouthIndianChart out;
    out.style = SouthIndianStyle::chat;
    out.key = key;
    const JyotishVarga *varga = chart.varga(key);
    // A key without an entry also falls back to the natal ascendant; its cells then carry names
    // and house numbers but no planets.
    out.asc = varga && varga->asc ? *varga->asc : chart.asc;
    const QStringList names = jyotishSignNames(chart.dict.signs, language);
    for (int sign = 0; sign < 12; ++sign)
        out.signLabels[std::size_t(sign)] = jyotishSignName(names, sign);
    if (varga) {
        // The outer loop sets the display order, whatever order the entry has.
        for (const QString &planet : kChatPlanets) {
            for (const auto &[name, sign] : varga->signs) {
                // The sign indexes `tokens`, so a value outside 0 … 11 is skipped and that planet
                // is not drawn.
                if (name == planet && sign >= 0 && sign < 12)
                    out.tokens[std::size_t(sign)] << jyotishToken(chart, key, planet, DegreeSource::vargaDegreesOnly);
            }
        }
    }
    out.centreSign = jyotishSignName(names, out.asc);
    // The degree belongs to the natal ascendant, so the other vargas show the sign alone. 12.34 is
    // written as "12.3°".
    if (key == QLatin1String("D1") && chart.ascDegree)
        out.centreSign += QLatin1Char(' ') + QString::number(*chart.ascDegree, 'f', 1) + QStringLiteral("°");
    out.centreLabel = jyotishChatTexts(isChinese(language)).lagna;
    return out;
}

// Leaves `signSize` and `planetSize` at the struct's defaults; a caller that wants other sizes
// sets them on the result.
SouthIndianChart pageSouthIndianChart(const JyotishChart &chart, const QString &key, bool chinese)
{
    SouthIndianChart out;
    out.style = SouthIndianStyle::page;
    out.key = key;
    const JyotishVarga *varga = chart.varga(key);
    // Does not fall back to the natal ascendant as the chat's builder does: without one of its
    // own, the tile marks sign 0.
    out.asc = varga && varga->asc ? *varga->asc : 0;
    const QStringList names = (chinese ? chart.dict.signs.zh : chart.dict.signs.en).value_or(QStringList());
    // A missing or short list of names leaves the remaining labels empty.
    for (int sign = 0; sign < 12 && sign < names.size(); ++sign)
        out.signLabels[std::size_t(sign)] = firstTwo(names.at(sign));
    if (varga) {
        for (const auto &[planet, sign] : varga->signs) {
            if (sign >= 0 && sign < 12)
                out.tokens[std::size_t(sign)] << jyotishToken(chart, key, planet, DegreeSource::perPlanet);
        }
    }
    return out;
}

void paintSouthIndianChart(QPainter &painter, const QRectF &square, const SouthIndianChart &chart,
                           const AppTheme &theme)
{
    // Restores the caller's render hints at the end, as several charts may share one painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const qreal scale = chartScale();
    // Only the width is read, so `square` has to be as high as it is wide.
    const qreal side = square.width();
    const Style &style = chart.style == SouthIndianStyle::chat ? kChatCell : kPageCell;
    for (int sign = 0; sign < 12; ++sign) {
        // The cell is computed from the origin, moved to the square and then trimmed on each side,
        // which leaves 2 pixels between neighbours in the chat and 1 on the page.
        const QRectF cell = southIndianCell(sign, side)
                                .translated(square.topLeft())
                                .adjusted(style.margin, style.margin, -style.margin, -style.margin);
        if (chart.style == SouthIndianStyle::chat)
            paintChatCell(painter, cell, sign, chart, theme, scale);
        else
            paintPageCell(painter, cell, sign, chart, theme, scale);
    }
    paintCentre(painter, square, chart, theme, scale);
    painter.restore();
}

SouthIndianChartWidget::SouthIndianChartWidget(SouthIndianChart chart, qreal maxSide, QWidget *parent)
    : QWidget(parent), chart_(std::move(chart)), maxSide_(maxSide)
{
    setObjectName(QStringLiteral("SouthIndianChart"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Layouts consult heightForWidth() only when the size policy carries this flag.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void SouthIndianChartWidget::setChart(SouthIndianChart chart)
{
    // A repaint is enough: the widget's size depends on `maxSide_`, not on the chart's content.
    chart_ = std::move(chart);
    update();
}

QRectF SouthIndianChartWidget::square() const
{
    // Centred across but aligned to the top: 500 wide with a limit of 360 starts at x = 70. The
    // height is not looked at, so the widget relies on getting what heightForWidth() asks for.
    const qreal side = std::min<qreal>(width(), maxSide_);
    return {(width() - side) / 2, 0, side, side};
}

bool SouthIndianChartWidget::hasHeightForWidth() const
{
    return true;
}

int SouthIndianChartWidget::heightForWidth(int width) const
{
    // The same limit as in square(), so the height asked for matches the square painted.
    return int(std::min<qreal>(width, maxSide_));
}

QSize SouthIndianChartWidget::sizeHint() const
{
    return {int(maxSide_), int(maxSide_)};
}

QSize SouthIndianChartWidget::minimumSizeHint() const
{
    // Leaves each of the four columns 30 pixels, before margins.
    return {120, 120};
}

void SouthIndianChartWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintSouthIndianChart(painter, square(), chart_, themeOf(palette()));
}
