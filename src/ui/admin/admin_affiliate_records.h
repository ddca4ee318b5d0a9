#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

#include <optional>

// One referrer as the referrer settings tab lists it.
struct AdminAffiliateUser
{
    QString id;  // empty when the server gave none: nothing can be saved then
    QString username;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> referralCode;
    bool commissionEnabled = false;
    // The account's own cash commission ratio in percent, as written by the
    // server ("30", "12.5"); none while the global default applies.
    std::optional<QString> commissionPercent;
    // The account's own token reward ratio in whole percent; none while the
    // global default applies.
    std::optional<qint64> rewardPercent;
    qint64 lifetimeCents = 0;
    qint64 paidCents = 0;

    bool operator==(const AdminAffiliateUser &) const = default;
};

// One payout request as the payout approvals tab lists it.
struct AdminPayout
{
    QString id;
    qint64 amountCents = 0;
    QString method;
    QString account;
    QString referrerUsername = QStringLiteral("***");
    QString status;
    std::optional<Json> requestedAt;  // present and not null

    bool operator==(const AdminPayout &) const = default;
};

// The elements of an "items" list. Strict: an element that is not an object,
// or a key of the wrong JSON type, makes the whole list unreadable; it is
// logged with the list request's failure text and read as empty. Missing or
// null keys give their defaults.
QList<AdminAffiliateUser> readAffiliateUsers(const Json &items);
QList<AdminPayout> readAdminPayouts(const Json &items);

// A ratio typed by the administrator: a whole decimal number from 0 to 100
// (no fraction, exponent or blank inside); none for anything else.
std::optional<qint64> readRatio(const QString &text);

// A request time as "2025-03-07 09:05" in local time; a time without a zone is
// taken as local wall time. "" when it cannot be read.
QString formatServerTime(const Json &value);
