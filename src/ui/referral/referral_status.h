#pragma once

#include <QColor>
#include <QString>

class AppLocalizations;
class AppTheme;

// The wire words of the referral records. Values outside these lists are
// shown as they came.
namespace referral_status {

// ReferralStatus: "signup", "paid", "rewarded"; the last two mean the same.
bool isSubscribed(const QString &status);
QString referralLabel(const AppLocalizations &texts, const QString &status);

// CommissionStatus: "pending", "requested", "paid", "reversed".
QString commissionLabel(const AppLocalizations &texts, const QString &status);
QColor commissionColor(const AppTheme &theme, const QString &status);

}  // namespace referral_status

// PayoutMethod on the wire.
enum class PayoutMethod { wechat, bank };
QString payoutMethodWire(PayoutMethod method);
