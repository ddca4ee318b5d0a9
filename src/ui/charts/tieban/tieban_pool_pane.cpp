/*
 * Builds the candidate pool pane from the chart's `direct_claims` map. In that map `_domains`
 * lists the section names in display order, each name is itself the key of that section's claims,
 * and `_multi` holds the texts of an optional notice. The pane function chooses between the empty
 * message and a scrolling column, addDomain() adds one section to the column, and claimRow()
 * builds one line of it. The mark and hint functions work on plain strings and need no widget.
 */
#include "ui/charts/tieban/tieban_panes.h"

#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_card.h"
#include "ui/charts/common/chart_icon.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/common/chart_selectable_text.h"
#include "ui/charts/common/chart_value.h"
#include "ui/charts/tieban/clause_list.h"
#include "ui/charts/tieban/tieban_parts.h"
#include "ui/charts/tieban/tieban_texts.h"
#include "ui/widgets/material_icons.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr qreal kNoticeRadius = 6;
constexpr qreal kNoticeIcon = 13;

QColor noticeFill(const AppTheme &theme)
{
    QColor fill = theme.warningContainer;
    // Sets the alpha on a copy, so what lies behind the notice shows through its fill.
    fill.setAlphaF(0.3f);
    return fill;
}

QColor noticeText(const AppTheme &theme)
{
    return theme.onWarningContainer;
}

QWidget *multiNotice(const ChartValue &multi, QWidget *parent)
{
    auto *box = new ChartCard(noticeFill, {}, kNoticeRadius, 0, parent);
    box->setObjectName(QStringLiteral("TiebanMultiNotice"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(6);
    row->addWidget(new ChartIcon(material::notice, kNoticeIcon * tieban::textScale(), tieban::warning, box), 0,
                   Qt::AlignTop);
    // Joins the entries and adds the tail without a separator: entries A and B read "A、B并列多条…".
    // The stretch of 1 gives the text the width the icon leaves.
    row->addWidget(tieban::label(multi.texts().join(tiebanText::listSeparator) + tiebanText::multiTail, 11,
                                 QFont::Normal, noticeText, box),
                   1);
    return box;
}

QWidget *claimRow(const ChartValue &claim, bool marriage, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("TiebanClaim"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(0);
    // The clause takes the width left over by the marks. Everything in the row is aligned to the
    // top, so the marks stay beside the first line when a long clause wraps.
    layout->addWidget(tieban::clause(claim["text"].textForm(), 13, QFont::DemiBold, tieban::body, row), 1,
                      Qt::AlignTop);
    // A side given in another domain is ignored. The spacing is added inside the branch, so a row
    // without the box has no gap in its place.
    if (const QString side = claim["side"].textForm(); marriage && !side.isEmpty()) {
        layout->addSpacing(4);
        auto *box = new tieban::MarkBox(side, tiebanClaimSideHint(side), row);
        box->setObjectName(QStringLiteral("TiebanSide"));
        layout->addWidget(box, 0, Qt::AlignTop);
    }
    if (const ChartValue quality = claim["quality"]; quality.isList() && quality.size() > 0) {
        layout->addSpacing(4);
        layout->addWidget(clauseRemarkIcon(quality.texts(), row), 0, Qt::AlignTop);
    }
    layout->addSpacing(6);
    auto *number = tieban::label(claim["num"].textForm(), 10, QFont::Normal, tieban::faint, row);
    number->setFit(ChartLabel::Fit::shrink);
    layout->addWidget(number, 0, Qt::AlignTop);
    layout->addSpacing(4);
    // The source box appears on each row, even without a source: an empty one shows "?" with the
    // hint 出处未详. Otherwise the hint carries the full source, for which the box has no room.
    const QString source = claim["source"].textForm();
    auto *box = new tieban::MarkBox(tiebanClaimSourceMark(source),
                                    source.isEmpty() ? tiebanText::sourceUnknown : source, row);
    box->setObjectName(QStringLiteral("TiebanSource"));
    layout->addWidget(box, 0, Qt::AlignTop);
    return row;
}

void addDomain(const ChartValue &claims, const ChartValue &name, QVBoxLayout *column, QWidget *parent)
{
    // One text serves as heading and as key: the name 婚姻 is shown and then reads the claims stored
    // under 婚姻.
    const QString domain = name.textForm();
    const bool marriage = domain == tiebanText::marriage;
    column->addWidget(tieban::label(domain, 13, QFont::Bold, tieban::accent, parent));
    if (marriage)
        column->addWidget(tieban::label(tiebanText::marriageSides, 10, QFont::Normal, tieban::faint, parent));
    // Claims keep the order of the chart's list; nothing is sorted or merged here.
    for (const ChartValue &claim : claims[domain.toStdString()].elements())
        column->addWidget(claimRow(claim, marriage, parent));
    column->addWidget(tieban::divider(parent));
}

}  // namespace

QString tiebanClaimSourceMark(const QString &source)
{
    // Compares the whole source: 本命 gives 命, while a longer text that merely starts with 本命
    // matches no chain and gives its first character, 本.
    for (const auto &[chain, mark] : tiebanText::claimSourceMarks) {
        if (source == chain)
            return mark;
    }
    // Has to come before the last line, since front() needs a text that is not empty.
    if (source.isEmpty())
        return tiebanText::unknownMark;
    // The first character, a surrogate pair kept whole.
    return source.left(source.front().isHighSurrogate() && source.size() > 1 && source[1].isLowSurrogate() ? 2 : 1);
}

QString tiebanClaimSideHint(const QString &side)
{
    // Only 妻 gives the male view; whatever else comes in gets the female one. claimRow() does not
    // ask for an empty side.
    return side == tiebanText::wifeSide ? tiebanText::maleView : tiebanText::femaleView;
}

QWidget *tiebanCandidatePoolPane(const ChartValue &chart, QWidget *parent)
{
    const ChartValue claims = chart.map("direct_claims");
    const ChartValue domains = claims.list("_domains");
    // `_domains` alone decides whether the pool is empty. Claims whose domain is not listed there
    // are not shown, and without domains the `_multi` notice is dropped too.
    if (domains.size() == 0)
        return tieban::paneMessage(tiebanText::poolEmpty, parent);
    // The column has no parent until scrollingPane() takes it at the end, so a return added in
    // between would leak it.
    auto [column, layout] = tieban::paneColumn();
    if (const ChartValue multi = claims.list("_multi"); multi.size() > 0)
        layout->addWidget(multiNotice(multi, column));
    layout->addWidget(tieban::label(tiebanText::poolLegend, 10, QFont::Normal, tieban::faint, column));
    layout->addWidget(tieban::label(tiebanText::poolNote, 10, QFont::Normal, tieban::secondary, column));
    layout->addWidget(tieban::divider(column));
    for (const ChartValue &name : domains.elements())
        addDomain(claims, name, layout, column);
    // Takes the spare height, so a short pool stays at the top instead of spreading over the pane.
    layout->addStretch(1);
    return tieban::scrollingPane(column, parent);
}
