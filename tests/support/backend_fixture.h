#pragma once

#include "canned_routes.h"
#include "fixture_server.h"

#include "core/clock.h"
#include "core/http_transport.h"
#include "core/preference_store.h"
#include "services/backend/backend_client.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

// A started fixture server with a BackendClient that talks to it, a private
// preference file and the real clock.
struct BackendFixture
{
    // Started before the members below read its address.
    struct StartedServer : FixtureServer
    {
        StartedServer() { start(); }
    };

    StartedServer server;
    RealClock clock;
    HttpTransport transport{clock};
    QTemporaryDir dir;
    PreferenceStore preferences{dir.filePath(QStringLiteral("prefs.ini"))};
    BackendClient backend{transport, preferences, server.baseUrl()};
    QObject context;
};

// Starts an asynchronous operation and spins the event loop until it hands
// over its result; none when it does not within the time limit.
template <typename T>
std::optional<T> awaitResult(const std::function<void(std::function<void(T)>)> &start, int timeoutMs = 10'000)
{
    std::optional<T> result;
    start([&result](T value) { result = std::move(value); });
    (void)QTest::qWaitFor([&result] { return result.has_value(); }, timeoutMs);
    return result;
}
