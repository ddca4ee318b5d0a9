#include "ui/admin/admin_users_tab.h"

#include "app/texts/app_localizations.h"
#include "ui/admin/admin_user_card.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/form_field.h"
#include "ui/widgets/live_theme.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/text_labels.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {
constexpr int messageMs = 4000;
constexpr int nextPageDistance = 200;
const char *const chipRoles[] = {nullptr, "guest", "user", "admin", nullptr};
constexpr int disabledChip = 4;
constexpr int blockSize = 50;
constexpr int cardSpacing = 10;
}  // namespace

AdminUsersTab::AdminUsersTab(Dependencies deps, QWidget *parent) : ConsoleTab(parent), deps_(std::move(deps))
{
    setObjectName(QStringLiteral("AdminUsersTab"));
    const AppLocalizations &texts = deps_.texts;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 8);
    outer->setSpacing(10);

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("userSearch"));
    search_->setPlaceholderText(texts.searchUsername());
    search_->addAction(material::icon(material::search, &AppTheme::onSurfaceVariant), QLineEdit::LeadingPosition);
    clear_ = search_->addAction(material::icon(material::clear, &AppTheme::onSurfaceVariant),
                                QLineEdit::TrailingPosition);
    clear_->setObjectName(QStringLiteral("clearSearch"));
    clear_->setVisible(false);
    search_->setMinimumHeight(38);
    // The theme's palette: a widget with a style sheet keeps its old one
    // after a switch.
    followTheme(search_, [this](const AppTheme &theme) {
        search_->setStyleSheet(outlinedStyle(QStringLiteral("QLineEdit"), theme.palette()));
    });
    connect(search_, &QLineEdit::returnPressed, this, &AdminUsersTab::applySearch);
    connect(clear_, &QAction::triggered, this, &AdminUsersTab::clearSearch);
    outer->addWidget(search_);

    auto *chipScroll = new QScrollArea(this);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chipScroll->setWidgetResizable(true);
    auto *chipRow = new QWidget;
    keepsThemePalette(chipRow);
    auto *chipLayout = new QHBoxLayout(chipRow);
    chipLayout->setContentsMargins(0, 0, 0, 0);
    chipLayout->setSpacing(8);
    chipGroup_ = new QButtonGroup(this);
    const QString labels[] = {texts.all(), texts.guest(), texts.member(), texts.adminRole(), texts.disabled()};
    for (int i = 0; i < 5; ++i) {
        auto *chip = new ChoiceChip(labels[i], chipRow);
        chip->setCheckable(true);
        chipGroup_->addButton(chip, i);
        chips_.append(chip);
        chipLayout->addWidget(chip);
    }
    chipLayout->addStretch(1);
    chips_.first()->setChecked(true);
    connect(chipGroup_, &QButtonGroup::idClicked, this, &AdminUsersTab::chooseChip);
    chipScroll->setWidget(chipRow);
    chipScroll->setFixedHeight(chipRow->sizeHint().height() + 4);
    outer->addWidget(chipScroll);

    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("userList"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    keepsThemePalette(content);
    cardLayout_ = new QVBoxLayout(content);
    cardLayout_->setContentsMargins(0, 0, 4, 8);
    cardLayout_->setSpacing(cardSpacing);
    cardLayout_->addStretch(1);
    scroll_->setWidget(content);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &AdminUsersTab::nearEnd);
    body_ = new TabBody(scroll_, this);
    outer->addWidget(body_, 1);

    footer_ = new QWidget(this);
    auto *footerLayout = new QHBoxLayout(footer_);
    footerLayout->setContentsMargins(0, 2, 0, 2);
    footerLayout->addStretch(1);
    footerLabel_ = noteLabel(QString(), 12, footer_);
    footerLabel_->setObjectName(QStringLiteral("usersFooter"));
    footerLabel_->setWordWrap(false);
    footerLayout->addWidget(footerLabel_);
    footerBusy_ = busyIndicator(40, footer_);
    footerLayout->addWidget(footerBusy_);
    footerLayout->addStretch(1);
    outer->addWidget(footer_);

    connect(&deps_.admin, &AdminProvider::changed, this, &AdminUsersTab::refresh);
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

AdminProvider::UserFilter AdminUsersTab::filter() const
{
    AdminProvider::UserFilter filter;
    if (!appliedSearch_.isEmpty())
        filter.search = appliedSearch_;
    filter.role = role_;
    if (disabledOnly_)
        filter.isActive = false;
    return filter;
}

void AdminUsersTab::applySearch()
{
    appliedSearch_ = search_->text();
    clear_->setVisible(!appliedSearch_.isEmpty());
    reload();
}

void AdminUsersTab::clearSearch()
{
    search_->clear();
    applySearch();
}

void AdminUsersTab::chooseChip(int index)
{
    role_ = chipRoles[index] ? std::optional<QString>(QString::fromLatin1(chipRoles[index])) : std::nullopt;
    disabledOnly_ = index == disabledChip;
    reload();
}

void AdminUsersTab::nearEnd()
{
    const QScrollBar *bar = scroll_->verticalScrollBar();
    if (bar->value() < bar->maximum() - nextPageDistance)
        return;
    AdminProvider &admin = deps_.admin;
    if (!admin.loading() && admin.users().size() < admin.usersTotal())
        admin.loadUsers(filter(), false);
}

void AdminUsersTab::refresh()
{
    const AdminProvider &admin = deps_.admin;
    syncCards();
    if (admin.accessDenied() && admin.users().isEmpty())
        body_->showNotice(deps_.texts.noAdminAccess());
    else if (admin.loading() && admin.users().isEmpty())
        body_->showBusy();
    else if (admin.usersFailed() && admin.users().isEmpty())
        body_->showNotice(deps_.texts.loadingFailed());
    else
        body_->showContent();
    footer_->setVisible(admin.usersTotal() > 0);
    footerLabel_->setText(deps_.texts.usersTotal(int(admin.usersTotal())));
    footerBusy_->setVisible(admin.loading() && !admin.users().isEmpty());
}

void AdminUsersTab::syncCards()
{
    const QList<AdminUser> &users = deps_.admin.users();
    QWidget *list = scroll_->widget();
    list->setUpdatesEnabled(false);
    // Cards stay in place where their account does; only changed rows are
    // redrawn, and rows past the end are added or removed.
    qsizetype kept = 0;
    while (kept < cards_.size() && kept < users.size() && cards_.at(kept)->user().id == users.at(kept).id) {
        if (!(cards_.at(kept)->user() == users.at(kept)))
            cards_.at(kept)->setUser(users.at(kept));
        ++kept;
    }
    while (cards_.size() > kept)
        delete cards_.takeLast();
    while (!blocks_.isEmpty() && blocks_.last()->layout()->isEmpty())
        delete blocks_.takeLast();
    for (qsizetype i = kept; i < users.size(); ++i) {
        // Cards sit in blocks of one page each, so that adding a page lays
        // out and moves only the new block, not every card above it.
        if (blocks_.isEmpty() || blocks_.last()->layout()->count() >= blockSize) {
            auto *block = new QWidget(list);
            auto *blockLayout = new QVBoxLayout(block);
            blockLayout->setContentsMargins(0, 0, 0, 0);
            blockLayout->setSpacing(cardSpacing);
            cardLayout_->insertWidget(cardLayout_->count() - 1, block);
            blocks_.append(block);
        }
        QWidget *block = blocks_.last();
        auto *card = new AdminUserCard(deps_.texts, block);
        card->setUser(users.at(i));
        connect(card, &AdminUserCard::roleChosen, this, [this, card](const QString &role) { changeRole(card, role); });
        connect(card, &AdminUserCard::activeToggled, this,
                [this, card](bool isActive) { changeActive(card, isActive); });
        block->layout()->addWidget(card);
        cards_.append(card);
    }
    list->setUpdatesEnabled(true);
}

bool AdminUsersTab::confirmed(const AdminUser &user, bool grantsAdmin)
{
    const bool own = deps_.ownUserId && deps_.ownUserId() == user.id;
    if (!own && !grantsAdmin)
        return true;
    const AppLocalizations &texts = deps_.texts;
    QMessageBox box(QMessageBox::Question, texts.changeRole(),
                    own ? texts.confirmOwnAccount() : texts.confirmGrantAdmin(user.displayName.value_or(user.username)),
                    QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("confirmChange"));
    box.setTextFormat(Qt::PlainText);
    QPushButton *yes = box.addButton(texts.confirm(), QMessageBox::AcceptRole);
    box.addButton(texts.cancel(), QMessageBox::RejectRole);
    box.exec();
    return box.clickedButton() == yes;
}

void AdminUsersTab::changeRole(AdminUserCard *card, const QString &role)
{
    const AdminUser user = card->user();
    if (!confirmed(user, role == QLatin1String("admin") && user.role != QLatin1String("admin")))
        return;
    QPointer<AdminUsersTab> self(this);
    deps_.admin.setUserRole(user.id, role, [self](bool ok) {
        if (self)
            self->report(ok);
    });
}

void AdminUsersTab::changeActive(AdminUserCard *card, bool isActive)
{
    const AdminUser user = card->user();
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
    return footer_->isHidden() ? QString() : footerLabel_->text();
}
