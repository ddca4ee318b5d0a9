#pragma once

#include "ui/admin/admin_affiliate_records.h"
#include "ui/admin/console_widgets.h"

class QLabel;
class QToolButton;
class ToggleSwitch;

// A small rounded label in the muted text colour on a muted background.
class TagChip : public ConsoleBadge
{
    Q_OBJECT
public:
    TagChip(const QString &text, QWidget *parent = nullptr);
};

// One referrer of the referrer settings tab: name and contact with the cash
// commission switch, the terms and totals as tags, and the two ratio
// buttons. Its texts are the same in every language.
class AffiliateUserCard : public ConsoleCard
{
    Q_OBJECT
public:
    explicit AffiliateUserCard(QWidget *parent = nullptr);

    // Builds the card anew only when the account changed.
    void setUser(const AdminAffiliateUser &user);
    const AdminAffiliateUser &user() const { return user_; }

    QString title() const;
    QStringList tags() const;
    ToggleSwitch *commissionSwitch() const { return switch_; }
    QToolButton *commissionButton() const { return commissionButton_; }
    QToolButton *rewardButton() const { return rewardButton_; }

    // "name (contact)"; the contact is the phone, else the email, else empty.
    static QString titleOf(const AdminAffiliateUser &user);
    // The tag texts in their order; the code only when the account has one.
    static QStringList tagsOf(const AdminAffiliateUser &user);

signals:
    void commissionToggled(bool enabled);
    void commissionRatioRequested();
    void rewardRatioRequested();

private:
    AdminAffiliateUser user_;
    bool shown_ = false;
    QLabel *title_;
    ToggleSwitch *switch_;
    QWidget *tagBox_;
    QToolButton *commissionButton_;
    QToolButton *rewardButton_;
};
