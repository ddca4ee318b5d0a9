#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The console's statistics (GET "/admin/stats").
struct AdminStats
{
    qint64 totalUsers = 0;
    qint64 guestCount = 0;
    qint64 userCount = 0;
    qint64 adminCount = 0;
    qint64 todayTokens = 0;
    double todayCost = 0.0;
    qint64 activeUsersToday = 0;
    qint64 totalTokens = 0;
    double totalCost = 0.0;
};

// One account as the console lists it.
struct AdminUser
{
    QString id;
    QString username;
    std::optional<QString> email;
    std::optional<QString> phone;
    QString role = QStringLiteral("guest");  // any other text is kept as sent
    bool isActive = true;
    std::optional<QString> displayName;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> lastLoginAt;
    qint64 totalTokensUsed = 0;
    double totalCost = 0.0;

    bool operator==(const AdminUser &) const = default;
};

// One model call as the usage records list it.
struct AdminUsageRecord
{
    QString username = QStringLiteral("未知");
    QString model;
    qint64 promptTokens = 0;
    qint64 promptCacheTokens = 0;
    qint64 completionTokens = 0;
    qint64 totalTokens = 0;
    double cost = 0.0;
    std::optional<QDateTime> createdAt;
    std::optional<QString> messageContent;
    std::optional<QString> messageRole;
    std::optional<QString> sessionId;
    bool operator==(const AdminUsageRecord &) const = default;
};

// One server configuration value; the value may be absent.
struct AdminConfigValue
{
    QString key;
    std::optional<QString> value;
};

// One message of a session opened from the console.
struct AdminSessionMessage
{
    QString role;
    QString content;
    std::optional<QDateTime> createdAt;
    std::optional<Json> metadata;  // an object when present
};

// A whole conversation as the server stores it (GET
// "/admin/sessions/<id>/messages").
struct AdminSessionDetail
{
    QString sessionTitle;
    QString username = QStringLiteral("未知");
    QList<AdminSessionMessage> messages;
};

// Strict readers: a missing required key or a key of the wrong JSON type (a
// number for a text, a fraction for an integer) rejects the whole answer
// with UnreadableRecord. Missing or null optional keys give their defaults.
AdminStats readAdminStats(const Json &object);
// The page's "total", 0 when missing or null.
qint64 readPageTotal(const Json &page);
// The rows of a users page ("users") or a usage page ("usages").
QList<AdminUser> readAdminUsers(const Json &page);
QList<AdminUsageRecord> readAdminUsage(const Json &page);
QList<AdminConfigValue> readAdminConfigs(const Json &list);
AdminSessionDetail readAdminSessionDetail(const Json &object);
