/*
 * Turns the server's JSON lists into referrer and payout records, and converts typed ratios and
 * request times. The record readers let UnreadableRecord pass up to readItems, which catches it
 * around the whole list, so one bad element empties the result and does not just drop out. The
 * ratio and time conversions report failure through their return value.
 */
#include "ui/admin/admin_affiliate_records.h"

#include "core/log.h"
#include "data/store/server_time.h"
#include "ui/daily/record_fields.h"

#include <QRegularExpression>

namespace {

// Gives null both for a missing key and for an explicit JSON null, so callers have one case to
// test.
const Json *present(const Json &object, const char *key)
{
    const Json *value = record::member(object, key);
    return value && !value->is_null() ? value : nullptr;
}

AdminAffiliateUser readAffiliateUser(const Json &object)
{
    AdminAffiliateUser user;
    user.id = record::strictText(object, "id");
    user.username = record::strictText(object, "username");
    user.phone = record::strictOptionalText(object, "phone");
    user.email = record::strictOptionalText(object, "email");
    user.referralCode = record::strictOptionalText(object, "referral_code");
    user.commissionEnabled = record::strictFlag(object, "commission_enabled");
    if (const Json *percent = present(object, "commission_percent")) {
        // A ratio sent as a JSON string is refused; a number is kept as text, so a fraction
        // survives.
        if (!percent->is_number())
            throw UnreadableRecord("commission_percent is not a number");
        user.commissionPercent = json::textForm(*percent);
    }
    // The check keeps "no ratio of its own" apart from a ratio of 0: assigning without it would
    // fill the optional for an absent key too.
    if (present(object, "custom_referrer_paid_pct"))
        user.rewardPercent = record::strictWholeNumber(object, "custom_referrer_paid_pct");
    user.lifetimeCents = record::strictWholeNumber(object, "lifetime_cents");
    user.paidCents = record::strictWholeNumber(object, "paid_cents");
    return user;
}

AdminPayout readPayout(const Json &object)
{
    AdminPayout payout;
    payout.id = record::strictText(object, "id");
    payout.amountCents = record::strictWholeNumber(object, "amount_cents");
    payout.method = record::strictText(object, "method");
    payout.account = record::strictText(object, "account");
    // The field's initial value doubles as the fallback, so "***" stays when the key is absent.
    payout.referrerUsername = record::strictText(object, "referrer_username", payout.referrerUsername);
    payout.status = record::strictText(object, "status");
    // The time is stored as raw JSON and not parsed here, so an odd time does not make the list
    // unreadable.
    if (const Json *requested = present(object, "requested_at"))
        payout.requestedAt = *requested;
    return payout;
}

template <typename Record>
QList<Record> readItems(const Json &items, Record (*read)(const Json &), const char *failurePrefix)
{
    try {
        return record::recordsOf(items, "items", read);
    } catch (const UnreadableRecord &error) {
        logline::warn(QString::fromUtf8(failurePrefix) + QString::fromUtf8(error.what()));
        return {};
    }
}

}  // namespace

QList<AdminAffiliateUser> readAffiliateUsers(const Json &items)
{
    return readItems(items, readAffiliateUser, "获取推广用户列表失败: ");
}

QList<AdminPayout> readAdminPayouts(const Json &items)
{
    return readItems(items, readPayout, "获取提现申请列表失败: ");
}

std::optional<qint64> readRatio(const QString &text)
{
    // The pattern runs first because toLongLong would ignore blanks around the number. Signs pass
    // it: "+30" gives 30, while "-5" matches and is then stopped by the range check.
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    if (!wholeNumber.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // A run of digits too long for 64 bits matches the pattern but clears ok.
    if (!ok || value < 0 || value > 100)
        return std::nullopt;
    return value;
}

QString formatServerTime(const Json &value)
{
    const std::optional<QDateTime> time = parseServerTime(value);
    return time ? time->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}
