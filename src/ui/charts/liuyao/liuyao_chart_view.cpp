/*
 * Reads the chart and takes one of three ways: no size at all for a chart without lines, a notice
 * card for one that cannot be read, or a card with the header texts above the table in its
 * sideways scroll.
 */
#include "ui/charts/liuyao/liuyao_chart_view.h"

#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_card.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/common/chart_sideways_scroll.h"
#include "ui/charts/liuyao/liuyao_chart.h"
#include "ui/charts/liuyao/liuyao_table.h"
#include "ui/widgets/flow_layout.h"

#include <QVBoxLayout>

LiuyaoChartView::LiuyaoChartView(const Json &data, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LiuyaoChartView"));
    const std::optional<LiuyaoChart> chart = readLiuyaoChart(data);
    // Handled before the layout exists, so its margins of 6 above and below add no empty strip to
    // the conversation.
    if (chart && chart->rows.isEmpty()) {
        setFixedSize(0, 0);
        return;
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 6);
    if (!chart) {
        layout->addWidget(chartNoticeCard(QStringLiteral("六爻"), this));
        return;
    }
    const auto [card, column] = chartViewCard(this);
    // Without header texts the spacing of 6 is left out too, and the table starts the card.
    if (!chart->headerTexts.isEmpty()) {
        auto *header = new QWidget(card);
        header->setObjectName(QStringLiteral("LiuyaoHeader"));
        auto *flow = new FlowLayout(header, 12, 2);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const QString &text : chart->headerTexts)
            flow->addWidget(
                new ChartLabel(text, {11, QFont::Normal, [](const AppTheme &t) { return t.mutedText(); }}, header));
        column->addWidget(header);
        column->addSpacing(6);
    }
    column->addWidget(new ChartSidewaysScroll(new LiuyaoTable(*chart), card));
    layout->addWidget(card);
}
