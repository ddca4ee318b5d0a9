/*
 * Builds two tabs from one detail record: the patterns tab with its pattern, relation and role
 * star cards, and the spirits tab with a card per branch. On the patterns tab a card builder
 * returns null for missing data, and the notice appears only when all three do. On the spirits tab
 * the notice depends on the group list alone, because every group gets a card even when it has no
 * items.
 */
#include "ui/charts/qizheng/qizheng_patterns_tab.h"

#include "ui/charts/common/chart_chips.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/common/chart_section_card.h"
#include "ui/charts/qizheng/qizheng_detail_blocks.h"
#include "ui/widgets/flow_layout.h"

#include <QBoxLayout>
#include <QVBoxLayout>

using namespace qizheng;

namespace {

// A titled group of patterns; null for an empty list.
QWidget *patternGroup(const QString &title, const std::vector<QiZhengPattern> &patterns, const ColourRole &colour,
                      QWidget *parent)
{
    // Checked before the group is created, so an empty list leaves no heading and no stray widget
    // in the parent.
    if (patterns.empty())
        return nullptr;
    auto *group = new QWidget(parent);
    group->setObjectName(QStringLiteral("PatternGroup"));
    QVBoxLayout *column = bareColumn(group);
    ChartLabel *heading = detailText(title, {11.5, QFont::DemiBold, colour}, group);
    heading->setObjectName(QStringLiteral("PatternGroupTitle"));
    column->addWidget(heading);
    column->addSpacing(4);
    for (const QiZhengPattern &pattern : patterns) {
        // Each pattern has 3 pixels above and 3 below, so two neighbours stand 6 apart.
        column->addSpacing(3);
        QBoxLayout *row = tableRow(0, 0);
        row->setSpacing(8);
        row->addWidget(detailText(pattern.name, {12, QFont::DemiBold, bodyColour}, group), 1, Qt::AlignVCenter);
        // Tests whether a level is present, not its value: a level of 0 still shows as "等级 0.00",
        // and only an absent one drops the label.
        if (pattern.level) {
            ChartLabel *level = detailText(QStringLiteral("等级 ") + formatFixed(pattern.level, 2),
                                           {10.5, QFont::Normal, mutedColour}, group, 1);
            level->setObjectName(QStringLiteral("PatternLevel"));
            // The fixed policy keeps the label at the width of its text, while the name beside it
            // has the stretch and takes the rest of the row.
            level->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
            row->addWidget(level, 0, Qt::AlignVCenter);
        }
        column->addLayout(row);
        // The description goes into the column under the row, so it can use the full width of the
        // group.
        if (!pattern.desc.isEmpty()) {
            column->addSpacing(2);
            column->addWidget(detailText(pattern.desc, {11, QFont::Normal, mutedColour}, group));
        }
        column->addSpacing(3);
    }
    return group;
}

QWidget *patternsCard(const QiZhengPatterns &patterns, QWidget *parent)
{
    if (!patterns.hasPatterns())
        return nullptr;
    auto *body = new QWidget(parent);
    QVBoxLayout *column = bareColumn(body);
    // patternGroup returns null for an empty list, so the favourable group is simply left out
    // then.
    if (QWidget *good = patternGroup(QStringLiteral("喜格"), patterns.good, accentColour, body))
        column->addWidget(good);
    // Tested here as well as in patternGroup, because the spacing is added first and would
    // otherwise remain without a group under it. Past this test the returned group is not null.
    if (!patterns.bad.empty()) {
        column->addSpacing(8);
        column->addWidget(patternGroup(QStringLiteral("忌格"), patterns.bad, errorColour, body));
    }
    return new ChartSectionCard(QStringLiteral("政余格局"), qiZhengPatternCount(patterns), body, parent);
}

// The entries are a list of pairs rather than a map, so the rows keep the order in which they
// arrived. The subtitle counts the entries, for example "3 项".
QWidget *enYongCard(const std::vector<std::pair<QString, QiZhengEnYong>> &enYong, QWidget *parent)
{
    if (enYong.empty())
        return nullptr;
    auto *body = new QWidget(parent);
    QVBoxLayout *column = bareColumn(body);
    for (const auto &[name, entry] : enYong) {
        QBoxLayout *row = tableRow(3, 3);
        row->addWidget(tableCell(name, 44, {11.5, QFont::Medium, bodyColour}, body), 0, Qt::AlignVCenter);
        row->addWidget(tableCell(entry.wuXing, 34, {11, QFont::Normal, mutedColour}, body), 0, Qt::AlignVCenter);
        // The relation has the row's stretch and takes the width that the name and element cells
        // leave.
        row->addWidget(tableCell(entry.relation, 0, {11.5, QFont::Normal, bodyColour}, body, 0), 1, Qt::AlignVCenter);
        column->addLayout(row);
    }
    return new ChartSectionCard(QStringLiteral("恩用仇难"), QString::number(enYong.size()) + QStringLiteral(" 项"), body,
                                parent);
}

QWidget *roleStarsCard(const QiZhengTianXing &tianXing, QWidget *parent)
{
    // The chips are the whole body of this card, so a null here means no card.
    QWidget *chips = labelValueWrap(roleStarPairs(tianXing), parent);
    return chips ? new ChartSectionCard(QStringLiteral("天星系统"), {}, chips, parent) : nullptr;
}

// Unlike the other card builders here, this one does not return null, so its caller can collect
// the cards without a check.
QWidget *shenshaCard(const QiZhengShenshaGroup &group, QWidget *parent)
{
    QStringList subtitle;
    // Only the parts with text are collected, so the separator appears between two parts and not
    // beside a missing one.
    for (const QString &part : {group.house, group.changSheng})
        if (!part.isEmpty())
            subtitle << part;
    QWidget *body = nullptr;
    if (group.items.empty()) {
        // A branch without items keeps its card with a short text in it, so it stays visible in
        // the sequence of branches.
        body = detailText(QStringLiteral("（无神煞）"), {11, QFont::Normal, mutedColour}, parent);
    } else {
        body = new QWidget(parent);
        auto *flow = new FlowLayout(body, 6, 5);
        for (const QiZhengShenshaItem &item : group.items)
            flow->addWidget(new NoteChip(item.name, item.meaning, body));
    }
    return new ChartSectionCard(group.branch.isEmpty() ? QStringLiteral("—") : group.branch,
                                subtitle.join(QStringLiteral(" · ")), body, parent);
}

}  // namespace

QString qiZhengPatternCount(const QiZhengPatterns &patterns)
{
    return QStringLiteral("喜 %1 · 忌 %2").arg(patterns.good.size()).arg(patterns.bad.size());
}

QWidget *buildQiZhengPatternsTab(const QiZhengDetail &detail, QWidget *parent)
{
    // All three cards are built before the test, since the notice replaces the tab only when each
    // of them came back null.
    QWidget *patterns = patternsCard(detail.patterns, parent);
    QWidget *enYong = enYongCard(detail.enYong, parent);
    QWidget *roles = roleStarsCard(detail.tianXing, parent);
    if (!patterns && !enYong && !roles)
        return emptyNotice(QStringLiteral("无格局数据"), parent);
    return stackedColumn({patterns, enYong, roles}, parent);
}

QWidget *buildQiZhengShenshaTab(const QiZhengDetail &detail, QWidget *parent)
{
    if (detail.shensha.empty())
        return emptyNotice(QStringLiteral("无神煞数据"), parent);
    std::vector<QWidget *> cards;
    // The cards follow the order of the groups in the record.
    for (const QiZhengShenshaGroup &group : detail.shensha)
        cards.push_back(shenshaCard(group, parent));
    return stackedColumn(cards, parent);
}
