/*
 * Builds the roll pane and the relatives pane, with the explaining text for each. Both walk a
 * `guas` list and give each entry the same shape: figureRow puts the figure in the column and
 * returns an empty text layout, the caller fills that, and a ClauseList and a divider close the
 * entry. The text helpers return finished strings with the fallback words already in them. Widgets
 * are created under the pane's column, which is handed to scrollingPane at the end.
 */
#include "ui/charts/tieban/tieban_panes.h"

#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/common/chart_value.h"
#include "ui/charts/tieban/clause_list.h"
#include "ui/charts/tieban/hexagram_figure.h"
#include "ui/charts/tieban/tieban_parts.h"
#include "ui/charts/tieban/tieban_texts.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr qreal kEntryStroke = 20;
constexpr qreal kBaseStroke = 22;

QColor alternateHeading(const AppTheme &theme)
{
    return theme.alternateHeading;
}

QString joinedTexts(const ChartValue &list, const QString &separator)
{
    // A list with no elements gives an empty string, so callers that want a placeholder test for
    // it themselves.
    QStringList parts;
    for (const ChartValue &entry : list.elements())
        parts << entry.textForm();
    return parts.join(separator);
}

// `seqs` joined by " / ", or "—" when there are none.
QString sequencesOf(const ChartValue &entry)
{
    const ChartValue seqs = entry["seqs"];
    return seqs.isList() && seqs.size() > 0 ? joinedTexts(seqs, tiebanText::sequenceSeparator)
                                            : tiebanText::absentDash;
}

// A figure and, beside it, a column of texts; the figure takes no room
// when its lines draw none.
QVBoxLayout *figureRow(HexagramFigure *figure, int gap, QVBoxLayout *column)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(gap);
    row->addWidget(figure, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    row->addLayout(texts, 1);
    column->addLayout(row);
    return texts;
}

// A relative's hexagram: the mark and role, the hexagram, its trigrams and
// sequences, the remark, then its clauses.
void addRelativeEntry(const ChartValue &entry, const QString &mark, QVBoxLayout *column, QWidget *parent)
{
    auto *figure = new HexagramFigure(entry["lines"], kEntryStroke, {}, parent);
    QVBoxLayout *texts = figureRow(figure, 8, column);
    auto *title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(tieban::label(mark + entry["role"].textForm(), 13, QFont::Bold, tieban::accent, parent));
    title->addWidget(tieban::label(entry["gua"].textForm(), 13, QFont::DemiBold, tieban::body, parent), 1);
    texts->addLayout(title);
    texts->addWidget(tieban::label(entry["upper"].textForm() + tiebanText::upperTrigram + entry["lower"].textForm() +
                                       tiebanText::relativeLowerSequences + sequencesOf(entry),
                                   10, QFont::Normal, tieban::secondary, parent));
    if (const QString note = entry["note"].textForm(); !note.isEmpty())
        texts->addWidget(tieban::label(tiebanText::noteBar + note, 10, QFont::Normal, tieban::secondary, parent));
    // A list without usable clauses hides itself, and the divider still closes the entry.
    column->addWidget(new ClauseList(entry["verses"], parent));
    column->addWidget(tieban::divider(parent));
}

QString distributionOf(const ChartValue &positions)
{
    QStringList parts;
    // Walks the fixed relations, not the map, so each relation has its place in the line and one
    // without a key gets the missing text. A key held with an empty list shows the name with
    // nothing after it.
    for (const QString &relation : tiebanText::relations) {
        const std::string key = relation.toStdString();
        const bool held = positions.isMap() && positions.json()->contains(key);
        parts << relation + QLatin1Char(' ') +
                     (held ? joinedTexts(positions[key], tiebanText::positionSeparator) : tiebanText::relationMissing);
    }
    return parts.join(tiebanText::ideographicSpace);
}

// The base hexagram with its line labels, its relations and the remarks on
// how the relatives' hexagrams are derived.
void addBaseBlock(const ChartValue &relatives, QVBoxLayout *column, QWidget *parent)
{
    const QStringList najia = relatives.list("najia").texts();
    const QStringList names = relatives.list("liuqin").texts();
    // Makes six labels whatever the lengths of the two lists, index 0 for the bottom line as
    // HexagramFigure expects. With six `najia` and four names, labels 0 to 3 have both parts, and
    // 4 and 5 have the first alone; where both run out the label is empty and is not drawn.
    QStringList labels;
    for (qsizetype i = 0; i < 6; ++i)
        labels << (i < names.size() ? najia.value(i) + QLatin1Char(' ') + names[i] : najia.value(i));
    auto *figure = new HexagramFigure(relatives["lines"], kBaseStroke, labels, parent);
    QVBoxLayout *texts = figureRow(figure, 10, column);
    texts->addWidget(tieban::label(tiebanText::baseHexagram + relatives["gua"].textForm(), 13, QFont::Bold,
                                   tieban::body, parent));
    texts->addWidget(tieban::label(tiebanText::distributionHeading, 10, QFont::Normal, tieban::secondary, parent));
    auto *distribution = tieban::label(distributionOf(relatives["liuqin_pos"]), 11, QFont::Normal, tieban::body, parent);
    distribution->setObjectName(QStringLiteral("TiebanDistribution"));
    texts->addWidget(distribution);
    texts->addWidget(tieban::label(tiebanText::derivation, 10, QFont::Normal, tieban::secondary, parent));
    texts->addWidget(tieban::label(tiebanText::relativesWarning, 10, QFont::Normal, tieban::warning, parent));
}

}  // namespace

// An empty result means there is nothing to warn about, and tiebanRelativesPane tests for that.
// Otherwise each relation becomes one part naming its positions, such as "2、5" for [2, 5], and the
// tail is added once after the last part.
QString tiebanAmbiguityNote(const ChartValue &ambiguous)
{
    if (!ambiguous.isMap() || ambiguous.size() == 0)
        return {};
    QStringList parts;
    for (const auto &[relation, positions] : ambiguous.members())
        parts << relation + tiebanText::ambiguousOn + joinedTexts(positions, tiebanText::listSeparator) +
                     tiebanText::ambiguousLines;
    return parts.join(tiebanText::ideographicSpace) + tiebanText::ambiguityTail;
}

QString tiebanRollArithmetic(const ChartValue &roll)
{
    // A non-empty `pos9_set` takes precedence: [2, 5] shows both positions. With an empty or
    // missing set the single `pos9` is shown, or the absent text if that is missing too.
    const ChartValue set = roll["pos9_set"];
    const QString changed = set.isList() && set.size() > 0 ? joinedTexts(set, tiebanText::listSeparator)
                                                           : roll["pos9"].textForm(tiebanText::absentValue);
    // `base` and `total` are printed without a fallback; `r9`, `r6` and `pos6` pass absentValue
    // for when they are missing.
    return tiebanText::rollBase + roll["base"].textForm() + tiebanText::rollTotal + roll["total"].textForm() +
           tiebanText::rollNine + roll["r9"].textForm(tiebanText::absentValue) + tiebanText::rollArrow + changed + tiebanText::rollSix +
           roll["r6"].textForm(tiebanText::absentValue) + tiebanText::rollArrow +
           roll["pos6"].textForm(tiebanText::absentValue) + tiebanText::rollSwap;
}

QWidget *tiebanTrigramRollPane(const ChartValue &chart, QWidget *parent)
{
    const ChartValue roll = chart.map("bagua_gun");
    const ChartValue guas = roll.list("guas");
    // Without entries the arithmetic line is left out as well, even if the chart holds its
    // numbers.
    if (guas.size() == 0)
        return tieban::paneMessage(tiebanText::rollEmpty, parent);
    auto [column, layout] = tieban::paneColumn();
    auto *arithmetic = tieban::label(tiebanRollArithmetic(roll), 10, QFont::Normal, tieban::secondary, column);
    arithmetic->setObjectName(QStringLiteral("TiebanRollArithmetic"));
    layout->addWidget(arithmetic);
    layout->addSpacing(6);
    for (const ChartValue &entry : guas.elements()) {
        auto *figure = new HexagramFigure(entry["lines"], kEntryStroke, {}, column);
        QVBoxLayout *texts = figureRow(figure, 8, layout);
        texts->addWidget(tieban::label(tiebanText::rollHexagram + entry["idx"].textForm() +
                                           tiebanText::ideographicSpace + entry["gua"].textForm(),
                                       13, QFont::Bold, tieban::accent, column));
        texts->addWidget(tieban::label(entry["upper"].textForm() + tiebanText::upperTrigram +
                                           entry["lower"].textForm() + tiebanText::rollLowerSequences +
                                           sequencesOf(entry),
                                       10, QFont::Normal, tieban::secondary, column));
        layout->addWidget(new ClauseList(entry["verses"], column));
        layout->addWidget(tieban::divider(column));
    }
    layout->addStretch(1);
    return tieban::scrollingPane(column, parent);
}

QWidget *tiebanRelativesPane(const ChartValue &chart, QWidget *parent)
{
    const ChartValue relatives = chart.map("liuqin");
    const ChartValue guas = relatives.list("guas");
    const ChartValue alternatives = relatives.list("alt_guas");
    auto [column, layout] = tieban::paneColumn();
    // The base block comes first and does not depend on `guas`, so the pane has content even when
    // there are no relatives; this is why no early message is returned as in the roll pane.
    addBaseBlock(relatives, layout, column);
    // `alt_guas` is used in the else branch alone, so alternatives without main entries are not
    // shown.
    if (guas.size() == 0) {
        layout->addWidget(tieban::label(tiebanText::relativesMissing, 12, QFont::Normal, tieban::secondary, column));
    } else {
        if (const QString note = tiebanAmbiguityNote(relatives["ambiguous"]); !note.isEmpty()) {
            auto *warning = tieban::label(tiebanText::warningPrefix + note, 10, QFont::Normal, tieban::warning, column);
            warning->setObjectName(QStringLiteral("TiebanAmbiguity"));
            layout->addWidget(warning);
        }
        layout->addWidget(tieban::divider(column));
        for (const ChartValue &entry : guas.elements())
            addRelativeEntry(entry, tiebanText::mainMark, layout, column);
        if (alternatives.size() > 0) {
            // The last main entry has closed with a divider of its own, so the two groups are
            // parted by two.
            layout->addWidget(tieban::divider(column));
            layout->addWidget(tieban::label(tiebanText::altHeading, 12, QFont::Bold, alternateHeading, column));
            layout->addWidget(tieban::label(tiebanText::altExplanation, 10, QFont::Normal, tieban::secondary, column));
            for (const ChartValue &entry : alternatives.elements())
                addRelativeEntry(entry, tiebanText::altMark, layout, column);
        }
    }
    // Absorbs spare height, so that the rows stay together at the top.
    layout->addStretch(1);
    return tieban::scrollingPane(column, parent);
}
