/*
 * Turns the backend's JSON replies into the fields of ReferralData and shortens the share link for
 * display. The three reads are independent except for `referrerPaidPct`, which both the reward
 * rules and the commission summary can set, so the summary has to be read last.
 */
#include "ui/referral/referral_data.h"

#include "ui/daily/record_fields.h"

#include <QRegularExpression>

// The fields are assigned one by one: if "paid" has the wrong type, code, link and sign-ups are
// already new while the two later counts keep their old values.
void ReferralData::readStats(const Json &stats)
{
    code = record::strictOptionalText(stats, "code");
    shareUrl = record::strictOptionalText(stats, "share_url");
    signups = record::strictWholeNumber(stats, "signups");
    paid = record::strictWholeNumber(stats, "paid");
    totalRewardTokens = record::strictWholeNumber(stats, "total_reward_tokens");
}

void ReferralData::readRewardRules(const Json &rules)
{
    referrerSignupPct = record::strictWholeNumber(rules, "referrer_signup_pct");
    referredSignupPct = record::strictWholeNumber(rules, "referred_signup_pct");
    referrerPaidPct = record::strictWholeNumber(rules, "referrer_paid_pct");
    referredPaidPct = record::strictWholeNumber(rules, "referred_paid_pct");
}

void ReferralData::readCommission(const Json &summary)
{
    pendingCents = record::strictWholeNumber(summary, "pending_cents");
    inCoolingCents = record::strictWholeNumber(summary, "in_cooling_cents");
    lifetimeCents = record::strictWholeNumber(summary, "lifetime_cents");
    paidCents = record::strictWholeNumber(summary, "paid_cents");
    minPayoutCents = record::strictWholeNumber(summary, "min_payout_cents");
    commissionPercent = record::strictWholeNumber(summary, "commission_percent");
    recurring = record::strictFlag(summary, "recurring");
    commissionEnabled = record::strictFlag(summary, "commission_enabled");
    coolingDays = record::strictWholeNumber(summary, "cooling_days");
    // The summary's own rate replaces the one from the rules: 10 there and 15 here gives 15, and
    // without the field 10 stays.
    if (const std::optional<qint64> own = record::strictInteger(summary, "referrer_paid_pct"))
        referrerPaidPct = *own;
}

QString displayedShareUrl(const QString &shareUrl)
{
    static const QRegularExpression prefix(QStringLiteral("^https?://(www\\.)?"));
    return QString(shareUrl).remove(prefix);
}
