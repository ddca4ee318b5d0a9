/*
 * Builds the chart's widget tree once, in the constructor: the JSON is read into a QimenChart, and
 * either a notice card or a card with badge row, header lines and board goes into the layout. The
 * chart is a local that ends with the constructor, so the widgets are given what they show while
 * it runs. Text sizes are multiplied by one scale factor taken at that moment.
 */
#include "ui/charts/qimen/qimen_chart_view.h"

#include "app/theme/app_theme.h"
#include "platform/text_scale.h"
#include "ui/charts/common/chart_card.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/qimen/qimen_board.h"
#include "ui/charts/qimen/qimen_chart.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr qreal kBadgeRadius = 6;

// The school badge and, beside it, the anchor.
QWidget *badgeRow(const QimenChart &chart, qreal scale, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("QimenBadgeRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *badge = new ChartCard([](const AppTheme &t) { return t.badgeFill; }, {}, kBadgeRadius, 0, row);
    badge->setObjectName(QStringLiteral("QimenBadge"));
    auto *inside = new QHBoxLayout(badge);
    inside->setContentsMargins(8, 2, 8, 2);
    auto *school = new ChartLabel(chart.school, {12.5 * scale, QFont::DemiBold, [](const AppTheme &t) {
                                                     return t.onBadge;
                                                 }},
                                  badge);
    school->setFit(ChartLabel::Fit::shrink);
    inside->addWidget(school);
    layout->addWidget(badge, 0, Qt::AlignVCenter);
    // The anchor or, without one, an empty stretch takes the spare width, which keeps the badge at
    // the left at its own width.
    if (!chart.anchor.isEmpty())
        layout->addWidget(new ChartLabel(QStringLiteral("锚点：") + chart.anchor, chartLineStyle(scale), row), 1);
    else
        layout->addStretch(1);
    return row;
}

}  // namespace

QimenChartView::QimenChartView(const Json &data, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QimenChartView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 6);
    const std::optional<QimenChart> chart = readQimenChart(data);
    if (!chart) {
        layout->addWidget(chartNoticeCard(QStringLiteral("奇门遁甲"), this));
        return;
    }
    const qreal scale = TextScale::factor();
    const auto [card, column] = chartViewCard(this);
    // The gap of 6 belongs to the badge row, so without a school the header lines start at the top
    // of the card.
    if (!chart->school.isEmpty()) {
        column->addWidget(badgeRow(*chart, scale, card));
        column->addSpacing(6);
    }
    QWidget *header = chartHeaderColumn(chart->headerLines, scale, card);
    header->setObjectName(QStringLiteral("QimenHeader"));
    column->addWidget(header);
    // An empty list means the grid did not have nine entries; the header is then shown without a
    // board.
    if (!chart->palaces.isEmpty()) {
        column->addSpacing(10);
        column->addWidget(new QimenBoard(chart->palaces, card));
    }
    layout->addWidget(card);
}
