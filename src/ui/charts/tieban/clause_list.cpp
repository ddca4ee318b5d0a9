/*
 * Reads a chart's clause entries into plain Clause structs and then lays each one out as a row of
 * widgets. The constructor calls the static read once, stores the result in clauses_ and passes
 * each clause to clauseRow, so the rows work from the structs and not from the ChartValue.
 * Unusable entries are dropped while reading, which keeps clauses() and the rows in step.
 */
#include "ui/charts/tieban/clause_list.h"

#include "ui/charts/common/chart_icon.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/common/chart_selectable_text.h"
#include "ui/charts/common/chart_value.h"
#include "ui/charts/tieban/tieban_parts.h"
#include "ui/charts/tieban/tieban_texts.h"
#include "ui/widgets/material_icons.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr qreal kRemarkSize = 12;

// One matching tag is enough. With no elements in the list the loop does not run and the clause
// counts as not checkable.
bool checkable(const ChartValue &tags)
{
    for (const ChartValue &tag : tags.elements()) {
        if (tiebanText::checkableFactTags.contains(tag.textForm()))
            return true;
    }
    return false;
}

QWidget *clauseRow(const Clause &clause, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("ClauseRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1 hands the free width to the text, and top alignment keeps the number and icon
    // beside its first line when it wraps.
    layout->addWidget(tieban::clause(clause.text, 13, clause.checkable ? QFont::DemiBold : QFont::Normal,
                                     tieban::body, row),
                      1, Qt::AlignTop);
    layout->addSpacing(6);
    auto *number = tieban::label(clause.number, 10, QFont::Normal, tieban::faint, row);
    number->setFit(ChartLabel::Fit::shrink);
    layout->addWidget(number, 0, Qt::AlignTop);
    if (!clause.remarks.isEmpty()) {
        layout->addSpacing(4);
        layout->addWidget(clauseRemarkIcon(clause.remarks, row), 0, Qt::AlignTop);
    }
    return row;
}

}  // namespace

QWidget *clauseRemarkIcon(const QStringList &remarks, QWidget *parent)
{
    auto *icon = new ChartIcon(material::remark, kRemarkSize * tieban::textScale(), tieban::remark, parent);
    icon->setObjectName(QStringLiteral("ClauseRemark"));
    icon->setHoverHint(remarks.join(tiebanText::listSeparator));
    return icon;
}

QList<Clause> ClauseList::read(const ChartValue &verses)
{
    QList<Clause> out;
    for (const ChartValue &entry : verses.elements()) {
        if (!entry.isMap())
            continue;
        Clause clause;
        clause.text = entry["text"].textForm();
        // Trimming serves the test alone; a kept clause holds its text with the spaces it came
        // with.
        if (clause.text.trimmed().isEmpty())
            continue;
        clause.number = entry["num"].textForm();
        clause.checkable = checkable(entry["tags"]);
        for (const ChartValue &remark : entry["quality"].elements())
            clause.remarks << remark.textForm();
        out << clause;
    }
    return out;
}

ClauseList::ClauseList(const ChartValue &verses, QWidget *parent) : QWidget(parent), clauses_(read(verses))
{
    setObjectName(QStringLiteral("ClauseList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(4);
    for (const Clause &clause : clauses_)
        column->addWidget(clauseRow(clause, this));
    // A hide() before the first show still holds when the parent is shown later, and layouts skip
    // a hidden widget, top margin included.
    if (clauses_.isEmpty())
        hide();
}
