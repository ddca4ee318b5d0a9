/*
 * Lists referrers from the backend as cards and sends changes to them back. The search, the filter
 * chip and each answered save lead into loadAffiliateUsers, whose numbered requests let only the
 * newest answer replace the list; refresh then matches the cards to it and picks the busy, notice
 * or content state. Both ratio edits go through editRatio and differ in their texts and in the
 * function that fills the update. Their dialogs run nested event loops, so the edits work on a
 * copy of the account and check that the tab still exists afterwards.
 */
#include "ui/admin/admin_affiliate_tab.h"

#include "app/texts/app_localizations.h"
#include "services/backend/backend_client.h"
#include "ui/admin/admin_affiliate_dialogs.h"
#include "ui/admin/affiliate_user_card.h"
#include "ui/admin/console_list.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/message_bar.h"

#include <QHBoxLayout>
#include <QPointer>

namespace {

constexpr int messageMs = 4000;

// Built on first use and kept until the program ends, which matters because Ratio stores only a
// reference to the texts.
const RatioDialogTexts &commissionTexts()
{
    static const RatioDialogTexts texts{
        QStringLiteral("设置现金返佣比例"),
        {QStringLiteral("好友付费充值时，该用户可获得的现金返佣比例。"), QStringLiteral("留空则使用全局默认值（当前为 20%）。")},
        QStringLiteral("返佣比例（0-100）"),
        QStringLiteral("如：30 表示 30%"),
        material::payments,
    };
    return texts;
}

const RatioDialogTexts &rewardTexts()
{
    static const RatioDialogTexts texts{
        QStringLiteral("设置 Token 奖励比例"),
        {QStringLiteral("好友付费充值时，该用户额外获得的 Token 奖励比例。"),
         QStringLiteral("例如好友充值 100 万 Token，比例设为 10%，则该用户获得 10 万 Token 奖励。"),
         QStringLiteral("留空则使用全局默认值（当前为 10%）。")},
        QStringLiteral("Token 奖励比例（0-100）"),
        QStringLiteral("如：10 表示好友充值额的 10%"),
        material::gift,
    };
    return texts;
}

}  // namespace

AdminAffiliateTab::AdminAffiliateTab(BackendClient &backend, Clock &clock, const AppLocalizations &texts,
                                     QWidget *parent)
    : ConsoleTab(parent), backend_(backend), clock_(clock), texts_(texts)
{
    setObjectName(QStringLiteral("AdminAffiliateTab"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 8);
    outer->setSpacing(10);

    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    search_ = new ConsoleSearchField(QStringLiteral("搜索用户名或邮箱"), this);
    search_->setObjectName(QStringLiteral("affiliateSearch"));
    search_->setTrimming(true);
    connect(search_, &ConsoleSearchField::applied, this, &AdminAffiliateTab::loadAffiliateUsers);
    top->addWidget(search_, 1);
    enabledChip_ = new ChoiceChip(QStringLiteral("仅显示已开启"), this);
    enabledChip_->setObjectName(QStringLiteral("onlyEnabledChip"));
    connect(enabledChip_, &ChoiceChip::toggled, this, [this](bool on) {
        // The flag has to change before the load, which reads it for the request.
        onlyEnabled_ = on;
        loadAffiliateUsers();
    });
    top->addWidget(enabledChip_);
    outer->addLayout(top);

    list_ = new ConsoleCardList;
    list_->setObjectName(QStringLiteral("affiliateList"));
    body_ = new TabBody(list_, this);
    outer->addWidget(body_, 1);
    // Sends no request: with an empty list and loading_ still false this shows the notice until
    // the first load begins.
    refresh();
}

void AdminAffiliateTab::firstShown()
{
    loadAffiliateUsers();
}

void AdminAffiliateTab::reload()
{
    loadAffiliateUsers();
}

QLineEdit *AdminAffiliateTab::searchField() const
{
    return search_;
}

void AdminAffiliateTab::loadAffiliateUsers()
{
    loading_ = true;
    // Raising the counter outdates requests still under way. If loads 1 and 2 overlap and answer 1
    // arrives late, its captured 1 differs from 2 and it is dropped; loading_ then stays true
    // until answer 2 comes.
    const quint64 generation = ++generation_;
    refresh();
    backend_.getAffiliateUsers(onlyEnabled_, search_->search(), this, [this, generation](const Json &items) {
        // An answer that a later load has overtaken would show the wrong filter.
        if (generation != generation_)
            return;
        referrers_ = readAffiliateUsers(items);
        loading_ = false;
        refresh();
    });
}

// Sets this one field and leaves the rest of the update as constructed.
void AdminAffiliateTab::setCommissionEnabled(const AdminAffiliateUser &account, bool value)
{
    AffiliateUserUpdate update;
    update.commissionEnabled = value;
    save(account, update);
}

void AdminAffiliateTab::editCommissionPercent(const AdminAffiliateUser &account)
{
    editRatio(account, {commissionTexts(), account.commissionPercent,
                        QStringLiteral("清除该用户的自定义返佣比例，恢复使用全局默认值。"),
                        [](AffiliateUserUpdate &update, std::optional<qint64> value) {
                            // The value and the clear flag exclude each other: 30 gives a value of
                            // 30 with the flag false, none gives no value with the flag true.
                            update.commissionPercent = value;
                            update.clearCommissionPercent = !value;
                        }});
}

void AdminAffiliateTab::editRewardPercent(const AdminAffiliateUser &account)
{
    // The dialog works on text, so a whole number is written out in decimal; without a ratio of
    // its own the account starts with an empty field.
    const std::optional<QString> current =
        account.rewardPercent ? std::optional<QString>(QString::number(*account.rewardPercent)) : std::nullopt;
    editRatio(account, {rewardTexts(), current, QStringLiteral("清除该用户的自定义奖励比例，恢复使用全局默认值。"),
                        [](AffiliateUserUpdate &update, std::optional<qint64> value) {
                            update.rewardPercent = value;
                            update.clearRewardPercent = !value;
                        }});
}

// Sorts the dialog's text into three cases: "30" is saved as 30, "150" or "abc" shows a message
// and ends the edit, and "" leads to a second question before the ratio is cleared. `account` must
// stay valid through both dialogs, so callers pass a copy of their own and not a card's record.
void AdminAffiliateTab::editRatio(const AdminAffiliateUser &account, const Ratio &ratio)
{
    QPointer<AdminAffiliateTab> self(this);
    const std::optional<QString> text = AffiliateRatioDialog::ask(ratio.texts, ratio.current.value_or(QString()), this);
    // The tab may have been destroyed while the dialog ran, so self is tested before any member is
    // used.
    if (!self || !text)
        return;
    AffiliateUserUpdate update;
    if (!text->isEmpty()) {
        const std::optional<qint64> value = readRatio(*text);
        if (!value) {
            MessageBar::show(window(), QStringLiteral("请输入 0-100 之间的数字"), messageMs, clock_);
            return;
        }
        ratio.apply(update, value);
        save(account, update);
        return;
    }
    const std::optional<bool> clear =
        askAffiliateQuestion(QStringLiteral("restoreDefaultDialog"), QStringLiteral("恢复全局默认值？"),
                             ratio.confirmation, QStringLiteral("取消"), QStringLiteral("恢复默认"), this);
    // Comparing the optional with true treats cancel and plain closing alike: only an explicit
    // confirmation clears the ratio.
    if (!self || clear != true)
        return;
    ratio.apply(update, std::nullopt);
    save(account, update);
}

void AdminAffiliateTab::save(const AdminAffiliateUser &account, const AffiliateUserUpdate &update)
{
    backend_.updateAffiliateUser(account.id, update, this, [this](const std::optional<Json> &answer) {
        // A refusal would otherwise look like no change after the reload.
        if (!answer)
            MessageBar::show(window(), texts_.operationFailed(), messageMs, clock_);
        // Runs after a refusal as well, so a switch the administrator flipped goes back to what
        // the server holds.
        loadAffiliateUsers();
    });
}

void AdminAffiliateTab::refresh()
{
    // A card whose account is unchanged keeps its widgets (only its switch is
    // set back).
    const auto make = [this](QWidget *parent, const AdminAffiliateUser &user) { return makeCard(parent, user); };
    list_->syncCards(cards_, referrers_, make, [](AffiliateUserCard &card, const AdminAffiliateUser &user) {
        card.setUser(user);
        return true;
    });
    // Loading is tested first: referrers_ keeps the previous list during a request, and an empty
    // one must not be announced as "No users found" before the answer is in.
    if (loading_)
        body_->showBusy();
    else if (referrers_.isEmpty())
        body_->showNotice(QStringLiteral("No users found"));
    else
        body_->showContent();
}

AffiliateUserCard *AdminAffiliateTab::makeCard(QWidget *parent, const AdminAffiliateUser &user)
{
    auto *card = new AffiliateUserCard(parent);
    card->setUser(user);
    // The slots ask the card for its user when the signal arrives, because a card kept over a
    // reload may hold a newer record than the one it was made with.
    connect(card, &AffiliateUserCard::commissionToggled, this,
            [this, card](bool enabled) { setCommissionEnabled(card->user(), enabled); });
    // A dialog runs after the click has been handled: a reload while it is
    // open may remove the card.
    connect(card, &AffiliateUserCard::commissionRatioRequested, this, [this, card] {
        // The account is copied into the queued call at the click, so the call does not need the
        // card any more. With the tab as its context, the call is dropped if the tab is destroyed
        // first.
        QMetaObject::invokeMethod(
            this, [this, account = card->user()] { editCommissionPercent(account); }, Qt::QueuedConnection);
    });
    connect(card, &AffiliateUserCard::rewardRatioRequested, this, [this, card] {
        QMetaObject::invokeMethod(
            this, [this, account = card->user()] { editRewardPercent(account); }, Qt::QueuedConnection);
    });
    return card;
}

QString AdminAffiliateTab::notice() const
{
    return body_->notice();
}
