/*
 * Draws a row of up to twelve house boxes, each shaded by where its points lie between the row's
 * own lowest and highest. The constructor trims the list, finds both extremes once and fixes the
 * height; painting then only reads them. Shading is therefore relative to the row: the same points
 * can look strong in one table and weak in another.
 */
#include "ui/charts/jyotish/sav_table.h"

#include "app/theme/app_theme.h"
#include "platform/text_scale.h"
#include "ui/charts/common/chart_text.h"
#include "ui/charts/jyotish/jyotish_texts.h"
#include "ui/widgets/text_labels.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr qsizetype kHouses = 12;
constexpr qreal kBoxHeight = 26;
constexpr qreal kLabelSize = 8.5;
constexpr qreal kColumnGap = 1;

qreal labelHeight()
{
    return kLabelSize * TextScale::factorUpTo(1.3);
}

}  // namespace

SavShade savShade(qint64 points, qint64 lowest, qint64 highest)
{
    // The lower bound of 1 avoids a division by zero when all points are equal; x is then 0 and
    // every box weak. With 20 as lowest and 30 as highest, 27 gives 0.7 (strong), 24 gives 0.4
    // (middle) and 23 gives 0.3 (weak).
    const qint64 spread = std::clamp<qint64>(highest - lowest, 1, 99);
    const double x = double(points - lowest) / double(spread);
    if (x >= 0.66)
        return SavShade::strong;
    if (x >= 0.33)
        return SavShade::middle;
    return SavShade::weak;
}

QList<std::optional<qint64>> savPoints(const QList<std::optional<qint64>> &sav)
{
    // A shorter list comes back whole, without padding.
    return sav.mid(0, kHouses);
}

QString savFooter(qint64 lowest, qint64 highest, bool chinese)
{
    const JyotishPageTexts texts = jyotishPageTexts(chinese);
    return texts.savLowest + QLatin1Char(' ') + QString::number(lowest) + QStringLiteral(" · ") + texts.savHighest +
           QLatin1Char(' ') + QString::number(highest);
}

SavTable::SavTable(QList<std::optional<qint64>> points, bool chinese, QWidget *parent)
    : QWidget(parent), points_(savPoints(points)), chinese_(chinese)
{
    setObjectName(QStringLiteral("SavTable"));
    for (const std::optional<qint64> &p : points_) {
        if (!p)
            continue;
        // The first number seeds both extremes. They stay empty when no entry is a number.
        lowest_ = lowest_ ? std::min(*lowest_, *p) : *p;
        highest_ = highest_ ? std::max(*highest_, *p) : *p;
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Rounded up so that the box's lower edge is not cut: at scale 1, 8.5 + 2 + 26 = 36.5 becomes
    // 37.
    setFixedHeight(int(std::ceil(labelHeight() + 2 + kBoxHeight)));
}

QSize SavTable::sizeHint() const
{
    // Twelve houses ask for 336 pixels and can shrink to 144.
    return {int(points_.size() * 28), height()};
}

QSize SavTable::minimumSizeHint() const
{
    return {int(points_.size() * 12), height()};
}

void SavTable::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal scale = TextScale::factorUpTo(1.3);
    const ChartFont labelFont = chartFont(theme, kLabelSize * scale, QFont::Normal);
    const ChartFont valueFont = chartFont(theme, 10 * scale, QFont::Medium);
    // An empty table would divide by zero here; the loop below then draws nothing.
    const qreal column = points_.isEmpty() ? 0 : qreal(width()) / points_.size();
    for (qsizetype i = 0; i < points_.size(); ++i) {
        const QRectF cell(i * column + kColumnGap, 0, column - 2 * kColumnGap, height());
        drawFittedText(painter, QRectF(cell.left(), 0, cell.width(), labelHeight()), savHouseLabel(i + 1, chinese_),
                       labelFont, theme.mutedText());
        const QRectF box(cell.left(), labelHeight() + 2, cell.width(), kBoxHeight);
        const std::optional<qint64> &p = points_.at(i);
        // An entry with a number means the constructor has set both extremes, so they may be
        // dereferenced only on this branch.
        const SavShade shade = p ? savShade(*p, *lowest_, *highest_) : SavShade::weak;
        const qreal opacity = shade == SavShade::strong ? 0.85 : shade == SavShade::middle ? 0.45 : 0.15;
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(theme.primary, opacity));
        painter.drawRoundedRect(box, 3, 3);
        // The strong box is nearly solid primary and needs the colour meant for text on it; the
        // paler shades let the surface show through.
        drawFittedText(painter, box.adjusted(1, 0, -1, 0), p ? QString::number(*p) : QStringLiteral("—"), valueFont,
                       shade == SavShade::strong ? theme.onPrimary : theme.onSurface);
    }
}
