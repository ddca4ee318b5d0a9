#pragma once

#include "ui/referral/referral_status.h"

#include <QAbstractButton>
#include <QDialog>

#include <functional>

class AppLocalizations;
class QLineEdit;

// One of the two payout methods: accent border, tint and label when chosen,
// outline, neutral fill and muted label otherwise.
class PayoutMethodChoice : public QAbstractButton
{
    Q_OBJECT
public:
    PayoutMethodChoice(const QString &label, QWidget *parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Asks where a payout goes: WeChat or bank card, and the account. Submitting
// with a blank account does nothing; otherwise the dialog closes and hands
// the method and the trimmed account to `submit`.
class PayoutDialog : public QDialog
{
    Q_OBJECT
public:
    using Submit = std::function<void(PayoutMethod method, const QString &account)>;

    PayoutDialog(qint64 pendingCents, const AppLocalizations &texts, Submit submit, QWidget *parent);

    PayoutMethod selectedMethod() const { return method_; }
    void submitPayout();

private:
    PayoutMethod method_ = PayoutMethod::wechat;
    QLineEdit *account_;
    Submit submit_;
};
