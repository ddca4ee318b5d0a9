#pragma once

#include "core/json.h"
#include "ui/referral/referral_box.h"

class AppLocalizations;
struct AppTheme;

// One friend who used the user's link or code.
class ReferralRow : public ReferralBox
{
    Q_OBJECT
public:
    ReferralRow(const Json &entry, const AppLocalizations &texts, const AppTheme &theme, QWidget *parent);
};

// One commission booking.
class CommissionRow : public ReferralBox
{
    Q_OBJECT
public:
    CommissionRow(const Json &entry, const AppLocalizations &texts, const AppTheme &theme, QWidget *parent);
};

// A history's empty state: a large muted icon above a centred text.
QWidget *emptyHistory(char32_t icon, const QString &text, const AppTheme &theme, QWidget *parent);
