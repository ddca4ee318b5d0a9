/*
 * Draws one account as a card whose title row is always there and whose detail block is built on
 * the first opening. setUser stores the record, fills the title row and goes on to showDetails
 * only once the block exists; setExpanded builds and fills the block from the stored record when
 * it is first needed. The card changes nothing about the account itself: its menu and button only
 * emit the wanted role or state, and the new values appear when setUser is called again.
 */
#include "ui/admin/admin_user_card.h"

#include "app/texts/app_localizations.h"
#include "core/count_text.h"
#include "ui/admin/console_format.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/text_labels.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

namespace {

// A role not listed here comes back as its raw name, so the badge still has a text.
QString roleBadgeText(const AppLocalizations &texts, const QString &role)
{
    if (role == QLatin1String("admin"))
        return texts.roleBadgeAdmin();
    if (role == QLatin1String("user"))
        return texts.roleBadgeUser();
    if (role == QLatin1String("guest"))
        return texts.roleBadgeGuest();
    return role;
}

}  // namespace

// The texts are kept by reference because buildDetails and showDetails read them long after
// construction, so they must outlive the card. Name and contact stay empty until setUser is
// called.
AdminUserCard::AdminUserCard(const AppLocalizations &texts, QWidget *parent) : ConsoleCard(parent), texts_(texts)
{
    setObjectName(QStringLiteral("AdminUserCard"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 10, 12, 10);
    layout->setSpacing(6);

    title_ = new QWidget(this);
    title_->setCursor(Qt::PointingHandCursor);
    // The title is a plain QWidget without a clicked signal, so its mouse releases are caught in
    // eventFilter.
    title_->installEventFilter(this);
    auto *titleLayout = new QHBoxLayout(title_);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(3);
    auto *first = new QHBoxLayout;
    first->setSpacing(6);
    name_ = new QLabel(title_);
    name_->setObjectName(QStringLiteral("userName"));
    // The name is account data. Left to guess the format, QLabel could render a name that contains
    // tags as rich text.
    name_->setTextFormat(Qt::PlainText);
    QFont semiBold = name_->font();
    semiBold.setPixelSize(15);
    semiBold.setWeight(QFont::DemiBold);
    name_->setFont(semiBold);
    first->addWidget(name_);
    roleBadge_ = new ConsoleBadge(title_);
    roleBadge_->setObjectName(QStringLiteral("roleBadge"));
    first->addWidget(roleBadge_);
    disabledBadge_ = new ConsoleBadge(title_);
    disabledBadge_->setObjectName(QStringLiteral("disabledBadge"));
    disabledBadge_->set(texts.disabled(), [](const AppTheme &theme) { return theme.warning; });
    first->addWidget(disabledBadge_);
    first->addStretch(1);
    lines->addLayout(first);
    contact_ = noteLabel(QString(), 12, title_);
    contact_->setObjectName(QStringLiteral("contactLine"));
    // One line: a closed card's height then does not depend on its width,
    // so adding a page does not measure every card again.
    contact_->setWordWrap(false);
    lines->addWidget(contact_);
    titleLayout->addLayout(lines, 1);
    chevron_ = new QToolButton(title_);
    chevron_->setAutoRaise(true);
    chevron_->setIconSize(QSize(20, 20));
    // The button would otherwise take the click for itself. Transparent to the mouse, it lets the
    // click reach title_, so the arrow opens the card like the rest of the row.
    chevron_->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleLayout->addWidget(chevron_);
    layout->addWidget(title_);

    // Only sets the first arrow icon: details_ is still null, so nothing is built or hidden here.
    setExpanded(false);
}

// Runs once per card, from setExpanded. The value labels and the toggle are still blank
// afterwards, so showDetails has to follow.
void AdminUserCard::buildDetails()
{
    const AppLocalizations &texts = texts_;
    details_ = new QWidget(this);
    details_->setObjectName(QStringLiteral("userDetails"));
    auto *detailLayout = new QVBoxLayout(details_);
    detailLayout->setContentsMargins(0, 4, 0, 0);
    detailLayout->setSpacing(0);
    // The order of these labels fixes the indices 0 to 4 that showDetails uses on values_, so both
    // must change together.
    for (const QString &label : {QStringLiteral("ID"), texts.registrationTime(), texts.lastLogin(),
                                 texts.cumulativeUsage(), texts.cumulativeCost()}) {
        const InfoRow row = infoRow(label, details_);
        values_.append(row.value);
        detailLayout->addWidget(row.row);
    }
    detailLayout->addSpacing(6);
    detailLayout->addWidget(consoleDivider(details_));
    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(0, 6, 0, 0);
    auto *role = consoleActionButton(details_);
    role->setObjectName(QStringLiteral("roleMenuButton"));
    role->setIcon(material::icon(material::manageAccounts, &AppTheme::primary));
    role->setText(texts.changeRole());
    role->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(role);
    for (const char *value : {"guest", "user", "admin"}) {
        const QString name = QString::fromLatin1(value);
        QAction *entry = menu->addAction(roleLabel(texts, name));
        entry->setData(name);
        connect(entry, &QAction::triggered, this, [this, name] { emit roleChosen(name); });
    }
    role->setMenu(menu);
    actions->addWidget(role);
    actions->addStretch(1);
    toggle_ = consoleActionButton(details_);
    toggle_->setObjectName(QStringLiteral("activeToggle"));
    // The state is read at the click, not when the button is built: an account last given to
    // setUser as active asks for false.
    connect(toggle_, &QToolButton::clicked, this, [this] { emit activeToggled(!user_.isActive); });
    actions->addWidget(toggle_);
    detailLayout->addLayout(actions);
    static_cast<QVBoxLayout *>(layout())->addWidget(details_);
}

void AdminUserCard::setUser(const AdminUser &user)
{
    user_ = user;
    name_->setText(user.displayName.value_or(user.username));
    roleBadge_->set(roleBadgeText(texts_, user.role),
                    [role = user.role](const AppTheme &theme) { return roleColor(theme, role); });
    disabledBadge_->setVisible(!user.isActive);
    // Phone first, then email, then a dash. Only an absent value falls through; a phone that is
    // present but empty is shown empty.
    contact_->setText(user.phone.value_or(user.email.value_or(QStringLiteral("-"))));
    if (details_)
        showDetails();
}

// Needs buildDetails to have run, since it takes all five labels and toggle_ for granted.
void AdminUserCard::showDetails()
{
    values_.at(0)->setText(user_.id);
    values_.at(1)->setText(formatConsoleTime(user_.createdAt));
    values_.at(2)->setText(formatConsoleTime(user_.lastLoginAt));
    values_.at(3)->setText(formatTokenCount(user_.totalTokensUsed) + QStringLiteral(" tokens"));
    values_.at(4)->setText(formatConsoleMoney(user_.totalCost));
    // The button names the action and not the state: an active account gets the disable text with
    // the warning colour.
    toggle_->setText(user_.isActive ? texts_.disable() : texts_.enable());
    toggle_->setIcon(user_.isActive ? material::icon(material::block, &AppTheme::warning)
                                    : material::icon(material::checkCircle, &AppTheme::roleUser));
}

bool AdminUserCard::isExpanded() const
{
    // isHidden asks whether the block itself was hidden, not whether it is on screen, so an open
    // card in a tab that is not showing still counts as expanded.
    return details_ && !details_->isHidden();
}

void AdminUserCard::setExpanded(bool expanded)
{
    if (expanded && !details_) {
        buildDetails();
        showDetails();
    }
    // Closing only hides the block. It is kept for the next opening, and setUser goes on updating
    // it meanwhile.
    if (details_)
        details_->setVisible(expanded);
    chevron_->setIcon(material::icon(expanded ? material::expandLess : material::expandMore,
                                     &AppTheme::onSurfaceVariant));
}

bool AdminUserCard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == title_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        setExpanded(!isExpanded());
        return true;
    }
    return ConsoleCard::eventFilter(watched, event);
}
