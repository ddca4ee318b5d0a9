#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

// What the referral page shows. Each read fills the fields it manages to
// read; a reply whose field has the wrong type throws UnreadableRecord,
// leaving the fields read before it.
struct ReferralData
{
    std::optional<QString> code;
    std::optional<QString> shareUrl;
    qint64 signups = 0;
    qint64 paid = 0;
    qint64 totalRewardTokens = 0;

    qint64 referrerSignupPct = 0;
    qint64 referredSignupPct = 0;
    qint64 referrerPaidPct = 0;
    qint64 referredPaidPct = 0;

    qint64 pendingCents = 0;
    qint64 inCoolingCents = 0;
    qint64 lifetimeCents = 0;
    qint64 paidCents = 0;
    qint64 minPayoutCents = 0;
    qint64 commissionPercent = 0;
    qint64 coolingDays = 0;
    bool recurring = false;
    bool commissionEnabled = false;

    Json referrals = Json::array();    // ReferralEntry objects
    Json commissions = Json::array();  // CommissionEntry objects

    void readStats(const Json &stats);
    void readRewardRules(const Json &rules);
    void readCommission(const Json &summary);

    bool payoutPossible() const { return pendingCents >= 1 && pendingCents >= minPayoutCents; }
};

// The share link as shown: without a leading "http://" or "https://" and a
// "www." right after it (lower case only).
QString displayedShareUrl(const QString &shareUrl);
