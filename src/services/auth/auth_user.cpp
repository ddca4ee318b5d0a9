/*
 * Turns server JSON into user and login values, and a profile edit back into JSON. Parsing is
 * strict about identity and lenient about the rest: a bad id, username or is_active makes the
 * whole result empty, while a bad optional field is dropped and a bad role falls back to guest.
 * parseLoginResult builds on parseAuthUser, so a token with an unusable user is no login.
 */
#include "services/auth/auth_user.h"

namespace {

std::optional<double> numberAt(const Json &map, const char *key)
{
    const auto it = map.find(key);
    // Integers count as numbers too, so 120 is read as 120.0, while the text "120" gives no value.
    if (it == map.end() || !it->is_number())
        return std::nullopt;
    return it->get<double>();
}

Json orNull(const std::optional<QString> &text)
{
    return text ? Json(json::toStd(*text)) : Json();
}

Json orNull(const std::optional<double> &number)
{
    // Presence is tested, not the number, so a longitude of 0.0 is sent as 0.0 and not as null.
    return number ? Json(*number) : Json();
}

}  // namespace

QString toString(UserRole role)
{
    switch (role) {
    case UserRole::user:
        return QStringLiteral("UserRole.user");
    case UserRole::admin:
        return QStringLiteral("UserRole.admin");
    case UserRole::guest:
        break;
    }
    return QStringLiteral("UserRole.guest");
}

UserRole parseUserRole(const Json &value)
{
    if (value == "user")
        return UserRole::user;
    if (value == "admin")
        return UserRole::admin;
    return UserRole::guest;
}

std::optional<AuthUser> parseAuthUser(const Json &map)
{
    const std::optional<QString> id = json::stringAt(map, "id");
    const std::optional<QString> username = json::stringAt(map, "username");
    if (!id || !username)
        return std::nullopt;
    const auto active = map.find("is_active");
    // A missing is_active passes, but an explicit null is not a boolean and rejects the user.
    if (active != map.end() && !active->is_boolean())
        return std::nullopt;

    AuthUser user;
    user.id = *id;
    user.username = *username;
    user.email = json::stringAt(map, "email");
    user.phone = json::stringAt(map, "phone");
    user.role = parseUserRole(map.value("role", Json()));
    user.displayName = json::stringAt(map, "display_name");
    user.birthDate = json::stringAt(map, "birth_date");
    user.birthTime = json::stringAt(map, "birth_time");
    user.gender = json::stringAt(map, "gender");
    user.birthPlace = json::stringAt(map, "birth_place");
    user.birthLongitude = numberAt(map, "birth_longitude");
    user.birthLatitude = numberAt(map, "birth_latitude");
    user.birthTimezone = json::stringAt(map, "birth_timezone");
    return user;
}

std::optional<LoginResult> parseLoginResult(const Json &map)
{
    const std::optional<QString> token = json::stringAt(map, "access_token");
    // at() throws on a missing key, so the key is checked first.
    if (!token || !map.contains("user"))
        return std::nullopt;
    std::optional<AuthUser> user = parseAuthUser(map.at("user"));
    if (!user)
        return std::nullopt;
    return LoginResult{*token, std::move(*user)};
}

Json toJson(const ProfileUpdate &update)
{
    Json body = Json::object();
    body["username"] = json::toStd(update.username);
    if (update.phone)
        body["phone"] = json::toStd(*update.phone);
    body["email"] = json::toStd(update.email);
    // From here on an absent value is sent as an explicit null, unlike phone above.
    body["birth_date"] = orNull(update.birthDate);
    body["birth_time"] = orNull(update.birthTime);
    body["gender"] = orNull(update.gender);
    body["birth_place"] = orNull(update.birthPlace);
    body["birth_longitude"] = orNull(update.birthLongitude);
    body["birth_latitude"] = orNull(update.birthLatitude);
    body["birth_timezone"] = orNull(update.birthTimezone);
    return body;
}
