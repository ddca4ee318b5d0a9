/*
 * Lays out the chart tab: the wheel on top, the summary cards below and a zoom hint at the end.
 * The card builders return null when their data is missing, and qiZhengChartSummary collects the
 * remaining cards in display order. The constructor takes what it needs from the detail record
 * while it builds; afterwards fitBody can be called again to match the wheel to the space at hand.
 */
#include "ui/charts/qizheng/qizheng_chart_tab.h"

#include "app/texts/localization_scope.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/common/chart_section_card.h"
#include "ui/charts/qizheng/qizheng_detail_blocks.h"
#include "ui/charts/qizheng/qizheng_houses_tab.h"
#include "ui/charts/qizheng/qizheng_patterns_tab.h"
#include "ui/charts/qizheng/qizheng_wheel_view.h"
#include "ui/widgets/material_icons.h"

#include <QBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace qizheng;

namespace {

const QString kDash = QStringLiteral("—");

QString orDash(const QString &text)
{
    return text.isEmpty() ? kDash : text;
}

QWidget *pillarsCard(const QiZhengBasic &basic, QWidget *parent)
{
    const QiZhengPillarTexts &p = basic.fourPillars;
    // Without pillar text there is no card at all, even when a true solar time is known, as that
    // is just the subtitle.
    if (p.joinedText().isEmpty())
        return nullptr;
    QWidget *chips = labelValueWrap({{QStringLiteral("年"), p.year},
                                     {QStringLiteral("月"), p.month},
                                     {QStringLiteral("日"), p.day},
                                     {QStringLiteral("时"), p.hour},
                                     {QStringLiteral("生肖"), p.animal}},
                                    parent);
    const QString subtitle =
        basic.trueSolarTime.isEmpty() ? QString() : QStringLiteral("真太阳时 ") + basic.trueSolarTime;
    return new ChartSectionCard(QStringLiteral("四柱"), subtitle, chips, parent);
}

QWidget *lifeBodyCard(const QiZhengLifeBody &b, QWidget *parent)
{
    // Either sign is enough for the card. A body mansion alone is not, although further down it is
    // enough for the body block of a card already justified by the life sign.
    if (b.lifeSign.isEmpty() && b.bodySign.isEmpty())
        return nullptr;
    QWidget *life = labelValueWrap({{QStringLiteral("命度"), formatDegrees(b.lifeLongitude)},
                                    {QStringLiteral("命宫"), b.lifeBranch},
                                    {QStringLiteral("星座"), b.lifeSign},
                                    {QStringLiteral("星座度"), formatSignDegree(b.lifeLongitude)},
                                    {QStringLiteral("所躔"), b.lifeMansion},
                                    {QStringLiteral("宫主"), b.lifeHouseRuler},
                                    {QStringLiteral("度主"), b.lifeDegreeRuler}},
                                   parent);
    QWidget *body = nullptr;
    if (!b.bodySign.isEmpty() || !b.bodyMansion.isEmpty())
        body = labelValueWrap({{QStringLiteral("身度"), formatDegrees(b.bodyLongitude)},
                               {QStringLiteral("星座"), b.bodySign},
                               {QStringLiteral("星座度"), formatSignDegree(b.bodyLongitude)},
                               {QStringLiteral("所躔"), b.bodyMansion},
                               {QStringLiteral("宫主"), b.bodyHouseRuler},
                               {QStringLiteral("度主"), b.bodyDegreeRuler}},
                              parent);
    auto *column = new QWidget(parent);
    QVBoxLayout *layout = bareColumn(column);
    // Both blocks are tested for null, and the gap of 6 is placed between two blocks, not above a
    // lone one.
    if (life)
        layout->addWidget(life);
    if (body) {
        if (life)
            layout->addSpacing(6);
        layout->addWidget(body);
    }
    return new ChartSectionCard(QStringLiteral("命宫 · 身主"), {}, column, parent);
}

QString mansionCell(const QiZhengStar &star)
{
    if (star.mansion.isEmpty())
        return kDash;
    // Tested before the "°" is appended, so a mansion without a degree shows its bare name and not
    // a lone sign.
    if (!star.mansionDegree)
        return star.mansion;
    return star.mansion + QLatin1Char(' ') + formatFixed(star.mansionDegree, 2) + QStringLiteral("°");
}

QWidget *starSummaryCard(const QiZhengDetail &detail, QWidget *parent)
{
    if (detail.planets.empty())
        return nullptr;
    auto *column = new QWidget(parent);
    QVBoxLayout *layout = bareColumn(column);
    // Shared by the header and the star rows so that the columns line up. The fifth column has
    // width 0 and stretch 1 in both and takes what the other four leave.
    const int widths[] = {38, 66, 30, 46, 0};
    const QString header[] = {QStringLiteral("星曜"), QStringLiteral("宫位"), QStringLiteral("星座"),
                              QStringLiteral("星座度"), QStringLiteral("所躔星宿")};
    QBoxLayout *head = tableRow(0, 4);
    for (int i = 0; i < 5; ++i)
        head->addWidget(tableCell(header[i], widths[i], {10.5, QFont::Normal, mutedColour}, column), i == 4 ? 1 : 0);
    layout->addLayout(head);
    for (const QiZhengStar &star : detail.planets) {
        QBoxLayout *row = tableRow(2, 2);
        const TextStyle cell{11.5, QFont::Normal, bodyColour};
        row->addWidget(tableCell(star.name, widths[0], {11.5, QFont::Medium, bodyColour}, column), 0, Qt::AlignVCenter);
        row->addWidget(tableCell(houseLabelFor(star, detail.houses), widths[1], cell, column, 2), 0, Qt::AlignVCenter);
        row->addWidget(tableCell(orDash(star.sign), widths[2], cell, column), 0, Qt::AlignVCenter);
        row->addWidget(tableCell(orDash(formatFixed(star.signDegree, 2)), widths[3], cell, column), 0,
                       Qt::AlignVCenter);
        ChartLabel *mansion = tableCell(mansionCell(star), 0, cell, column, 2);
        mansion->setObjectName(QStringLiteral("MansionCell"));
        row->addWidget(mansion, 1, Qt::AlignVCenter);
        layout->addLayout(row);
    }
    // The note is added once below the table, however many stars lack a house; it tells the reader
    // that the house column was derived from the sign.
    if (hasMissingHouse(detail.planets)) {
        layout->addSpacing(5);
        layout->addWidget(missingHouseNote(
            QStringLiteral("※ 本次结果未含后端「宫位」字段（后端版本较旧），上表宫位按整宫制「宫＝地支整支」由星座反推；"
                           "更新后端后即显示后端原值。"),
            column));
    }
    return new ChartSectionCard(QStringLiteral("星曜摘要"), QString::number(detail.planets.size()) + QStringLiteral(" 星"),
                                column, parent);
}

QWidget *currentPeriodCard(const QiZhengLimits &limits, QWidget *parent)
{
    // Either value is enough, so a known age without a house still gets a card.
    if (limits.currentHouse.isEmpty() && !limits.currentAge)
        return nullptr;
    return new ChartSectionCard(QStringLiteral("当前大限"), {}, labelValueWrap(currentPeriodPairs(limits), parent),
                                parent);
}

QStringList names(const std::vector<QiZhengPattern> &patterns)
{
    QStringList out;
    for (const QiZhengPattern &pattern : patterns)
        out << pattern.name;
    return out;
}

QWidget *patternSummaryCard(const QiZhengPatterns &patterns, QWidget *parent)
{
    if (!patterns.hasPatterns())
        return nullptr;
    auto *column = new QWidget(parent);
    QVBoxLayout *layout = bareColumn(column);
    QWidget *good = labelValueWrap({{QStringLiteral("喜格"), names(patterns.good).join(QStringLiteral("、"))}}, column);
    QWidget *bad = labelValueWrap({{QStringLiteral("忌格"), names(patterns.bad).join(QStringLiteral("、"))}}, column);
    if (good)
        layout->addWidget(good);
    if (good && bad)
        layout->addSpacing(6);
    if (bad)
        layout->addWidget(bad);
    return new ChartSectionCard(QStringLiteral("政余格局"), qiZhengPatternCount(patterns), column, parent);
}

}  // namespace

// Takes the smaller of the width less 20 and 62% of the height, then holds it between 180 and 720.
// A body of 400 × 900 gives min(380, 558) = 380; 1600 × 1400 gives 868, cut to 720; 150 × 900
// gives 130, raised to 180, which is wider than the body itself.
int qiZhengWheelSide(int width, int height)
{
    const double side = std::min(width - 20.0, height * 0.62);
    return int(std::clamp(side, 180.0, 720.0));
}

// Returns the cards from top to bottom, or an empty list for a null or contentless detail. The
// widgets already belong to parent, so the caller just places them. Content that yields no card
// still gives one notice card, so that the space is not left blank without a word.
std::vector<QWidget *> qiZhengChartSummary(const QiZhengDetail *detail, QWidget *parent)
{
    std::vector<QWidget *> sections;
    if (!detail || !detail->hasContent())
        return sections;
    for (QWidget *section : {pillarsCard(detail->basic, parent), lifeBodyCard(detail->lifeBody, parent),
                             starSummaryCard(*detail, parent), currentPeriodCard(detail->limits, parent),
                             qiZhengHouseStateSection(detail->houseStatus, parent),
                             patternSummaryCard(detail->patterns, parent)})
        if (section)
            sections.push_back(section);
    if (sections.empty())
        sections.push_back(new ChartSectionCard(
            QStringLiteral("提示"), {},
            detailText(QStringLiteral("本次未返回可展示的详细信息。"), {11.5, QFont::Normal, mutedColour}, parent),
            parent));
    return sections;
}

// detail is used while the sections are built and not stored by the constructor, so a raw pointer
// that may be null is enough; the wheel record is shared and moved on to the view. The wheel gets
// an empty tap callback here, where the card's wheel opens the dialog.
QiZhengChartTab::QiZhengChartTab(std::shared_ptr<const QiZhengWheelData> wheel, const QiZhengDetail *detail,
                                 bool showShensha, bool showMansions, QWidget *parent)
    : QWidget(parent), wheel_(new QiZhengWheelView(std::move(wheel), kMaxZoom, {}, this))
{
    setObjectName(QStringLiteral("QiZhengChartTab"));
    wheel_->setLayers(showShensha, showMansions);
    wheel_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The plain wheel scrolls the tab past the wheel to its summary.
    wheel_->setWheelZoom(ZoomableChartCanvas::WheelZoom::ctrlWheel);
    QVBoxLayout *column = bareColumn(this);
    column->addWidget(wheel_, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    for (QWidget *section : qiZhengChartSummary(detail, this))
        column->addWidget(section);
    column->addSpacing(4);
    auto *hint = new QHBoxLayout;
    hint->setContentsMargins(0, 0, 0, 0);
    hint->setSpacing(4);
    hint->addWidget(new GlyphMark(material::touchHint, 13, mutedColour, this), 0, Qt::AlignVCenter);
    ChartLabel *text = detailText(textsOf(this).zoomHint(), {11, QFont::Normal, mutedColour}, this);
    text->setObjectName(QStringLiteral("ZoomHint"));
    hint->addWidget(text, 1, Qt::AlignVCenter);
    column->addLayout(hint);
    // A provisional size, 380 a side, until fitBody is called with the real body.
    fitBody(400, 900);
}

// Resizes the wheel alone; the cards follow the width through the layout. The side is fixed, so
// the wheel keeps it until the next call, whatever happens to the tab's own size.
void QiZhengChartTab::fitBody(int width, int height)
{
    const int side = qiZhengWheelSide(width, height);
    wheel_->setFixedSize(side, side);
}
