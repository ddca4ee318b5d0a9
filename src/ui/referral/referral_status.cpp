/*
 * Maps the status words of referral and commission records to display texts and colours, and a
 * payout method to its wire word. The functions keep no state and compare exactly, so "Paid" does
 * not count as "paid".
 */
#include "ui/referral/referral_status.h"

#include "app/texts/app_localizations.h"
#include "app/theme/app_theme.h"

namespace referral_status {

bool isSubscribed(const QString &status)
{
    return status == QLatin1String("paid") || status == QLatin1String("rewarded");
}

QString referralLabel(const AppLocalizations &texts, const QString &status)
{
    if (status == QLatin1String("signup"))
        return texts.signedUp();
    // "paid" and "rewarded" share one text; an unlisted word such as "expired" is returned
    // unchanged.
    return isSubscribed(status) ? texts.subscribedStatus() : status;
}

QString commissionLabel(const AppLocalizations &texts, const QString &status)
{
    if (status == QLatin1String("pending"))
        return texts.pending();
    if (status == QLatin1String("requested"))
        return texts.withdrawing();
    if (status == QLatin1String("paid"))
        return texts.paid();
    if (status == QLatin1String("reversed"))
        return texts.reversed();
    return status;
}

QColor commissionColor(const AppTheme &theme, const QString &status)
{
    if (status == QLatin1String("requested"))
        return theme.warning;
    if (status == QLatin1String("paid"))
        return theme.primary;
    if (status == QLatin1String("reversed"))
        return theme.error;
    // Covers "pending" as well as unknown words.
    return theme.mutedText();
}

}  // namespace referral_status

QString payoutMethodWire(PayoutMethod method)
{
    // Every value but bank goes out as "wechat", so a new enumerator needs its own branch here.
    return method == PayoutMethod::bank ? QStringLiteral("bank") : QStringLiteral("wechat");
}
