/*
 * Builds the cards of the houses tab from one detail record. The first card is either the life
 * periods or, without a timeline, the plain list of houses; the house states and the limit values
 * follow. A builder returns null when it has nothing to show, and the tab falls back to a notice
 * only when all three cards are null. The house state section is also callable on its own and
 * makes the same emptiness check before it creates a widget.
 */
#include "ui/charts/qizheng/qizheng_houses_tab.h"

#include "ui/charts/common/chart_label.h"
#include "ui/charts/common/chart_section_card.h"
#include "ui/charts/qizheng/qizheng_detail_blocks.h"

#include <QBoxLayout>
#include <QVBoxLayout>

#include <map>

using namespace qizheng;

namespace {

const QString kDash = QStringLiteral("—");

// One row per house in list order. The longitude cell has the row's only stretch, so it takes the
// spare width and keeps the rulers in line at the right edge.
QWidget *twelveHouses(const std::vector<QiZhengHouse> &houses, QWidget *parent)
{
    auto *column = new QWidget(parent);
    QVBoxLayout *rows = bareColumn(column);
    for (const QiZhengHouse &house : houses) {
        QBoxLayout *row = tableRow(3, 3);
        row->addWidget(tableCell(house.name, 78, {11.5, QFont::Normal, bodyColour}, column, 2), 0, Qt::AlignVCenter);
        row->addWidget(tableCell(house.sign, 26, {11, QFont::Normal, mutedColour}, column), 0, Qt::AlignVCenter);
        row->addWidget(tableCell(formatDegrees(house.longitude), 0, {11, QFont::Normal, mutedColour}, column), 1,
                       Qt::AlignVCenter);
        ChartLabel *ruler = tableCell(house.ruler, 44, {11, QFont::Normal, mutedColour}, column, 2);
        ruler->setAlignment(Qt::AlignRight);
        row->addWidget(ruler, 0, Qt::AlignVCenter);
        rows->addLayout(row);
    }
    return new ChartSectionCard(QStringLiteral("十二宫"), {}, column, parent);
}

// A period carries no ruler that is used here, so each row looks one up among the houses by name.
// A period and a house must therefore be named exactly alike for the ruler to appear.
QWidget *periods(const QiZhengDetail &detail, QWidget *parent)
{
    std::map<QString, QString> rulerOf;
    for (const QiZhengHouse &house : detail.houses)
        rulerOf[house.name] = house.ruler;  // a later entry of the same name wins
    auto *column = new QWidget(parent);
    QVBoxLayout *rows = bareColumn(column);
    for (const QiZhengLimitPeriod &period : detail.limits.timeline) {
        QBoxLayout *row = tableRow(3, 3);
        // A period without a name shows its branch in the name column as well as in the branch
        // column.
        const QString name = period.name.isEmpty() ? period.branch : period.name;
        row->addWidget(tableCell(name, 78, {11.5, QFont::Medium, bodyColour}, column, 2), 0, Qt::AlignVCenter);
        row->addWidget(tableCell(period.branch, 26, {11, QFont::Normal, mutedColour}, column), 0, Qt::AlignVCenter);
        row->addWidget(tableCell(ageSpan(period), 72, {11, QFont::Normal, bodyColour}, column), 0, Qt::AlignVCenter);
        row->addWidget(tableCell(yearSpan(period), 0, {11, QFont::Normal, mutedColour}, column), 1, Qt::AlignVCenter);
        // The lookup uses the period's own name, not the branch shown in its place. Without a
        // match the cell is still added with an empty text, so the row keeps its columns.
        const auto ruler = rulerOf.find(period.name);
        ChartLabel *rulerCell =
            tableCell(ruler == rulerOf.end() ? QString() : ruler->second, 44, {11, QFont::Normal, mutedColour}, column, 2);
        rulerCell->setAlignment(Qt::AlignRight);
        row->addWidget(rulerCell, 0, Qt::AlignVCenter);
        rows->addLayout(row);
    }
    const QString &current = detail.limits.currentHouse;
    // The subtitle names the current house only when there is one, so the prefix never stands
    // alone.
    return new ChartSectionCard(QStringLiteral("十二宫 · 大限"),
                                current.isEmpty() ? QString() : QStringLiteral("当前 ") + current, column, parent);
}

// Four pillar rows when both lists follow the pillars, otherwise two chips.
QWidget *houseStates(const QiZhengHouseStatus &status, QWidget *parent)
{
    // The longer list decides the form. With 4 weak and 2 solid houses n is 4, and the last two
    // rows show a dash for the solid side; with 3 and 1 the names are joined into two chips
    // instead.
    const qsizetype n = std::max(status.weakHouses.size(), status.solidHouses.size());
    if (n == 0)
        return nullptr;
    if (n != 4)
        return labelValueWrap({{QStringLiteral("虚弱宫"), status.weakHouses.join(QStringLiteral("、"))},
                               {QStringLiteral("坚实宫"), status.solidHouses.join(QStringLiteral("、"))}},
                              parent);
    auto *column = new QWidget(parent);
    QVBoxLayout *rows = bareColumn(column);
    column->setObjectName(QStringLiteral("HouseStatePillars"));
    const QString pillars[] = {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日"), QStringLiteral("时")};
    for (int i = 0; i < 4; ++i) {
        QBoxLayout *row = tableRow(2, 2);
        row->addWidget(tableCell(pillars[i], 22, {11, QFont::Normal, mutedColour}, column), 0, Qt::AlignVCenter);
        // value() returns the dash for an index past the end of the list, so the shorter list
        // needs no check of its own.
        row->addWidget(tableCell(QStringLiteral("虚弱 ") + status.weakHouses.value(i, kDash), 62,
                                 {11.5, QFont::Normal, bodyColour}, column),
                       0, Qt::AlignVCenter);
        row->addWidget(tableCell(QStringLiteral("坚实 ") + status.solidHouses.value(i, kDash), 62,
                                 {11.5, QFont::Normal, bodyColour}, column),
                       0, Qt::AlignVCenter);
        // The stretch takes the spare width, so the three cells stay together at the left.
        row->addStretch(1);
        rows->addLayout(row);
    }
    return column;
}

}  // namespace

QWidget *qiZhengHouseStateSection(const QiZhengHouseStatus &status, QWidget *parent)
{
    const bool anyTime = !status.sunrise.isEmpty() || !status.sunset.isEmpty() || !status.moonrise.isEmpty() ||
                         !status.moonset.isEmpty();
    // This test comes before the column is created, so a null result leaves no empty widget behind
    // in the parent.
    if (status.weakHouses.isEmpty() && status.solidHouses.isEmpty() && !anyTime)
        return nullptr;
    auto *column = new QWidget(parent);
    QVBoxLayout *layout = bareColumn(column);
    QWidget *states = houseStates(status, column);
    if (states)
        layout->addWidget(states);
    if (QWidget *times = labelValueWrap({{QStringLiteral("日出"), status.sunrise},
                                         {QStringLiteral("日落"), status.sunset},
                                         {QStringLiteral("月出"), status.moonrise},
                                         {QStringLiteral("月落"), status.moonset}},
                                        column)) {
        // The gap separates the times from the states, so it is left out when no states stand
        // above.
        if (states)
            layout->addSpacing(6);
        layout->addWidget(times);
    }
    return new ChartSectionCard(QStringLiteral("宫位状态"), {}, column, parent);
}

QWidget *buildQiZhengHousesTab(const QiZhengDetail &detail, QWidget *parent)
{
    const QiZhengLimits &limits = detail.limits;
    // The periods card replaces the houses card whenever the timeline has an entry; the two are
    // not shown together. The houses are still needed then, as the source of the rulers.
    QWidget *houses = !limits.timeline.empty() ? periods(detail, parent)
                      : !detail.houses.empty() ? twelveHouses(detail.houses, parent)
                                               : nullptr;
    QWidget *limitCard = nullptr;
    // An age, a current house or a childhood length opens this card. Longitudes or a mansion alone
    // do not, though limitPairs includes them once the card is built.
    if (limits.currentAge || !limits.currentHouse.isEmpty() || limits.childhoodYears)
        if (QWidget *chips = labelValueWrap(limitPairs(limits), parent))
            limitCard = new ChartSectionCard(QStringLiteral("限度"), {}, chips, parent);
    QWidget *states = qiZhengHouseStateSection(detail.houseStatus, parent);
    if (!houses && !states && !limitCard)
        return emptyNotice(QStringLiteral("无宫位数据"), parent);
    // The order in this list is the order on the tab, and up to two of the entries can be null
    // here.
    return stackedColumn({houses, states, limitCard}, parent);
}
