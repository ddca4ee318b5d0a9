#include "ui/admin/admin_records.h"

#include "data/store/server_time.h"
#include "ui/daily/record_fields.h"

namespace {

const Json *present(const Json &object, const char *key)
{
    const Json *value = record::member(object, key);
    return value && !value->is_null() ? value : nullptr;
}

// The member as T when it has the JSON type `is` tests for; `fallback` when
// missing or null; any other type rejects the answer.
template <typename T>
T typedAt(const Json &object, const char *key, T fallback, bool (Json::*is)() const noexcept, const char *kind)
{
    const Json *value = present(object, key);
    if (!value)
        return fallback;
    if (!(value->*is)())
        throw UnreadableRecord(std::string(key) + " is not " + kind);
    return value->get<T>();
}

qint64 integerAt(const Json &object, const char *key)
{
    return typedAt<qint64>(object, key, 0, &Json::is_number_integer, "an integer");
}

double numberAt(const Json &object, const char *key)
{
    return typedAt<double>(object, key, 0.0, &Json::is_number, "a number");
}

bool flagAt(const Json &object, const char *key, bool fallback)
{
    return typedAt<bool>(object, key, fallback, &Json::is_boolean, "a boolean");
}

QString requiredText(const Json &object, const char *key)
{
    if (!present(object, key))
        throw UnreadableRecord(std::string(key) + " is missing");
    return record::strictText(object, key);
}

std::optional<QDateTime> timeAt(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    return value ? parseServerTime(*value) : std::nullopt;
}

AdminUser readUser(const Json &object)
{
    AdminUser user;
    user.id = requiredText(object, "id");
    user.username = requiredText(object, "username");
    user.email = record::strictOptionalText(object, "email");
    user.phone = record::strictOptionalText(object, "phone");
    user.role = record::strictText(object, "role", user.role);
    user.isActive = flagAt(object, "is_active", true);
    user.displayName = record::strictOptionalText(object, "display_name");
    user.createdAt = timeAt(object, "created_at");
    user.lastLoginAt = timeAt(object, "last_login_at");
    user.totalTokensUsed = integerAt(object, "total_tokens_used");
    user.totalCost = numberAt(object, "total_cost");
    return user;
}

AdminUsageRecord readUsage(const Json &object)
{
    // The identifiers must be texts, though the console does not keep them.
    requiredText(object, "id");
    requiredText(object, "user_id");
    AdminUsageRecord usage;
    usage.username = record::strictText(object, "username", usage.username);
    usage.model = record::strictText(object, "model");
    usage.promptTokens = integerAt(object, "prompt_tokens");
    usage.promptCacheTokens = integerAt(object, "prompt_cache_tokens");
    usage.completionTokens = integerAt(object, "completion_tokens");
    usage.totalTokens = integerAt(object, "total_tokens");
    usage.cost = numberAt(object, "cost");
    usage.createdAt = timeAt(object, "created_at");
    usage.messageContent = record::strictOptionalText(object, "message_content");
    usage.messageRole = record::strictOptionalText(object, "message_role");
    usage.sessionId = record::strictOptionalText(object, "session_id");
    return usage;
}

AdminSessionMessage readSessionMessage(const Json &object)
{
    requiredText(object, "id");
    AdminSessionMessage message;
    message.role = requiredText(object, "role");
    message.content = record::strictText(object, "content");
    message.createdAt = timeAt(object, "created_at");
    if (const Json *metadata = record::optionalObject(object, "metadata"))
        message.metadata = *metadata;
    return message;
}

}  // namespace

AdminStats readAdminStats(const Json &object)
{
    AdminStats stats;
    stats.totalUsers = integerAt(object, "total_users");
    stats.guestCount = integerAt(object, "guest_count");
    stats.userCount = integerAt(object, "user_count");
    stats.adminCount = integerAt(object, "admin_count");
    stats.todayTokens = integerAt(object, "today_tokens");
    stats.todayCost = numberAt(object, "today_cost");
    stats.activeUsersToday = integerAt(object, "active_users_today");
    stats.totalTokens = integerAt(object, "total_tokens");
    stats.totalCost = numberAt(object, "total_cost");
    return stats;
}

qint64 readPageTotal(const Json &page)
{
    return integerAt(page, "total");
}

QList<AdminUser> readAdminUsers(const Json &page)
{
    return record::listOf(page, "users", true, readUser);
}

QList<AdminUsageRecord> readAdminUsage(const Json &page)
{
    return record::listOf(page, "usages", true, readUsage);
}

QList<AdminConfigValue> readAdminConfigs(const Json &list)
{
    QList<AdminConfigValue> configs;
    for (const Json &element : list) {
        if (!element.is_object())
            throw UnreadableRecord("a configuration entry is not an object");
        configs.append({requiredText(element, "key"), record::strictOptionalText(element, "value")});
    }
    return configs;
}

AdminSessionDetail readAdminSessionDetail(const Json &object)
{
    requiredText(object, "session_id");
    AdminSessionDetail detail;
    detail.sessionTitle = record::strictText(object, "session_title");
    detail.username = record::strictText(object, "username", detail.username);
    detail.messages = record::listOf(object, "messages", true, readSessionMessage);
    return detail;
}
