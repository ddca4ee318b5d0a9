/*
 * Builds a section whose header button shows or hides the body below it. Whether the body is
 * hidden is the only record of the state: isExpanded reads it, setExpanded writes it, and
 * showChevron derives the arrow from it. A click on the header goes through setExpanded, just as a
 * call from outside does.
 */
#include "ui/info/collapsible_section.h"

#include "ui/info/info_page_parts.h"
#include "ui/widgets/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

CollapsibleSection::CollapsibleSection(char32_t icon, const QString &title, bool expanded, QWidget *parent)
    : QWidget(parent), title_(title), header_(new QToolButton(this)), body_(new QWidget(this)),
      entries_(new QVBoxLayout(body_))
{
    setObjectName(QStringLiteral("helpSection"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    header_->setObjectName(QStringLiteral("sectionHeader"));
    header_->setAutoRaise(true);
    header_->setCursor(Qt::PointingHandCursor);
    header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header_->setMinimumHeight(48);
    auto *row = new QHBoxLayout(header_);
    row->setContentsMargins(14, 8, 12, 8);
    row->setSpacing(12);
    row->addWidget(info::icon(icon, 22, &AppTheme::primary, header_));
    auto *titleLabel = info::label(title, 15, 600, &AppTheme::onSurface, header_, false);
    // The labels lie on top of the button, so they let the mouse through; otherwise a press on the
    // title would not reach the header.
    titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(titleLabel, 1);
    chevron_ = new QLabel(header_);
    chevron_->setObjectName(QStringLiteral("chevron"));
    chevron_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(chevron_);
    column->addWidget(header_);

    entries_->setContentsMargins(16, 2, 16, 16);
    entries_->setSpacing(10);
    column->addWidget(body_);

    connect(header_, &QToolButton::clicked, this, [this] { setExpanded(!isExpanded()); });
    // Set before the chevron is drawn, since showChevron reads this state.
    body_->setVisible(expanded);
    followTheme(chevron_, [this](const AppTheme &) { showChevron(); });
}

bool CollapsibleSection::isExpanded() const
{
    // isHidden looks at the body's own flag. isVisible would also be false while a parent is not
    // shown yet, and an expanded section would then count as collapsed.
    return !body_->isHidden();
}

void CollapsibleSection::setExpanded(bool expanded)
{
    body_->setVisible(expanded);
    showChevron();
}

void CollapsibleSection::showChevron()
{
    const char32_t glyph = isExpanded() ? material::expandLess : material::expandMore;
    chevron_->setPixmap(material::icon(glyph, themeInForce().onSurfaceVariant, 22).pixmap(22, 22));
}
