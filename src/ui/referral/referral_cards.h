#pragma once

#include "ui/referral/referral_box.h"

#include <functional>

class AppLocalizations;
struct AppTheme;
struct ReferralData;

// The parts of the referral page, each built from the page's data with the
// colours of the theme in force.

// Copies a text and shows the notice that says what was copied.
using CopyAction = std::function<void(const QString &text, const QString &notice)>;

// The share link with its copy button and the referral code chip; either
// is left out when empty.
class ReferralLinkCard : public ReferralBox
{
    Q_OBJECT
public:
    ReferralLinkCard(const ReferralData &data, const AppLocalizations &texts, const AppTheme &theme, CopyAction copy,
                     QWidget *parent);
};

// One amount of the commission account, the available one highlighted.
class AmountTile : public ReferralBox
{
    Q_OBJECT
public:
    AmountTile(const QString &label, qint64 cents, bool highlighted, const AppTheme &theme, QWidget *parent);
};

// The cash commission account and the payout button, which stays disabled
// below the payout threshold and while a request is on its way.
class CommissionCard : public ReferralBox
{
    Q_OBJECT
public:
    CommissionCard(const ReferralData &data, bool payoutSent, const AppLocalizations &texts, const AppTheme &theme,
                   std::function<void()> requestPayout, QWidget *parent);
};

// The reward rules: one block for sign-ups, one for payments, each bullet
// shown only when its share applies.
class RewardRulesCard : public ReferralBox
{
    Q_OBJECT
public:
    RewardRulesCard(const ReferralData &data, const AppLocalizations &texts, const AppTheme &theme, QWidget *parent);
};

// Sign-ups, paying friends and reward tokens side by side.
class ReferralStatsRow : public QWidget
{
    Q_OBJECT
public:
    ReferralStatsRow(const ReferralData &data, const AppLocalizations &texts, const AppTheme &theme, QWidget *parent);
};
