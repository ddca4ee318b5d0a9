/*
 * Shows one referrer as a card and passes the use of its switch and buttons on as signals, which
 * do not name the account; user() supplies it. setUser drives the display: it puts the switch back
 * to the recorded state, stops there if the record is already shown, and otherwise refills title,
 * controls and tags. The static titleOf and tagsOf hold the rules for the texts and need no card.
 */
#include "ui/admin/affiliate_user_card.h"

#include "ui/referral/referral_format.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/live_theme.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

// A class of its own lets tags() pick out the chips among the children of tagBox_ by type.
TagChip::TagChip(const QString &text, QWidget *parent) : ConsoleBadge(parent)
{
    setObjectName(QStringLiteral("TagChip"));
    set(text, [](const AppTheme &theme) { return theme.mutedText(); });
}

AffiliateUserCard::AffiliateUserCard(QWidget *parent) : ConsoleCard(parent)
{
    setObjectName(QStringLiteral("AffiliateUserCard"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 10, 12, 8);
    layout->setSpacing(8);

    auto *header = new QHBoxLayout;
    title_ = textLabel(QString(), 15, QFont::DemiBold, themeInForce().onSurface, this);
    title_->setObjectName(QStringLiteral("affiliateTitle"));
    title_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    followForeground(title_, &AppTheme::onSurface);
    header->addWidget(title_, 1);
    switch_ = new ToggleSwitch(this);
    switch_->setObjectName(QStringLiteral("commissionSwitch"));
    switch_->setToolTip(QStringLiteral("现金返佣"));
    connect(switch_, &ToggleSwitch::clicked, this, &AffiliateUserCard::commissionToggled);
    header->addWidget(switch_);
    layout->addLayout(header);

    tagBox_ = new QWidget(this);
    // The layout installs itself on tagBox_ through its parent argument. No pointer is kept, so
    // the next line and setUser reach it through layout().
    new FlowLayout(tagBox_, 6, 6);
    tagBox_->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tagBox_);

    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 0, 0);
    commissionButton_ = consoleActionButton(this);
    commissionButton_->setObjectName(QStringLiteral("commissionRatioButton"));
    commissionButton_->setIcon(material::icon(material::payments, &AppTheme::primary));
    commissionButton_->setText(QStringLiteral("现金返佣比例"));
    connect(commissionButton_, &QToolButton::clicked, this, &AffiliateUserCard::commissionRatioRequested);
    actions->addWidget(commissionButton_);
    rewardButton_ = consoleActionButton(this);
    rewardButton_->setObjectName(QStringLiteral("rewardRatioButton"));
    rewardButton_->setIcon(material::icon(material::gift, &AppTheme::primary));
    rewardButton_->setText(QStringLiteral("Token奖励比例"));
    connect(rewardButton_, &QToolButton::clicked, this, &AffiliateUserCard::rewardRatioRequested);
    actions->addWidget(rewardButton_);
    actions->addStretch(1);
    layout->addLayout(actions);
}

QString AffiliateUserCard::titleOf(const AdminAffiliateUser &user)
{
    // The brackets stay even without a contact: an account named ann with neither phone nor email
    // gives "ann ()".
    return user.username + QStringLiteral(" (") + user.phone.value_or(user.email.value_or(QString())) +
           QLatin1Char(')');
}

QStringList AffiliateUserCard::tagsOf(const AdminAffiliateUser &user)
{
    QStringList tags;
    if (user.referralCode)
        tags << QStringLiteral("邀请码: ") + *user.referralCode;
    // A rate that is set shows as its value, so a set 0 reads 0% and not the default. The
    // commission rate is already text and is shown as stored, while the reward rate is a number
    // formatted here. The percentages in the default texts are fixed wording and do not follow any
    // setting.
    tags << QStringLiteral("现金返佣: ") +
                (user.commissionPercent ? *user.commissionPercent + QLatin1Char('%') : QStringLiteral("默认(20%)"));
    tags << QStringLiteral("Token奖励: ") + (user.rewardPercent ? QString::number(*user.rewardPercent) + QLatin1Char('%')
                                                                 : QStringLiteral("默认(10%)"));
    tags << QStringLiteral("累计返佣: ") + formatCents(user.lifetimeCents);
    tags << QStringLiteral("已提现: ") + formatCents(user.paidCents);
    return tags;
}

void AffiliateUserCard::setUser(const AdminAffiliateUser &user)
{
    // The switch may show a click the server refused: it always shows the
    // account's state again.
    switch_->setChecked(user.commissionEnabled);
    // shown_ covers the first call: a record equal to the default-constructed user_ would
    // otherwise pass as already shown and leave the card blank.
    if (shown_ && user == user_)
        return;
    shown_ = true;
    user_ = user;
    title_->setText(titleOf(user));
    // Nothing can be saved for an account the server named no id for.
    for (QWidget *control : {static_cast<QWidget *>(switch_), static_cast<QWidget *>(commissionButton_),
                             static_cast<QWidget *>(rewardButton_)})
        control->setEnabled(!user.id.isEmpty());
    QLayout *tags = tagBox_->layout();
    // takeAt only removes the entry from the layout, so the chip and its layout item each have to
    // be deleted. Taking index 0 until null comes back empties the row.
    while (QLayoutItem *item = tags->takeAt(0)) {
        // Deleted at once and not by deleteLater, so that a call to tags() straight after setUser
        // does not find old chips.
        delete item->widget();
        delete item;
    }
    for (const QString &text : tagsOf(user))
        tags->addWidget(new TagChip(text, tagBox_));
}

QString AffiliateUserCard::title() const
{
    return title_->text();
}

// Reads back the chips on the card instead of asking tagsOf, so the list is empty before the first
// setUser.
QStringList AffiliateUserCard::tags() const
{
    QStringList texts;
    for (const TagChip *chip : tagBox_->findChildren<TagChip *>(Qt::FindDirectChildrenOnly))
        texts << chip->text();
    return texts;
}
