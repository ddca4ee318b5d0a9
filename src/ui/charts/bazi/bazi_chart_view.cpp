/*
 * Builds the chart's child widgets once, in the constructor, and leaves later painting to them.
 * The parsed result picks one of three outcomes: a notice card when reading fails, a zero-size
 * widget when there are no pillars, or a card whose column stacks the header labels, the table and
 * the strip of extra pillars. The labels get a text scale read once here, while the table looks
 * the scale up itself whenever it measures or paints.
 */
#include "ui/charts/bazi/bazi_chart_view.h"

#include "app/theme/app_theme.h"
#include "platform/text_scale.h"
#include "ui/charts/bazi/bazi_chart.h"
#include "ui/charts/bazi/bazi_colours.h"
#include "ui/charts/bazi/bazi_table.h"
#include "ui/charts/common/chart_card.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/common/chart_lines.h"
#include "ui/widgets/flow_layout.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr qreal kStripRule = 1.4;

// The extra pillars below the table, spread evenly, under a 1.4 px rule.
class ExtraPillarStrip : public QWidget
{
public:
    ExtraPillarStrip(const QStringList &lines, qreal textScale, QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("BaziExtraPillars"));
        auto *flow = new FlowLayout(this, 12, 4);
        // The 8 px on top keep the labels clear of the rule, which paintEvent draws in the same
        // widget.
        flow->setContentsMargins(0, 8, 0, 0);
        flow->setSpreadEvenly(true);
        for (const QString &line : lines) {
            auto *label = new ChartLabel(line, {12 * textScale, QFont::Normal, baziMuted}, this);
            label->setFit(ChartLabel::Fit::shrink);
            flow->addWidget(label);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // At half the stroke's width, y = 0.7, a centred 1.4 px stroke covers 0 to 1.4 and is not
        // cut off by the widget's top edge.
        drawRule(painter, QLineF(0, kStripRule / 2, width(), kStripRule / 2), baziLines(themeOf(palette())),
                 kStripRule);
    }
};

}  // namespace

BaziChartView::BaziChartView(const Json &data, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BaziChartView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::optional<BaziChart> chart = readBaziChart(data);
    // This test must come before any use of chart, which holds no value after a failed read.
    if (!chart) {
        layout->addWidget(chartNoticeCard(QStringLiteral("八字"), this));
        return;
    }
    if (chart->pillars.isEmpty()) {
        setFixedSize(0, 0);
        return;
    }
    const qreal scale = TextScale::factor();
    const auto [card, column] = chartViewCard(this);
    if (!chart->headerLines.isEmpty()) {
        auto *header = new QWidget(card);
        header->setObjectName(QStringLiteral("BaziHeader"));
        auto *flow = new FlowLayout(header, 12, 2);
        for (const QString &line : chart->headerLines)
            flow->addWidget(new ChartLabel(line, {12 * scale, QFont::Normal, baziHeaderLines}, header));
        column->addWidget(header);
    }
    column->addSpacing(8);
    column->addWidget(new BaziTable(*chart, card));
    if (!chart->extraLines.isEmpty())
        column->addWidget(new ExtraPillarStrip(chart->extraLines, scale, card));
    layout->addWidget(card);
}
