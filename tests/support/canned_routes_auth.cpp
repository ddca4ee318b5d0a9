// Canned accounts: SMS login with the code the standalone server prints,
// password login once a password is set, the current user by bearer token,
// profile updates, account deletion, and the event and usage reports.
#include "canned_routes.h"

#include "fixture_server.h"

#include <QRandomGenerator>

#include <map>
#include <memory>
#include <mutex>

namespace {

// Accounts, tokens and passwords, tied together by phone number. The methods do not lock: callers
// hold the mutex across the call and while using a returned pointer, and locking again inside
// would deadlock. Each phone in phoneByToken must have an entry in usersByPhone.
struct Accounts
{
    std::mutex mutex;
    std::map<std::string, Json> usersByPhone;
    std::map<std::string, std::string> phoneByToken;
    std::map<std::string, std::string> passwordByPhone;
    int nextId = 1;

    // Finds the account through the token's phone; nullptr for a missing header, another scheme or
    // an unknown token. The prefix is compared exactly, including its case and the space.
    Json *userFor(const RecordedRequest &request)
    {
        const std::string header = request.header("Authorization");
        const std::string prefix = "Bearer ";
        if (header.rfind(prefix, 0) != 0)
            return nullptr;
        const auto phone = phoneByToken.find(header.substr(prefix.size()));
        if (phone == phoneByToken.end())
            return nullptr;
        // at() would throw for a token whose account is gone, which is why remove drops the tokens
        // too.
        return &usersByPhone.at(phone->second);
    }

    // The first login with a phone creates its account; later ones reuse it. Each login adds a
    // token and leaves the earlier ones working.
    Json login(const std::string &phone)
    {
        auto user = usersByPhone.find(phone);
        if (user == usersByPhone.end()) {
            const std::string id = "u-" + std::to_string(nextId++);
            // "13912345678" gives "5678" and the name "用户5678". The length test keeps the
            // subtraction from wrapping around for shorter input.
            const std::string tail = phone.size() > 4 ? phone.substr(phone.size() - 4) : phone;
            user = usersByPhone
                       .emplace(phone, Json{{"id", id},
                                            {"username", "用户" + tail},
                                            {"email", nullptr},
                                            {"phone", phone},
                                            {"role", phone == cannedAdminPhone() ? "admin" : "user"},
                                            {"display_name", nullptr},
                                            {"is_active", true}})
                       .first;
        }
        const std::string token = "fixture-token-" + std::to_string(QRandomGenerator::global()->generate64());
        phoneByToken[token] = phone;
        return {{"access_token", token}, {"token_type", "bearer"}, {"user", user->second}};
    }

    // Pass a string of its own, not a reference to the map's key, since phone is still read after
    // the first erase. A later SMS login with the same phone starts a fresh account with a new id.
    void remove(const std::string &phone)
    {
        usersByPhone.erase(phone);
        passwordByPhone.erase(phone);
        std::erase_if(phoneByToken, [&](const auto &entry) { return entry.second == phone; });
    }
};

FixtureResponse unauthorized()
{
    return FixtureResponse::json({{"detail", "Could not validate credentials"}}, 401);
}

// Missing keys, values that are no strings and bodies that are no objects all give an empty
// string, so handlers need only one test.
std::string textAt(const Json &body, const char *key)
{
    return body.is_object() && body.contains(key) && body.at(key).is_string() ? body.at(key).get<std::string>()
                                                                              : std::string();
}

}  // namespace

const std::string &cannedSmsCode()
{
    // The upper bound is exclusive, so the code has six digits, 100000 to 999999. The static is
    // set on the first call, and later calls return the same code.
    static const std::string code = std::to_string(QRandomGenerator::global()->bounded(100000, 1000000));
    return code;
}

const std::string &cannedAdminPhone()
{
    static const std::string phone = "19900000001";
    return phone;
}

CallerLookup addAuthRoutes(FixtureServer &server, const std::string &smsCode)
{
    auto accounts = std::make_shared<Accounts>();

    server.route("POST", "/api/v1/auth/sms/send", [](const RecordedRequest &request) {
        if (textAt(request.json(), "phone").empty())
            return FixtureResponse::json({{"detail", "请输入手机号"}}, 422);
        return FixtureResponse::json({{"message", "验证码已发送"}});
    });
    server.route("POST", "/api/v1/auth/sms/login", [accounts, smsCode](const RecordedRequest &request) {
        const Json body = request.json();
        if (textAt(body, "code") != smsCode)
            return FixtureResponse::json({{"detail", "验证码错误或已过期"}}, 400);
        std::lock_guard lock(accounts->mutex);
        return FixtureResponse::json(accounts->login(textAt(body, "phone")));
    });
    server.route("POST", "/api/v1/auth/login", [accounts](const RecordedRequest &request) {
        const Json body = request.json();
        // The "email" field is looked up as a phone number, because passwords are stored by phone.
        // An account that has not set a password is refused with the same 401 as a wrong one.
        const std::string phone = textAt(body, "email");
        std::lock_guard lock(accounts->mutex);
        const auto password = accounts->passwordByPhone.find(phone);
        if (password == accounts->passwordByPhone.end() || password->second != textAt(body, "password"))
            return FixtureResponse::json({{"detail", "邮箱或密码错误"}}, 401);
        return FixtureResponse::json(accounts->login(phone));
    });
    server.route("GET", "/api/v1/auth/me", [accounts](const RecordedRequest &request) {
        std::lock_guard lock(accounts->mutex);
        const Json *user = accounts->userFor(request);
        return user ? FixtureResponse::json(*user) : unauthorized();
    });
    server.route("PUT", "/api/v1/auth/profile", [accounts](const RecordedRequest &request) {
        std::lock_guard lock(accounts->mutex);
        Json *user = accounts->userFor(request);
        if (!user)
            return unauthorized();
        const Json body = request.json();
        if (body.is_object()) {
            for (const auto &[key, value] : body.items()) {
                // These keys are ignored without an error. The phone has to stay equal to the map
                // key, as the password and deletion routes use it to find the account; the role
                // decides who counts as an administrator. Other keys are stored even if new.
                if (key != "id" && key != "role" && key != "phone")
                    (*user)[key] = value;
            }
        }
        return FixtureResponse::json(*user);
    });
    server.route("PUT", "/api/v1/auth/password/set", [accounts](const RecordedRequest &request) {
        std::lock_guard lock(accounts->mutex);
        const Json *user = accounts->userFor(request);
        if (!user)
            return unauthorized();
        const std::string password = textAt(request.json(), "new_password");
        if (password.size() < 6)
            return FixtureResponse::json({{"detail", "密码至少 6 位"}}, 422);
        accounts->passwordByPhone[user->at("phone").get<std::string>()] = password;
        return FixtureResponse::json({{"message", "密码已设置"}});
    });
    server.route("DELETE", "/api/v1/auth/account", [accounts](const RecordedRequest &request) {
        std::lock_guard lock(accounts->mutex);
        const Json *user = accounts->userFor(request);
        if (!user)
            return unauthorized();
        accounts->remove(user->at("phone").get<std::string>());
        return FixtureResponse::json({{"message", "账号已注销"}});
    });

    server.route("GET", "/api/v1/fortune/v2/today", [accounts](const RecordedRequest &request) {
        std::lock_guard lock(accounts->mutex);
        const Json *user = accounts->userFor(request);
        return user ? cannedFortune(*user) : unauthorized();
    });

    server.route("POST", "/api/v1/events/track", [](const RecordedRequest &request) {
        const Json body = request.json();
        // A body without "events" counts as zero and is still answered normally.
        const size_t count = body.is_object() && body.contains("events") ? body.at("events").size() : 0;
        return FixtureResponse::json({{"received", count}});
    });
    server.routeJson("POST", "/api/v1/usage/record", {{"ok", true}});

    // Returns a copy of the account, which stays valid after the lock is released. The lookup
    // shares the data with the routes, so a deleted account is unknown to it at once.
    return [accounts](const RecordedRequest &request) -> std::optional<Json> {
        std::lock_guard lock(accounts->mutex);
        const Json *user = accounts->userFor(request);
        return user ? std::optional<Json>(*user) : std::nullopt;
    };
}
