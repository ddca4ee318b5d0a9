/*
 * Builds the blocks of the course page from the shared labels, panels and badges. Each function
 * creates a widget under the given parent, fills it and returns it without placing it; the caller
 * adds it to a layout. Nothing is kept between calls. Colours are passed on as theme roles rather
 * than fixed values, and the cards share one look through card.
 */
#include "ui/info/course_blocks.h"

#include "ui/info/info_page_parts.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace course {

namespace {

constexpr qreal kLineHeight = 1.85;

// The common card: a filled panel with an outline and a corner radius of 12, plus the stripe on
// request. It has no layout yet; each caller installs its own.
info::Panel *card(QWidget *parent, bool stripe = false)
{
    info::Panel::Look look{&AppTheme::surfaceContainer, &AppTheme::outlineVariant, 1.0, 12};
    look.leftStripe = stripe;
    return new info::Panel(look, parent);
}

}  // namespace

QWidget *heading(const QString &title, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("courseHeading"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 14, 0, 2);
    layout->setSpacing(10);
    // No outline, hence nullopt. A radius of 2 on a bar 4 high rounds its ends fully.
    auto *bar = new info::Panel({&AppTheme::primary, std::nullopt, 1.0, 2}, row);
    bar->setFixedSize(20, 4);
    layout->addWidget(bar, 0, Qt::AlignVCenter);
    layout->addWidget(info::label(title, 19, 700, &AppTheme::primary, row), 1);
    return row;
}

QWidget *paragraph(const QString &text, QWidget *parent, bool small, bool italic)
{
    QLabel *shown = info::paragraph(text, small ? 12 : 14, kLineHeight, &AppTheme::onSurfaceVariant, parent, italic);
    shown->setObjectName(QStringLiteral("courseParagraph"));
    return shown;
}

QWidget *featureCard(const QString &badge, const QString &title, const QString &description, QWidget *parent)
{
    info::Panel *box = card(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    // Aligned to the top, so the badge stays beside the title when the description runs over
    // several lines.
    row->addWidget(new info::Badge(badge, 28, false, box), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(info::label(title, 15, 700, &AppTheme::onSurface, box));
    texts->addWidget(info::label(description, 13, 400, &AppTheme::onSurfaceVariant, box));
    row->addLayout(texts, 1);
    return box;
}

QWidget *moduleCard(const QString &numeral, const QString &title, const QString &description, const QString &goal,
                    QWidget *parent)
{
    info::Panel *box = card(parent, true);
    auto *column = new QVBoxLayout(box);
    // The left margin is wider than the right one, 20 against 16, to keep the content clear of the
    // stripe.
    column->setContentsMargins(20, 14, 16, 14);
    column->setSpacing(8);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(new info::Badge(numeral, 26, true, box));
    head->addWidget(info::label(title, 16, 700, &AppTheme::onSurface, box), 1);
    column->addLayout(head);
    column->addWidget(info::paragraph(description, 13, 1.7, &AppTheme::onSurfaceVariant, box));
    // The box is added without an alignment, so it fills the column's width however short the goal
    // is.
    auto *goalBox = new info::Panel({&AppTheme::primaryContainer, std::nullopt, 0.5, 8}, box);
    auto *goalLayout = new QVBoxLayout(goalBox);
    goalLayout->setContentsMargins(12, 8, 12, 8);
    goalLayout->addWidget(info::paragraph(goal, 13, 1.6, &AppTheme::onSurface, goalBox, false, 500));
    column->addWidget(goalBox);
    return box;
}

QWidget *bulletLine(const QString &text, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->setSpacing(10);
    auto *mark = info::label(QStringLiteral("◆"), 10, 400, &AppTheme::primary, row, false);
    // The mark is far smaller than the text, 10 px against 14 px, and the text's line height adds
    // space above its first line. The top margin lowers the mark towards the middle of that line,
    // and the top alignment keeps it there when the text wraps.
    mark->setContentsMargins(0, 6, 0, 0);
    layout->addWidget(mark, 0, Qt::AlignTop);
    layout->addWidget(info::paragraph(text, 14, 1.7, &AppTheme::onSurface, row), 1);
    return row;
}

QWidget *benefitCard(const QString &title, const QString &description, QWidget *parent)
{
    info::Panel *box = card(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(6);
    column->addWidget(info::label(title, 15, 700, &AppTheme::primary, box));
    column->addWidget(info::label(description, 13, 400, &AppTheme::onSurfaceVariant, box));
    return box;
}

// Works in two passes: the first creates the labels and finds the deepest descent, the second pads
// each label and places it. The currency sign grows with the amount: 30 gives 30 / 2 + 4 = 19 px,
// 40 gives 24 px. The period stays at 13 px.
QWidget *priceRow(int amountPixelSize, bool centred, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("priceRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // Bottom-aligned labels share the baseline only when their descents
    // match; each label is shifted by its font's descent so that they do.
    const std::tuple<QString, int, int, ThemeRole> parts[] = {
        {QStringLiteral("¥"), amountPixelSize / 2 + 4, 700, &AppTheme::primary},
        {QStringLiteral("4980"), amountPixelSize, 800, &AppTheme::onSurface},
        {QStringLiteral(" / 两年"), 13, 400, &AppTheme::onSurfaceVariant},
    };
    // With this stretch and the one at the end, the spare width is split evenly and the parts are
    // centred; without it, all of it goes to the right.
    if (centred)
        layout->addStretch(1);
    int deepest = 0;
    QList<QLabel *> labels;
    for (const auto &[text, size, weight, role] : parts) {
        QLabel *label = info::label(text, size, weight, role, row, false);
        label->setObjectName(QStringLiteral("pricePart"));
        // The text has to sit at the bottom of its label, or the bottom margin set below would not
        // lift it by exactly that amount.
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        deepest = qMax(deepest, label->fontMetrics().descent());
        labels.append(label);
    }
    for (QLabel *label : labels) {
        // With descents of 5, 9 and 3, for example, deepest is 9 and the margins become 4, 0 and
        // 6, so each baseline lies 9 above the bottom of the row. This needs the final deepest,
        // hence the second loop.
        label->setContentsMargins(0, 0, 0, deepest - label->fontMetrics().descent());
        layout->addWidget(label, 0, Qt::AlignBottom);
    }
    layout->addStretch(1);
    return row;
}

}  // namespace course
