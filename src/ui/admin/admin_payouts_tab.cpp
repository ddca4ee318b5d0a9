#include "ui/admin/admin_payouts_tab.h"

#include "services/backend/backend_client.h"
#include "ui/admin/admin_affiliate_dialogs.h"
#include "ui/admin/console_list.h"
#include "ui/admin/payout_card.h"
#include "ui/daily/record_fields.h"
#include "ui/referral/referral_format.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/message_bar.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPointer>

namespace {

constexpr int messageMs = 4000;

struct FilterChip
{
    const char *label;
    const char *status;
};
constexpr FilterChip filterChips[] = {{"Requested", "requested"}, {"Paid", "paid"}, {"All", ""}};

}  // namespace

AdminPayoutsTab::AdminPayoutsTab(BackendClient &backend, Clock &clock, QWidget *parent)
    : ConsoleTab(parent), backend_(backend), clock_(clock)
{
    setObjectName(QStringLiteral("AdminPayoutsTab"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 8);
    outer->setSpacing(10);

    auto *chipRow = new QHBoxLayout;
    chipRow->setSpacing(8);
    auto *group = new QButtonGroup(this);
    for (const FilterChip &filter : filterChips) {
        auto *chip = new ChoiceChip(QString::fromLatin1(filter.label), this);
        chip->setChecked(statusFilter_ == QLatin1String(filter.status));
        group->addButton(chip, int(chips_.size()));
        chips_.append(chip);
        chipRow->addWidget(chip);
    }
    chipRow->addStretch(1);
    // Also a click on the chip already chosen loads again.
    connect(group, &QButtonGroup::idClicked, this, &AdminPayoutsTab::choose);
    outer->addLayout(chipRow);

    list_ = new ConsoleCardList;
    list_->setObjectName(QStringLiteral("payoutList"));
    body_ = new TabBody(list_, this);
    outer->addWidget(body_, 1);
    refresh();
}

void AdminPayoutsTab::firstShown()
{
    loadPayouts();
}

void AdminPayoutsTab::reload()
{
    loadPayouts();
}

void AdminPayoutsTab::choose(int index)
{
    statusFilter_ = QString::fromLatin1(filterChips[index].status);
    loadPayouts();
}

void AdminPayoutsTab::loadPayouts()
{
    loading_ = true;
    const quint64 generation = ++generation_;
    refresh();
    const std::optional<QString> filter =
        statusFilter_.isEmpty() ? std::nullopt : std::optional<QString>(statusFilter_);
    backend_.getAdminPayouts(filter, this, [this, generation](const Json &items) {
        // An answer that a later load has overtaken would list another status.
        if (generation != generation_)
            return;
        payouts_ = readAdminPayouts(items);
        loading_ = false;
        refresh();
    });
}

QString AdminPayoutsTab::confirmationText(const AdminPayout &payout)
{
    return QStringLiteral("Confirm you have transferred %1 to %2 via %3.")
        .arg(formatCents(payout.amountCents), payout.account, payout.method);
}

void AdminPayoutsTab::confirmMarkPaid(const AdminPayout &payout)
{
    if (marking_.contains(payout.id))
        return;
    QPointer<AdminPayoutsTab> self(this);
    const std::optional<bool> confirmed =
        askAffiliateQuestion(QStringLiteral("markPaidDialog"), QStringLiteral("Mark as paid?"),
                             confirmationText(payout), QStringLiteral("Cancel"), QStringLiteral("Confirm Paid"), this);
    if (!self || confirmed != true)
        return;
    // Money moves: a confirmation given while another for the same request
    // was open, or while its answer is awaited, sends nothing.
    if (marking_.contains(payout.id))
        return;
    markPaid(payout);
}

void AdminPayoutsTab::markPaid(const AdminPayout &payout)
{
    marking_.insert(payout.id);
    syncCards();
    backend_.markPayoutPaid(payout.id, this, [this, id = payout.id](const std::optional<Json> &answer) {
        marking_.remove(id);
        syncCards();
        if (!answer) {
            MessageBar::show(window(), QStringLiteral("Failed to mark paid"), messageMs, clock_);
            return;
        }
        // The request is paid whatever the amount's form: an unreadable one shows as none.
        qint64 paid = 0;
        try {
            paid = record::strictWholeNumber(*answer, "paid_amount_cents");
        } catch (const UnreadableRecord &) {
        }
        MessageBar::show(window(), QStringLiteral("Marked paid: ") + formatCents(paid), messageMs, clock_);
        loadPayouts();
    });
}

void AdminPayoutsTab::refresh()
{
    for (qsizetype i = 0; i < chips_.size(); ++i)
        chips_.at(i)->setChecked(statusFilter_ == QLatin1String(filterChips[i].status));
    syncCards();
    if (loading_)
        body_->showBusy();
    else if (payouts_.isEmpty())
        body_->showNotice(QStringLiteral("No payout requests"));
    else
        body_->showContent();
}

void AdminPayoutsTab::syncCards()
{
    const auto show = [this](PayoutCard &card, const AdminPayout &payout) {
        card.setPayout(payout);
        card.setMarking(marking_.contains(payout.id));
        return true;
    };
    const auto make = [this, show](QWidget *parent, const AdminPayout &payout) {
        auto *card = new PayoutCard(parent);
        show(*card, payout);
        // The confirmation runs after the click has been handled: a reload
        // while it is open may remove the card.
        connect(card, &PayoutCard::markPaidRequested, this, [this, card] {
            QMetaObject::invokeMethod(
                this, [this, payout = card->payout()] { confirmMarkPaid(payout); }, Qt::QueuedConnection);
        });
        return card;
    };
    list_->syncCards(cards_, payouts_, make, show);
}

QString AdminPayoutsTab::notice() const
{
    return body_->notice();
}
