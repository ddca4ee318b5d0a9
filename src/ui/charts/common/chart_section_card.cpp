/*
 * Builds the card once, in the constructor: an outer column holds the box, and the box holds a
 * header row above the child. The two texts are kept in their labels, from which title() and
 * subtitle() read them back. Qt parentage owns the widgets, so the pointers stored here serve for
 * access alone.
 */
#include "ui/charts/common/chart_section_card.h"

#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_card.h"
#include "ui/charts/common/chart_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr int kGapBelow = 8;
constexpr qreal kRadius = 10;
}  // namespace

ChartSectionCard::ChartSectionCard(const QString &title, const QString &subtitle, QWidget *child, QWidget *parent)
    : QWidget(parent), child_(child)
{
    setObjectName(QStringLiteral("ChartSectionCard"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, kGapBelow);
    auto *box = new ChartCard([](const AppTheme &t) { return t.surfaceLevel(t.cardSurface); },
                              [](const AppTheme &t) { return t.lineVariant(); }, kRadius, 1, this);
    outer->addWidget(box);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(10, 8, 10, 10);
    column->setSpacing(0);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    // The text scale is read once, here, while the label asks for its colour at each paint.
    title_ = new ChartLabel(title, systemScaled({12, QFont::DemiBold, [](const AppTheme &t) { return t.onSurface; }}), box);
    title_->setObjectName(QStringLiteral("SectionTitle"));
    head->addWidget(title_, 1, Qt::AlignVCenter);
    if (!subtitle.isEmpty()) {
        subtitle_ = new ChartLabel(subtitle, systemScaled({10.5, QFont::Normal, [](const AppTheme &t) { return t.mutedText(); }}),
                                   box);
        subtitle_->setObjectName(QStringLiteral("SectionSubtitle"));
        subtitle_->setMaxLines(1);
        // Fixed holds the subtitle at its full one-line width, so the title, which has the
        // stretch, wraps in what is left.
        subtitle_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        head->addWidget(subtitle_, 0, Qt::AlignVCenter | Qt::AlignRight);
    }
    column->addLayout(head);
    column->addSpacing(6);
    // The child may be null; the card then ends after the header and its spacing.
    if (child) {
        child->setParent(box);
        column->addWidget(child);
    }
}

QString ChartSectionCard::title() const
{
    return title_->text();
}

QString ChartSectionCard::subtitle() const
{
    return subtitle_ ? subtitle_->text() : QString();
}
