/*
 * Assembles the whole chart card and switches its pane between five tabs. The constructor takes
 * over the data, restores the tab from state_, then stacks header, base numbers, chips, pane and
 * notes; of these, the pane content is the part that gets rebuilt later. A chip click goes to
 * selectTab, which writes the tab to state_ and calls buildPane, and that deletes the old content
 * and asks the matching pane function for a new one. Chip labels, chips_ and the TiebanTab values
 * share one index, so their order has to stay the same.
 */
#include "ui/charts/tieban/tieban_chart_view.h"

#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_card.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/common/chart_value.h"
#include "ui/charts/tieban/tieban_chip.h"
#include "ui/charts/tieban/tieban_panes.h"
#include "ui/charts/tieban/tieban_parts.h"
#include "ui/charts/tieban/tieban_texts.h"
#include "ui/widgets/flow_layout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr qreal kCardRadius = 10;
constexpr qreal kBoxRadius = 8;
constexpr int kPaneHeight = 340;
constexpr int kEntryGap = 14;
constexpr const char *kTabKey = "tab";

QColor cardFill(const AppTheme &theme)
{
    return theme.surfaceLevel(theme.cardSurface);
}

QColor boxFill(const AppTheme &theme)
{
    QColor fill = theme.surfaceLevel(theme.raisedSurface);
    fill.setAlphaF(fill.alphaF() * 0.5f);
    return fill;
}

// The prefix is looked for in the note's own text, before notesOf puts the bullet in front of it.
QColor noteColour(const QString &note, const AppTheme &theme)
{
    return note.startsWith(tiebanText::warningPrefix) ? tieban::warning(theme) : tieban::secondary(theme);
}

QWidget *headerOf(const ChartValue &header, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("TiebanHeader"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    auto *title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(tieban::label(tiebanText::title, 15, QFont::Bold, tieban::accent, box), 0, Qt::AlignBottom);
    if (const QString gender = header["gender"].text(); !gender.isEmpty())
        title->addWidget(tieban::label(gender, 12, QFont::Normal, tieban::secondary, box), 0, Qt::AlignBottom);
    title->addStretch(1);
    column->addLayout(title);

    column->addWidget(tieban::label(header["solar"].text(), 12, QFont::Normal, tieban::secondary, box));
    QString lunar = tiebanText::lunarPrefix + header["lunar"].text();
    if (header["is_leap"].flag())
        lunar += tiebanText::leapMonth;
    column->addWidget(tieban::label(lunar, 12, QFont::Normal, tieban::secondary, box));

    const ChartValue bazi = header.map("bazi");
    const QStringList pillars{bazi["year"].text(), bazi["month"].text(), bazi["day"].text(), bazi["time"].text()};
    column->addWidget(tieban::label(pillars.join(QLatin1Char(' ')), 14, QFont::DemiBold, tieban::body, box));

    // Without this text the whole line is dropped, time included; the source in brackets can be
    // missing on its own.
    if (const QString ask = header["ask_ganzhi"].text(); !ask.isEmpty()) {
        QString line = tiebanText::askPrefix + ask;
        if (const QString source = header["ask_ganzhi_source"].textForm(); !source.isEmpty())
            line += tiebanText::openBracket + source + tiebanText::closeBracket;
        line += tiebanText::askTime + header["ask_time"].text();
        column->addWidget(tieban::label(line, 11, QFont::Normal, tieban::secondary, box));
    }
    return box;
}

// One "label value" entry of the base-numbers box.
QWidget *baseEntry(const QString &label, const QString &value, QWidget *parent)
{
    auto *entry = new QWidget(parent);
    entry->setObjectName(QStringLiteral("TiebanBaseEntry"));
    auto *row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(std::lround(4 * tieban::textScale())));  // the one space after the label
    auto *name = tieban::label(label, 12, QFont::Normal, tieban::secondary, entry);
    auto *shown = tieban::label(value, 12, QFont::DemiBold, tieban::body, entry);
    for (ChartLabel *part : {name, shown}) {
        part->setFit(ChartLabel::Fit::shrink);
        row->addWidget(part);
    }
    return entry;
}

QWidget *baseNumbersOf(const ChartValue &chart, QWidget *parent)
{
    auto *box = new ChartCard(boxFill, {}, kBoxRadius, 0, parent);
    box->setObjectName(QStringLiteral("TiebanBaseNumbers"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(6);
    const ChartValue natal = chart.map("benming");
    const ChartValue base = chart.map("base");
    const auto valueOf = [](const ChartValue &value, const QString &absent) {
        return value.present() ? value.textForm() : absent;
    };

    auto *first = new QWidget(box);
    auto *firstFlow = new FlowLayout(first, kEntryGap, 4);
    for (const auto &[key, label] : tiebanText::baseFirstRow)
        firstFlow->addWidget(baseEntry(label, valueOf(natal[key], tiebanText::absentValue), first));
    column->addWidget(first);

    auto *second = new QWidget(box);
    auto *secondFlow = new FlowLayout(second, kEntryGap, 4);
    for (const auto &[key, label] : tiebanText::baseSecondRowNatal) {
        // Wrapped in QLatin1String the characters are compared; == on two C strings would compare
        // addresses. This one key falls back to a dash.
        const QString absent = QLatin1String(key) == QLatin1String("bi_gua") ? tiebanText::absentDash
                                                                               : tiebanText::absentValue;
        secondFlow->addWidget(baseEntry(label, valueOf(natal[key], absent), second));
    }
    for (const auto &[key, label] : tiebanText::baseSecondRowBase)
        secondFlow->addWidget(baseEntry(label, valueOf(base[key], tiebanText::absentValue), second));
    column->addWidget(second);
    return box;
}

QWidget *notesOf(const ChartValue &notes, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("TiebanNotes"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    for (const ChartValue &note : notes.elements()) {
        const QString text = note.textForm();
        // The colour function keeps its own copy of the text, because it can be called after this
        // loop's variable is gone.
        column->addWidget(tieban::label(tiebanText::noteBullet + text, 11, QFont::Normal,
                                        [text](const AppTheme &theme) { return noteColour(text, theme); }, box));
    }
    return box;
}

// Accepts a JSON integer from 0 to 4: 3 gives yearlyClauses, while 7, -1 or the string "3" give
// candidatePool. The range is checked in 64 bits, before the cast to the enum could cut a large
// value down to a valid one.
TiebanTab tabFrom(const Json &stored)
{
    if (stored.is_number_integer()) {
        const auto index = stored.get<qint64>();
        if (index >= 0 && index <= qint64(TiebanTab::natalClauses))
            return TiebanTab(index);
    }
    return TiebanTab::candidatePool;
}

}  // namespace

QStringList tiebanChipLabels(const ChartValue &chart)
{
    // A count below 1 leaves the label bare; the yearly chip skips this helper and prints its
    // count even at 0.
    const auto counted = [](const QString &label, qint64 count) {
        return count >= 1 ? label + QLatin1Char(' ') + QString::number(count) : label;
    };
    const std::optional<double> total = chart.map("direct_claims")["_total"].number();
    // A total of 12.9 shows as 12, and a missing one counts as 0. Each entry of the roll counts
    // six times, so 8 entries show 48.
    return {
        counted(tiebanText::chipPool, total ? qint64(std::trunc(*total)) : 0),
        counted(tiebanText::chipRelatives, chart.map("liuqin").list("guas").size()),
        counted(tiebanText::chipRoll, 6 * chart.map("bagua_gun").list("guas").size()),
        tiebanText::chipYearly + QString::number(chart.list("liunian").size()),
        tiebanText::chipNatal,
    };
}

TiebanChartView::TiebanChartView(Json data, ChartViewState state, QWidget *parent)
    : QWidget(parent), data_(std::move(data)), state_(std::move(state))
{
    setObjectName(QStringLiteral("TiebanChartView"));
    // Comes before the pane is built, since buildPane reads tab_ to choose the content and the
    // checked chip.
    tab_ = tabFrom(state_.value(kTabKey));
    const ChartValue chart(data_);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *card = new ChartCard(cardFill, tieban::outline, kCardRadius, 1, this);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);
    column->addWidget(headerOf(chart.map("header"), card));
    column->addWidget(baseNumbersOf(chart, card));

    auto *chips = new QWidget(card);
    chips->setObjectName(QStringLiteral("TiebanChips"));
    auto *flow = new FlowLayout(chips, 8, 6);
    const QStringList labels = tiebanChipLabels(chart);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        auto *chip = new TiebanChip(labels[i], chips);
        // i is captured by value, so each chip keeps its own index after the loop has ended.
        connect(chip, &QAbstractButton::clicked, this, [this, i] { selectTab(TiebanTab(i)); });
        flow->addWidget(chip);
        chips_ << chip;
    }
    column->addWidget(chips);

    pane_ = new QWidget(card);
    pane_->setObjectName(QStringLiteral("TiebanPane"));
    pane_->setFixedHeight(kPaneHeight);
    // This layout and the chips must exist before buildPane runs: it adds the content to
    // pane_->layout() and sets the checked state in chips_.
    auto *paneLayout = new QVBoxLayout(pane_);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(pane_);
    buildPane();

    if (const ChartValue notes = chart.list("notes"); notes.size() > 0)
        column->addWidget(notesOf(notes, card));
    layout->addWidget(card);
}

// Members are destroyed before the QWidget base deletes its children, so data_ would go first if
// the content were left to the base.
TiebanChartView::~TiebanChartView()
{
    // The pane's rows read the copy of the chart: they go before it does.
    delete content_;
}

void TiebanChartView::selectTab(TiebanTab tab)
{
    // Written before the early return, so state_ holds the tab even when it is already shown.
    state_.setValue(kTabKey, int(tab));
    // A click toggles a checkable button, so clicking the selected chip unchecks it; it is checked
    // again here and the existing pane content is kept.
    if (tab == tab_ && content_) {
        chips_[int(tab)]->setChecked(true);
        return;
    }
    tab_ = tab;
    buildPane();
}

void TiebanChartView::buildPane()
{
    for (qsizetype i = 0; i < chips_.size(); ++i)
        chips_[i]->setChecked(i == qsizetype(tab_));
    // The first call deletes null, which does nothing. Later calls can come from a chip's click,
    // and the chips live outside the pane, so the sender survives. Each enum value has a case
    // below, so content_ is set again before it goes into the layout.
    delete content_;
    const ChartValue chart(data_);
    switch (tab_) {
    case TiebanTab::candidatePool:
        content_ = tiebanCandidatePoolPane(chart, pane_);
        break;
    case TiebanTab::relativeHexagrams:
        content_ = tiebanRelativesPane(chart, pane_);
        break;
    case TiebanTab::trigramRoll:
        content_ = tiebanTrigramRollPane(chart, pane_);
        break;
    case TiebanTab::yearlyClauses:
        content_ = tiebanYearlyPane(chart, pane_);
        break;
    case TiebanTab::natalClauses:
        content_ = tiebanNatalPane(chart, pane_);
        break;
    }
    pane_->layout()->addWidget(content_);
}
