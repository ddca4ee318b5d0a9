#pragma once

#include "backend_fixture.h"

#include "core/url_path.h"
#include "data/store/chat_database.h"
#include "data/store/chat_sync_service.h"

#include <atomic>
#include <memory>

// The fixture server with its canned conversation routes, a signed-in
// client, a local store and the sync service on a manual clock that starts
// at the current time (the fixture stamps what it stores with real time).
struct ConversationRig
{
    BackendFixture f;
    ManualClock clock{QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch())};
    ChatDatabase db{clock, f.dir.path()};
    ChatSyncService sync{f.backend, db, clock};
    // While set, the server looks unreachable: every request is dropped.
    std::shared_ptr<std::atomic<bool>> offline = std::make_shared<std::atomic<bool>>(false);

    ConversationRig()
    {
        addCannedRoutes(f.server);
        for (const char *method : {"GET", "POST", "PUT", "DELETE"}) {
            f.server.route(method, ".*", [flag = offline](const RecordedRequest &) {
                return *flag ? FixtureResponse::fail(FixtureResponse::Fault::Close) : FixtureResponse::passOn();
            });
        }
        f.backend.setToken(QStringLiteral("token-a"));
    }

    // A request straight to the server, for seeding and inspecting it.
    ApiResponse call(QByteArray method, const QString &path, std::optional<Json> body = {})
    {
        ApiRequest request;
        request.method = std::move(method);
        request.path = path;
        request.body = std::move(body);
        return *awaitResult<ApiResponse>([&](auto done) { f.backend.apiClient().send(request, &f.context, done); });
    }

    Json serverSessions() { return call("GET", QStringLiteral("/sessions")).json; }
    Json serverMessages(const QString &sessionId)
    {
        return call("GET", QStringLiteral("/sessions/") + pathSegment(sessionId) + QStringLiteral("/messages")).json;
    }
    void seedSession(const QString &id, const QString &title)
    {
        QVERIFY(call("POST", QStringLiteral("/sessions"), Json{{"id", json::toStd(id)}, {"title", json::toStd(title)}})
                    .ok());
    }
    void seedMessage(const QString &sessionId, const QString &id, const QString &role, const QString &content,
                     const QDateTime &createdAt)
    {
        QVERIFY(call("POST", QStringLiteral("/sessions/") + pathSegment(sessionId) + QStringLiteral("/messages"),
                     Json{{"id", json::toStd(id)},
                          {"role", json::toStd(role)},
                          {"content", json::toStd(content)},
                          {"created_at", json::toStd(createdAt.toString(Qt::ISODateWithMs))}})
                    .ok());
    }

    // Lets the two waits of the retry rule pass; `others` is the number of
    // other timers pending meanwhile.
    void passRetryWaits(int others = 0)
    {
        for (int wait = 1; wait <= 2; ++wait) {
            QTRY_COMPARE(clock.pendingTimers(), others + 1);
            clock.advance(wait * 1000);
        }
    }

    size_t requestCount(const std::string &method, const std::string &path) const
    {
        size_t count = 0;
        for (const RecordedRequest &request : f.server.requestsTo(path))
            count += request.method == method ? 1 : 0;
        return count;
    }

    // Runs an operation that reports its end and waits for it.
    template <typename Start>
    bool finishes(Start start)
    {
        bool done = false;
        start([&done] { done = true; });
        return QTest::qWaitFor([&done] { return done; }, 10'000);
    }
};
