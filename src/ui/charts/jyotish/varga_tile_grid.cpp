/*
 * Paints a chart's vargas as a grid of small charts inside one widget, without child widgets. The
 * constructor prepares each tile's header text and chart data once. The geometry is worked out
 * afresh from the width by place(), which serves both heightForWidth and paintEvent, so the height
 * asked of the layout and the painted tiles agree.
 */
#include "ui/charts/jyotish/varga_tile_grid.h"

#include "app/theme/app_theme.h"
#include "platform/text_scale.h"
#include "ui/charts/common/chart_text.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kSpacing = 14;
constexpr qreal kHeaderSize = 11;
constexpr qreal kHeaderGap = 4;

const QStringList kDefaultKeys{"D1",  "D2",  "D3",  "D4",  "D6",  "D7",  "D8",  "D9",  "D10", "D11",
                               "D12", "D16", "D20", "D24", "D27", "D30", "D40", "D45", "D60"};

ChartFont headerFont(const AppTheme &theme)
{
    return chartFont(theme, kHeaderSize * TextScale::factorUpTo(1.3), QFont::Medium);
}

// Used for measuring in place() and for painting, so that both see the same line breaks.
WrappedText headerLines(const QString &text, const AppTheme &theme, qreal width)
{
    return wrapText(text, headerFont(theme), width, kHeaderSize * TextScale::factorUpTo(1.3) * 1.2, 2);
}

}  // namespace

int vargaGridColumns(qreal width)
{
    if (width < 480)
        return 1;
    if (width < 760)
        return 2;
    if (width < 1100)
        return 3;
    if (width < 1500)
        return 4;
    return 5;
}

qreal vargaTileWidth(qreal width, int columns)
{
    // At 760 with 3 columns the two gaps take 28, which leaves (760 - 28) / 3 = 244 per tile. The
    // lower bound keeps the size from turning negative when the gaps alone exceed the width.
    return std::max<qreal>((width - (columns - 1) * kSpacing) / columns, 0);
}

// A tile of 244 has cells of 61 and so gets 9 for signs and 10 for planets.
TileFonts vargaTileFonts(qreal cellWidth)
{
    if (cellWidth < 46)
        return {8, 9};
    if (cellWidth < 64)
        return {9, 10};
    if (cellWidth < 86)
        return {10, 11};
    return {11, 12};
}

QStringList allVargaKeys(const JyotishChart &chart)
{
    // Only a missing list is replaced; one that is present but empty gives a grid without tiles.
    return chart.dict.vargaKeys.value_or(kDefaultKeys);
}

VargaTileGrid::VargaTileGrid(const JyotishChart &chart, bool chinese, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VargaTileGrid"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    const QStringList signs = (chinese ? chart.dict.signs.zh : chart.dict.signs.en).value_or(QStringList());
    const QHash<QString, QString> &names = chinese ? chart.dict.vargas.zh : chart.dict.vargas.en;
    for (const QString &key : allVargaKeys(chart)) {
        SouthIndianChart tile = pageSouthIndianChart(chart, key, chinese);
        const QString header = key + QLatin1Char(' ') + names.value(key) + QStringLiteral(" · ") +
                               jyotishSignName(signs, tile.asc);
        // The chart is moved only now, after the header has read its ascendant.
        tiles_.append({header, std::move(tile)});
    }
}

// Returns the rectangles in the order of tiles_, one per tile, so the same index serves both
// lists.
QList<VargaTileGrid::Placed> VargaTileGrid::place(qreal width) const
{
    const AppTheme theme = themeOf(palette());
    const int columns = vargaGridColumns(width);
    const qreal tile = vargaTileWidth(width, columns);
    QList<Placed> out;
    qreal top = 0;
    for (qsizetype start = 0; start < tiles_.size(); start += columns) {
        const qsizetype end = std::min<qsizetype>(start + columns, tiles_.size());
        // The tallest header of a row sets the height for all of its headers, which keeps the
        // row's squares on one line.
        qreal headerHeight = 0;
        for (qsizetype i = start; i < end; ++i)
            headerHeight = std::max(headerHeight, headerLines(tiles_.at(i).header, theme, tile).height());
        for (qsizetype i = start; i < end; ++i) {
            // At a width of 760 the three tiles start at 0, 258 and 516.
            const qreal left = (i - start) * (tile + kSpacing);
            out.append({QRectF(left, top, tile, headerHeight), QRectF(left, top + headerHeight + kHeaderGap, tile, tile)});
        }
        top += headerHeight + kHeaderGap + tile + kSpacing;
    }
    return out;
}

bool VargaTileGrid::hasHeightForWidth() const
{
    return true;
}

int VargaTileGrid::heightForWidth(int width) const
{
    const QList<Placed> placed = place(width);
    // The squares of a row share their bottom edge, so the last one marks the lowest point, and
    // the spacing added after the final row is not counted. Rounding up keeps a fraction of a
    // pixel from being cut off.
    return placed.isEmpty() ? 0 : int(std::ceil(placed.last().square.bottom()));
}

QSize VargaTileGrid::sizeHint() const
{
    return {760, heightForWidth(760)};
}

QSize VargaTileGrid::minimumSizeHint() const
{
    return {160, 0};
}

void VargaTileGrid::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QList<Placed> placed = place(width());
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const Placed &at = placed.at(i);
        drawWrappedText(painter, at.header, headerLines(tiles_.at(i).header, theme, at.header.width()),
                        headerFont(theme), theme.onSurface);
        // Works on a copy, since the font sizes depend on the current width and the stored tile
        // should stay independent of it.
        SouthIndianChart chart = tiles_.at(i).chart;
        const TileFonts fonts = vargaTileFonts(at.square.width() / 4);
        chart.signSize = fonts.sign;
        chart.planetSize = fonts.planet;
        paintSouthIndianChart(painter, at.square, chart, theme);
    }
}
