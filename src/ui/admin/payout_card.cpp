#include "ui/admin/payout_card.h"

#include "ui/referral/referral_format.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/button_style.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// A selectable plain-text label in a colour of the theme in force.
QLabel *cardLabel(int pixelSize, int weight, ThemeRole color, QWidget *parent)
{
    QLabel *label = textLabel(QString(), pixelSize, weight, themeInForce().*color, parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    followForeground(label, color);
    return label;
}

QIcon markPaidIcon()
{
    return material::icon(material::checkCircle, &AppTheme::onPrimary);
}

}  // namespace

PayoutCard::PayoutCard(QWidget *parent) : ConsoleCard(parent)
{
    setObjectName(QStringLiteral("PayoutCard"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(6);

    auto *top = new QHBoxLayout;
    name_ = cardLabel(15, QFont::DemiBold, &AppTheme::onSurface, this);
    name_->setObjectName(QStringLiteral("payoutName"));
    top->addWidget(name_, 1);
    amount_ = cardLabel(16, QFont::Bold, &AppTheme::primary, this);
    amount_->setObjectName(QStringLiteral("payoutAmount"));
    top->addWidget(amount_);
    layout->addLayout(top);

    channel_ = noteLabel(QString(), 13, this);
    channel_->setObjectName(QStringLiteral("payoutChannel"));
    channel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(channel_);
    requested_ = noteLabel(QString(), 12, this);
    requested_->setObjectName(QStringLiteral("payoutRequested"));
    layout->addWidget(requested_);
    status_ = noteLabel(QString(), 12, this);
    status_->setObjectName(QStringLiteral("payoutStatus"));
    layout->addWidget(status_);

    markPaid_ = new BusyButton(QStringLiteral("Mark as Paid"), 16, 2, this);
    markPaid_->setObjectName(QStringLiteral("markPaidButton"));
    markPaid_->setIcon(markPaidIcon());
    buttonStyleOf(*markPaid_, &AppTheme::onPrimary, std::nullopt, QMargins(16, 8, 16, 8));
    connect(markPaid_, &BusyButton::clicked, this, &PayoutCard::markPaidRequested);
    layout->addSpacing(4);
    layout->addWidget(markPaid_);
}

void PayoutCard::setPayout(const AdminPayout &payout)
{
    if (shown_ && payout == payout_)
        return;
    shown_ = true;
    payout_ = payout;
    name_->setText(payout.referrerUsername);
    amount_->setText(formatCents(payout.amountCents));
    channel_->setText(payout.method + QStringLiteral(": ") + payout.account);
    requested_->setVisible(payout.requestedAt.has_value());
    requested_->setText(QStringLiteral("Requested: ") +
                        (payout.requestedAt ? formatServerTime(*payout.requestedAt) : QString()));
    const bool waiting = payout.status == QLatin1String("requested");
    markPaid_->setVisible(waiting);
    status_->setVisible(!waiting);
    status_->setText(QStringLiteral("Status: ") + payout.status);
}

void PayoutCard::setMarking(bool marking)
{
    if (markPaid_->isBusy() == marking)
        return;
    markPaid_->setBusy(marking);
    markPaid_->setEnabled(!marking);
    markPaid_->setIcon(marking ? QIcon() : markPaidIcon());
}

QStringList PayoutCard::lines() const
{
    QStringList shown;
    for (const QLabel *label : {name_, amount_, channel_, requested_, status_}) {
        if (!label->isHidden())
            shown << label->text();
    }
    return shown;
}
