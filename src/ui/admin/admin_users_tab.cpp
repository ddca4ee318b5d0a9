/*
 * Lists the accounts held by an AdminProvider and sends role and state changes back to it. The
 * search field and the chips only shape a filter, with which loadUsers is called; the provider's
 * changed signal then runs refresh, which syncs the cards, picks what the body shows and updates
 * the footer. Requests from the cards pass through a confirmation to the provider, and its answer
 * is shown as a message. The cards take their values only from the provider's list, never from the
 * request.
 */
#include "ui/admin/admin_users_tab.h"

#include "app/texts/app_localizations.h"
#include "ui/admin/admin_user_card.h"
#include "ui/admin/console_list.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/live_theme.h"
#include "ui/widgets/message_bar.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

namespace {
constexpr int messageMs = 4000;
// Indexed by chip id. A null role means no role filter, which is true of both the first and the
// last chip, so the last one is told apart by disabledChip.
const char *const chipRoles[] = {nullptr, "guest", "user", "admin", nullptr};
constexpr int disabledChip = 4;
}  // namespace

AdminUsersTab::AdminUsersTab(Dependencies deps, QWidget *parent) : ConsoleTab(parent), deps_(std::move(deps))
{
    setObjectName(QStringLiteral("AdminUsersTab"));
    // Read from deps_, because the deps argument has already been moved from.
    const AppLocalizations &texts = deps_.texts;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 8);
    outer->setSpacing(10);

    search_ = new ConsoleSearchField(texts.searchUsername(), this);
    search_->setObjectName(QStringLiteral("userSearch"));
    connect(search_, &ConsoleSearchField::applied, this, &AdminUsersTab::reload);
    outer->addWidget(search_);

    auto *chipScroll = new QScrollArea(this);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chipScroll->setWidgetResizable(true);
    // Made without a parent: setWidget below hands it to the scroll area, which then owns it.
    auto *chipRow = new QWidget;
    keepsThemePalette(chipRow);
    auto *chipLayout = new QHBoxLayout(chipRow);
    chipLayout->setContentsMargins(0, 0, 0, 0);
    chipLayout->setSpacing(8);
    chipGroup_ = new QButtonGroup(this);
    const QString labels[] = {texts.all(), texts.guest(), texts.member(), texts.adminRole(), texts.disabled()};
    // The index becomes the button id, which idClicked passes to chooseChip as an index into
    // chipRoles. Labels and chipRoles must therefore keep the same order and length.
    for (int i = 0; i < 5; ++i) {
        auto *chip = new ChoiceChip(labels[i], chipRow);
        chip->setCheckable(true);
        chipGroup_->addButton(chip, i);
        chips_.append(chip);
        chipLayout->addWidget(chip);
    }
    chipLayout->addStretch(1);
    // setChecked does not emit idClicked, so this marks the chip without starting a load. It
    // matches the initial state of role_ and disabledOnly_, which filter nothing.
    chips_.first()->setChecked(true);
    connect(chipGroup_, &QButtonGroup::idClicked, this, &AdminUsersTab::chooseChip);
    chipScroll->setWidget(chipRow);
    // Measured from the row's size hint, so the chips have to be in the row by now.
    chipScroll->setFixedHeight(chipRow->sizeHint().height() + 4);
    outer->addWidget(chipScroll);

    list_ = new ConsoleCardList;
    list_->setObjectName(QStringLiteral("userList"));
    connect(list_, &ConsoleCardList::nearEnd, this, &AdminUsersTab::nearEnd);
    body_ = new TabBody(list_, this);
    outer->addWidget(body_, 1);

    footer_ = new ConsoleFooter(this);
    footer_->setObjectName(QStringLiteral("usersFooter"));
    outer->addWidget(footer_);

    connect(&deps_.admin, &AdminProvider::changed, this, &AdminUsersTab::refresh);
    // The provider may already hold accounts from before the connection was made; this shows them
    // without waiting for its next signal.
    refresh();
}

void AdminUsersTab::firstShown()
{
    deps_.admin.loadUsers(filter());
}

void AdminUsersTab::reload()
{
    deps_.admin.loadUsers(filter());
}

QLineEdit *AdminUsersTab::searchField() const
{
    return search_;
}

QScrollArea *AdminUsersTab::list() const
{
    return list_;
}

AdminProvider::UserFilter AdminUsersTab::filter() const
{
    AdminProvider::UserFilter filter;
    filter.search = search_->search();
    filter.role = role_;
    // Only the disabled chip sets isActive; for the other chips it keeps the default of
    // UserFilter.
    if (disabledOnly_)
        filter.isActive = false;
    return filter;
}

void AdminUsersTab::chooseChip(int index)
{
    // Each choice replaces both parts of the filter. Chip 2 gives the role "user" and
    // disabledOnly_ false, chip 4 gives no role and disabledOnly_ true, and chip 0 clears both.
    role_ = chipRoles[index] ? std::optional<QString>(QString::fromLatin1(chipRoles[index])) : std::nullopt;
    disabledOnly_ = index == disabledChip;
    reload();
}

void AdminUsersTab::nearEnd()
{
    AdminProvider &admin = deps_.admin;
    // Asks for more only while no load is running and accounts are still missing: with 40 of 95
    // held it loads, with 95 of 95 it does nothing.
    if (!admin.loading() && admin.users().size() < admin.usersTotal())
        admin.loadUsers(filter(), false);
}

void AdminUsersTab::refresh()
{
    const AdminProvider &admin = deps_.admin;
    syncCards();
    // Each of these states needs an empty list, so accounts already held stay on screen when a
    // later load is refused or fails. Busy is tested before failed, so a retry shows as busy even
    // if the earlier failure is still set.
    if (admin.accessDenied() && admin.users().isEmpty())
        body_->showNotice(deps_.texts.noAdminAccess());
    else if (admin.loading() && admin.users().isEmpty())
        body_->showBusy();
    else if (admin.usersFailed() && admin.users().isEmpty())
        body_->showNotice(deps_.texts.loadingFailed());
    else
        body_->showContent();
    footer_->set(admin.usersTotal() > 0, deps_.texts.usersTotal(int(admin.usersTotal())),
                 admin.loading() && !admin.users().isEmpty());
}

void AdminUsersTab::syncCards()
{
    // Cards stay in place where their account does; only changed rows are
    // redrawn, and rows past the end are added or removed.
    const auto make = [this](QWidget *parent, const AdminUser &user) {
        auto *card = new AdminUserCard(deps_.texts, parent);
        card->setUser(user);
        // The card is captured and not its account, so changeRole reads the record the card holds
        // when the signal arrives.
        connect(card, &AdminUserCard::roleChosen, this, [this, card](const QString &role) { changeRole(card, role); });
        connect(card, &AdminUserCard::activeToggled, this,
                [this, card](bool isActive) { changeActive(card, isActive); });
        return card;
    };
    // The result tells whether the card stands for this account. A matching card is refilled only
    // if its record differs, and setUser leaves an open card open.
    list_->syncCards(cards_, deps_.admin.users(), make, [](AdminUserCard &card, const AdminUser &user) {
        if (card.user().id != user.id)
            return false;
        if (!(card.user() == user))
            card.setUser(user);
        return true;
    });
}

bool AdminUsersTab::confirmed(const AdminUser &user, bool grantsAdmin)
{
    // ownUserId is a function that may be empty; then no account counts as the administrator's
    // own.
    const bool own = deps_.ownUserId && deps_.ownUserId() == user.id;
    if (!own && !grantsAdmin)
        return true;
    const AppLocalizations &texts = deps_.texts;
    // If both reasons apply, the text about the own account is the one shown.
    QMessageBox box(QMessageBox::Question, texts.changeRole(),
                    own ? texts.confirmOwnAccount() : texts.confirmGrantAdmin(user.displayName.value_or(user.username)),
                    QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("confirmChange"));
    box.setTextFormat(Qt::PlainText);
    QPushButton *yes = box.addButton(texts.confirm(), QMessageBox::AcceptRole);
    box.addButton(texts.cancel(), QMessageBox::RejectRole);
    box.exec();
    // Closing the box with Escape also counts as a no, since only the confirm button gives true.
    return box.clickedButton() == yes;
}

void AdminUsersTab::changeRole(AdminUserCard *card, const QString &role)
{
    // A copy, because the confirmation runs its own event loop, in which a refresh may refill or
    // remove the card. The card is not used after this line.
    const AdminUser user = card->user();
    // Choosing admin for an account that is admin already grants nothing new, so it does not count
    // as a grant.
    if (!confirmed(user, role == QLatin1String("admin") && user.role != QLatin1String("admin")))
        return;
    // The answer may come after the tab is gone. The pointer is null then, and the report is
    // dropped.
    QPointer<AdminUsersTab> self(this);
    deps_.admin.setUserRole(user.id, role, [self](bool ok) {
        if (self)
            self->report(ok);
    });
}

void AdminUsersTab::changeActive(AdminUserCard *card, bool isActive)
{
    const AdminUser user = card->user();
    // A state change grants no role, so only the own account leads to a question here.
    if (!confirmed(user, false))
        return;
    QPointer<AdminUsersTab> self(this);
    deps_.admin.setUserActive(user.id, isActive, [self](bool ok) {
        if (self)
            self->report(ok);
    });
}

void AdminUsersTab::report(bool ok)
{
    MessageBar::show(window(), ok ? deps_.texts.operationSucceeded() : deps_.texts.operationFailed(), messageMs,
                     deps_.clock);
}

QString AdminUsersTab::footerText() const
{
    return footer_->text();
}
