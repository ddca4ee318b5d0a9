/*
 * Builds two of the tab panes from the chart's clauses. The natal pane creates its widgets at once
 * in a scrolling column, one block per topic that the chart holds. The yearly pane hands a
 * LazyColumn a list of rows and a function, and yearRow makes a row's widgets when that function
 * is called. Each pane returns a plain message when it has nothing to list.
 */
#include "ui/charts/tieban/tieban_panes.h"

#include "ui/chat/lazy_column.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/common/chart_selectable_text.h"
#include "ui/charts/common/chart_value.h"
#include "ui/charts/tieban/tieban_parts.h"
#include "ui/charts/tieban/tieban_texts.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int kAgeColumn = 72;
constexpr int kYearEstimate = 40;

void addClauseBlock(const ChartValue &value, QVBoxLayout *column, QWidget *parent)
{
    // An empty list is treated like a value that is no list: the block shows the cross remark, so
    // the topic's heading does not stand alone.
    if (!value.isList() || value.size() == 0) {
        column->addWidget(tieban::label(tiebanText::natalCross, 12, QFont::Normal, tieban::faint, parent));
        return;
    }
    for (const ChartValue &entry : value.elements()) {
        // Entries come in two forms, a map with a `text` or the bare value itself.
        const QString text = entry.isMap() ? entry["text"].textForm() : entry.textForm();
        column->addWidget(tieban::clause(text, 13, QFont::Normal, tieban::body, parent));
    }
}

// One year of `liunian`: one faint line when the classic printed no clause,
// else the age and year in a 72-wide column beside the clause, and the
// corrected reading under the clause when there is one.
QWidget *yearRow(const ChartValue &year, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("TiebanYear"));
    const QString age = year["age"].textForm();
    const QString ganzhi = year["ganzhi"].textForm();
    // The absence of `num` marks a year without a clause, whatever `text` holds.
    if (!year["num"].present()) {
        auto *layout = new QVBoxLayout(row);
        layout->setContentsMargins(0, 4, 0, 4);
        layout->addWidget(tieban::label(age + tiebanText::yearsOldSpaced + ganzhi + tiebanText::notPrinted, 12,
                                        QFont::Normal, tieban::faint, row));
        return row;
    }
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(0);
    auto *when = tieban::label(age + tiebanText::yearsOld + ganzhi, 12, QFont::DemiBold, tieban::secondary, row);
    // Enlarged text shrinks to the column rather than breaking the age apart.
    when->setFit(ChartLabel::Fit::shrink);
    when->setAlignment(Qt::AlignLeft);
    // A fixed width makes the clauses of different years start at the same x, whatever the length
    // of the age.
    when->setFixedWidth(kAgeColumn);
    layout->addWidget(when, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(tieban::clause(year["text"].textForm(), 13, QFont::Normal, tieban::body, row));
    // `corrected` decides whether the line shows; `corrected_text` supplies its words.
    if (year["corrected"].present())
        texts->addWidget(tieban::clause(tiebanText::corrected + year["corrected_text"].textForm(), 12,
                                        QFont::Normal, tieban::secondary, row));
    layout->addLayout(texts, 1);
    return row;
}

}  // namespace

QWidget *tiebanNatalPane(const ChartValue &chart, QWidget *parent)
{
    const ChartValue items = chart.map("benming").map("items");
    QStringList shown;
    // Goes through the fixed topic list and not the map, so the order is the table's and keys
    // outside it are not shown.
    for (const QString &topic : tiebanText::natalTopics) {
        // A topic held with null still shows, with the cross remark.
        if (items.isMap() && items.json()->contains(topic.toStdString()))
            shown << topic;
    }
    if (shown.isEmpty())
        return tieban::paneMessage(tiebanText::natalEmpty, parent);
    auto [column, layout] = tieban::paneColumn();
    for (const QString &topic : shown) {
        layout->addWidget(tieban::label(topic, 13, QFont::Bold, tieban::accent, column));
        addClauseBlock(items[topic.toStdString()], layout, column);
        layout->addWidget(tieban::divider(column));
    }
    // Takes up the height left over, so a few short blocks stay at the top.
    layout->addStretch(1);
    return tieban::scrollingPane(column, parent);
}

QWidget *tiebanYearlyPane(const ChartValue &chart, QWidget *parent)
{
    const ChartValue years = chart.list("liunian");
    if (years.size() == 0)
        return tieban::paneMessage(tiebanText::yearlyEmpty, parent);
    // The rows read the view's copy of the chart, which outlives the pane.
    auto *column = new LazyColumn([years](int index, QWidget *host) { return yearRow(years[index], host); }, parent);
    column->setObjectName(QStringLiteral("TiebanYears"));
    column->setInsets(QMargins(0, 4, 8, 4), 6);
    QList<LazyColumn::Row> rows;
    // One record per year, named by its index, with 40 as the estimated height; no row widget is
    // made here.
    for (qsizetype i = 0; i < years.size(); ++i)
        rows.append({QString::number(i), kYearEstimate});
    column->setRows(rows);
    return column;
}
