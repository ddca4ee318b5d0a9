#pragma once

#include "backend_fixture.h"

#include "assistant/model_config_service.h"
#include "platform/secret_store.h"
#include "services/auth/auth_provider.h"
#include "services/auth/current_user.h"
#include "services/auth/token_store.h"

#include <memory>

// A session holder against the fixture server. signIn() stores a token and
// answers "/auth/me" with a user of the given role, so the holder restores
// that user when it starts.
struct AuthFixture : BackendFixture
{
    void routeUser(const std::string &role)
    {
        server.routeJson("GET", "/api/v1/auth/me", {{"id", "u1"}, {"username", "alice"}, {"role", role}});
    }

    AuthProvider &start(Clock &timers)
    {
        auth = std::make_unique<AuthProvider>(backend, tokens, modelConfig, currentUser, timers);
        return *auth;
    }

    AuthProvider &signIn(const std::string &role, Clock &timers)
    {
        return signInAs({{"id", "u1"}, {"username", "alice"}, {"role", role}}, timers);
    }

    // Signed in as the user "/auth/me" answers with.
    AuthProvider &signInAs(const Json &user, Clock &timers)
    {
        server.routeJson("GET", "/api/v1/auth/me", user);
        secrets.write(QStringLiteral("auth_token"), QStringLiteral("tok-1"), &context, [](const QString &) {});
        AuthProvider &holder = start(timers);
        (void)QTest::qWaitFor([&holder] { return holder.user().has_value() && !holder.isRestoring(); }, 10'000);
        return holder;
    }

    MemorySecretStore secrets;
    TokenStore tokens{secrets, backend};
    ModelConfigService modelConfig{backend};
    CurrentUser currentUser;
    std::unique_ptr<AuthProvider> auth;
};
