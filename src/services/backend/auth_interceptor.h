#pragma once

#include "core/http_transport.h"

#include <functional>
#include <optional>

// Attaches the bearer token to requests of the main client and drops it when
// the server answers 401 to a request that carried it.
class AuthInterceptor
{
public:
    void setToken(std::optional<QString> token) { token_ = std::move(token); }
    const std::optional<QString> &token() const { return token_; }
    void setOnUnauthorized(std::function<void()> callback) { onUnauthorized_ = std::move(callback); }

    // Adds "Authorization: Bearer <token>" when a token is held and returns
    // the token the request carries.
    std::optional<QString> prepare(HttpRequest &request) const;

    // A 401 clears the token only when the request carried the token held
    // now: an answer to a request sent before a new login, or without a
    // token, must not sign the new session out.
    void onFailure(const HttpResult &result, const std::optional<QString> &sentToken);

private:
    std::optional<QString> token_;
    std::function<void()> onUnauthorized_;
};
