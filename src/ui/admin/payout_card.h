#pragma once

#include "ui/admin/admin_affiliate_records.h"
#include "ui/admin/console_widgets.h"

class BusyButton;
class QLabel;

// One payout request: the referrer and the amount, the channel and account,
// when it was asked for, and "Mark as Paid" while it waits for payment (its
// status otherwise). Its texts are the same in every language.
class PayoutCard : public ConsoleCard
{
    Q_OBJECT
public:
    explicit PayoutCard(QWidget *parent = nullptr);

    // Redraws only when the request changed.
    void setPayout(const AdminPayout &payout);
    const AdminPayout &payout() const { return payout_; }
    // While the request is being marked paid the button is disabled and
    // shows a spinner.
    void setMarking(bool marking);

    // The lines in their order, as shown: name, amount, channel, request
    // time (when present) and status (when not "requested").
    QStringList lines() const;
    BusyButton *markPaidButton() const { return markPaid_; }

signals:
    void markPaidRequested();

private:
    AdminPayout payout_;
    bool shown_ = false;
    QLabel *name_;
    QLabel *amount_;
    QLabel *channel_;
    QLabel *requested_;
    QLabel *status_;
    BusyButton *markPaid_;
};
