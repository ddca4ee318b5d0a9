/*
 * Draws six stacked strokes with optional labels, all measured from one decoded array. The
 * constructor turns the list into solid_, or leaves it empty, and bars, sizeHint and paintEvent
 * each test that before doing any work. rowHeight sets the spacing for both strokes and labels, so
 * the painted bars, the label boxes and the reported size agree.
 */
#include "ui/charts/tieban/hexagram_figure.h"

#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_text.h"
#include "ui/charts/common/chart_value.h"
#include "ui/charts/tieban/tieban_parts.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr qreal kStroke = 3;
constexpr qreal kStrokeGap = 3;
constexpr qreal kBrokenGap = 6;
constexpr qreal kLabelGap = 5;
constexpr qreal kLabelSize = 9;
constexpr int kLines = 6;

std::optional<std::array<bool, 6>> solidLines(const ChartValue &lines)
{
    if (!lines.isList() || lines.size() != kLines)
        return std::nullopt;
    std::array<bool, 6> solid{};
    for (int i = 0; i < kLines; ++i) {
        const ChartValue value = lines[i];
        // json() is tested for null before it is dereferenced. A number has to equal 1, so 1.0
        // passes this second test and 2 does not.
        solid[std::size_t(i)] = value.flag() || (value.json() && value.json()->is_number() && value.number() == 1.0);
    }
    return solid;
}

ChartFont labelFont(const QWidget *widget)
{
    return chartFont(themeOf(widget->palette()), kLabelSize * tieban::textScale(), QFont::Normal);
}

}  // namespace

HexagramFigure::HexagramFigure(const ChartValue &lines, qreal strokeWidth, QStringList lineLabels, QWidget *parent)
    : QWidget(parent), solid_(solidLines(lines)), strokeWidth_(strokeWidth), labels_(std::move(lineLabels))
{
    setObjectName(QStringLiteral("HexagramFigure"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (!solid_)
        hide();
}

qreal HexagramFigure::rowHeight() const
{
    // The labels share one font, so the first non-empty one gives the height for all rows; with
    // none the row is the bare 3 of the stroke.
    for (const QString &label : labels_) {
        if (!label.isEmpty())
            return std::max(kStroke, lineSize(label, labelFont(this)).height());
    }
    return kStroke;
}

qreal HexagramFigure::labelWidth() const
{
    qreal widest = 0;
    for (const QString &label : labels_)
        widest = std::max(widest, lineSize(label, labelFont(this)).width());
    return widest > 0 ? kLabelGap + widest : 0;
}

QList<QList<QRectF>> HexagramFigure::bars() const
{
    QList<QList<QRectF>> rows;
    if (!solid_)
        return rows;
    const qreal pitch = rowHeight() + kStrokeGap;
    for (int row = 0; row < kLines; ++row) {
        // Centres the stroke in its row: at a row height of 13 the pitch is 16, and the stroke of
        // row 1 starts at 16 + 5 = 21.
        const qreal y = row * pitch + (rowHeight() - kStroke) / 2;
        // Rows run downwards and solid_ upwards, so row 0 reads index 5 and row 5 reads index 0.
        if ((*solid_)[std::size_t(kLines - 1 - row)]) {
            rows.append({QRectF(0, y, strokeWidth_, kStroke)});
        } else {
            // At a width of 20 each half is 7: bars from 0 to 7 and from 13 to 20.
            const qreal half = (strokeWidth_ - kBrokenGap) / 2;
            rows.append({QRectF(0, y, half, kStroke), QRectF(half + kBrokenGap, y, half, kStroke)});
        }
    }
    return rows;
}

QSize HexagramFigure::sizeHint() const
{
    if (!solid_)
        return {0, 0};
    // Six rows have five gaps: without labels 6 × 3 + 5 × 3 = 33.
    const qreal height = kLines * rowHeight() + (kLines - 1) * kStrokeGap;
    return {int(std::ceil(strokeWidth_ + labelWidth())), int(std::ceil(height))};
}

QSize HexagramFigure::minimumSizeHint() const
{
    return sizeHint();
}

void HexagramFigure::paintEvent(QPaintEvent *)
{
    if (!solid_)
        return;
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    QColor stroke = tieban::body(theme);
    stroke.setAlphaF(stroke.alphaF() * 0.7f);
    const QList<QList<QRectF>> rows = bars();
    for (const QList<QRectF> &row : rows) {
        for (const QRectF &bar : row)
            painter.fillRect(bar, stroke);
    }
    const ChartFont font = labelFont(this);
    const qreal pitch = rowHeight() + kStrokeGap;
    for (int row = 0; row < kLines; ++row) {
        // value() gives an empty string past the end, so a short or empty label list leaves those
        // rows bare.
        const QString label = labels_.value(kLines - 1 - row);
        if (label.isEmpty())
            continue;
        const QRectF box(strokeWidth_ + kLabelGap, row * pitch, width() - strokeWidth_ - kLabelGap, rowHeight());
        drawFittedText(painter, box, label, font, tieban::secondary(theme), Qt::AlignLeft | Qt::AlignVCenter);
    }
}
