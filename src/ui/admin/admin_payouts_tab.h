#pragma once

#include "ui/admin/admin_affiliate_records.h"
#include "ui/admin/console_widgets.h"

#include <QSet>

class BackendClient;
class ChoiceChip;
class Clock;
class ConsoleCardList;
class PayoutCard;

// The payout approvals tab: the chips Requested, Paid and All, and one card
// per payout request; a request waiting for payment can be marked paid after
// a confirmation. It keeps its own list and talks to the server directly;
// the list shows what the last request answered.
class AdminPayoutsTab : public ConsoleTab
{
    Q_OBJECT
public:
    AdminPayoutsTab(BackendClient &backend, Clock &clock, QWidget *parent = nullptr);
    void reload() override;

    void loadPayouts();
    // Asks first; the request's button stays disabled from the confirmation
    // until the server answers, and a second confirmation meanwhile sends
    // nothing.
    void confirmMarkPaid(const AdminPayout &payout);

    bool isLoading() const { return loading_; }
    const QString &statusFilter() const { return statusFilter_; }
    const QList<AdminPayout> &payouts() const { return payouts_; }
    // The chips in their order: Requested, Paid, All.
    QList<ChoiceChip *> chips() const { return chips_; }
    QList<PayoutCard *> cards() const { return cards_; }
    QString notice() const;

    // "Confirm you have transferred $50.00 to <account> via <method>."
    static QString confirmationText(const AdminPayout &payout);

protected:
    void firstShown() override;

private:
    void choose(int index);
    void markPaid(const AdminPayout &payout);
    void refresh();
    void syncCards();

    BackendClient &backend_;
    Clock &clock_;
    QString statusFilter_ = QStringLiteral("requested");
    QList<AdminPayout> payouts_;
    bool loading_ = false;
    quint64 generation_ = 0;
    // Requests sent to be marked paid and not yet answered.
    QSet<QString> marking_;
    QList<ChoiceChip *> chips_;
    TabBody *body_;
    ConsoleCardList *list_;
    QList<PayoutCard *> cards_;
};
