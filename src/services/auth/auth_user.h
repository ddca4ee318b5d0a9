#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

enum class UserRole { guest, user, admin };

// "UserRole.guest", "UserRole.user", "UserRole.admin".
QString toString(UserRole role);
// Exact names only; anything else (missing, not a text, other case) is guest.
UserRole parseUserRole(const Json &value);

// The signed-in user as the server describes it.
struct AuthUser
{
    QString id;
    QString username;
    std::optional<QString> email;
    std::optional<QString> phone;
    UserRole role = UserRole::guest;
    std::optional<QString> displayName;
    std::optional<QString> birthDate;  // "YYYY-MM-DD"
    std::optional<QString> birthTime;  // "HH:mm"
    std::optional<QString> gender;
    std::optional<QString> birthPlace;
    std::optional<double> birthLongitude;
    std::optional<double> birthLatitude;
    std::optional<QString> birthTimezone;
};

// None when "id" or "username" is missing or not a text, or when
// "is_active" is present but not a truth value.
std::optional<AuthUser> parseAuthUser(const Json &map);

struct LoginResult
{
    QString token;
    AuthUser user;
};

// None unless "access_token" is a text and "user" parses.
std::optional<LoginResult> parseLoginResult(const Json &map);

// The fields a profile update sends; absent values clear the stored ones.
struct ProfileUpdate
{
    QString username;
    std::optional<QString> phone;  // the key is left out when absent
    QString email;
    std::optional<QString> birthDate;
    std::optional<QString> birthTime;
    std::optional<QString> gender;
    std::optional<QString> birthPlace;
    std::optional<double> birthLongitude;
    std::optional<double> birthLatitude;
    std::optional<QString> birthTimezone;
};

Json toJson(const ProfileUpdate &update);
