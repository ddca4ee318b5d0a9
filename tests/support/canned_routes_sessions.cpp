// Conversations kept by the standalone fixture server in memory, so that the
// application finds them again after it restarts.
#include "canned_routes.h"

#include "fixture_server.h"

#include <QDateTime>

#include <map>
#include <memory>
#include <mutex>

namespace {

// One instance is shared by the route handlers, which may run at the same time on the library's
// worker threads. Hold `mutex` while reading or changing the other fields.
struct ConversationState
{
    std::mutex mutex;
    Json sessions = Json::array();          // in creation order
    std::map<std::string, Json> messages;  // session id -> list
    Json memories = Json::array();
    // A GET before any PUT therefore already finds `user_preferences`, as an empty object.
    Json agentState = {{"user_preferences", Json::object()}};
};

std::string nowIso()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

// The caller must hold the mutex for as long as it uses the result: the pointer leads into the
// `sessions` array, and a later push_back or erase can leave it dangling. Returns null when no
// session has the id.
Json *findSession(ConversationState &state, const std::string &id)
{
    for (Json &session : state.sessions) {
        if (session.value("id", "") == id)
            return &session;
    }
    return nullptr;
}

FixtureResponse notFound()
{
    return FixtureResponse::json({{"detail", "会话不存在"}}, 404);
}

}  // namespace

void addSessionRoutes(FixtureServer &server)
{
    auto state = std::make_shared<ConversationState>();
    // The segment stops at a slash and patterns must match the whole path, so the PUT and DELETE
    // routes below do not catch ".../messages".
    const std::string sessionPath = "/api/v1/sessions/([^/]+)";

    server.route("GET", "/api/v1/sessions", [state](const RecordedRequest &) {
        std::lock_guard lock(state->mutex);
        return FixtureResponse::json(state->sessions);
    });
    server.route("POST", "/api/v1/sessions", [state](const RecordedRequest &request) {
        const Json body = request.json();
        // A body that is not JSON decodes to null, so the object test turns it away here as well.
        if (!body.is_object() || !body.contains("id"))
            return FixtureResponse::json({{"detail", "缺少会话 id"}}, 422);
        std::lock_guard lock(state->mutex);
        const std::string id = body["id"].get<std::string>();
        // Posting a known id again is harmless: the stored session comes back unchanged with 200
        // instead of 201, and the title in the new request is ignored.
        if (Json *existing = findSession(*state, id))
            return FixtureResponse::json(*existing);
        const std::string now = nowIso();
        Json session = {{"id", id}, {"title", body.value("title", "新对话")}, {"created_at", now},
                        {"updated_at", now}, {"is_pinned", false}};
        state->sessions.push_back(session);
        return FixtureResponse::json(session, 201);
    });
    server.route("PUT", sessionPath, [state](const RecordedRequest &request) {
        const std::string id = request.segmentAfter("/api/v1/sessions/");
        std::lock_guard lock(state->mutex);
        Json *session = findSession(*state, id);
        if (!session)
            return notFound();
        const Json body = request.json();
        // The title is optional; without it the request still renews `updated_at`.
        if (body.is_object() && body.contains("title"))
            (*session)["title"] = body["title"];
        (*session)["updated_at"] = nowIso();
        return FixtureResponse::json(*session);
    });
    server.route("DELETE", sessionPath, [state](const RecordedRequest &request) {
        const std::string id = request.segmentAfter("/api/v1/sessions/");
        std::lock_guard lock(state->mutex);
        Json &sessions = state->sessions;
        for (auto it = sessions.begin(); it != sessions.end(); ++it) {
            if (it->value("id", "") == id) {
                // Erasing invalidates the iterator, so the loop must not go on; the handler
                // returns from this branch. The messages are removed too, otherwise a session
                // created later with the same id would show the old ones.
                sessions.erase(it);
                state->messages.erase(id);
                return FixtureResponse::json({{"success", true}});
            }
        }
        return notFound();
    });
    server.route("GET", sessionPath + "/messages", [state](const RecordedRequest &request) {
        const std::string id = request.segmentAfter("/api/v1/sessions/");
        std::lock_guard lock(state->mutex);
        if (!findSession(*state, id))
            return notFound();
        // An unknown session has already been answered with 404; a known one without messages
        // gives an empty list. Using find avoids adding an empty entry just by reading.
        const auto it = state->messages.find(id);
        return FixtureResponse::json(it == state->messages.end() ? Json::array() : it->second);
    });
    server.route("POST", sessionPath + "/messages", [state](const RecordedRequest &request) {
        const std::string id = request.segmentAfter("/api/v1/sessions/");
        const Json body = request.json();
        if (!body.is_object() || !body.contains("id") || !body.contains("role"))
            return FixtureResponse::json({{"detail", "消息格式错误"}}, 422);
        std::lock_guard lock(state->mutex);
        Json *session = findSession(*state, id);
        if (!session)
            return notFound();
        // Only `id` and `role` are required. The session id comes from the path, so one in the
        // body has no effect.
        Json message = {{"id", body["id"]}, {"session_id", id}, {"role", body["role"]},
                        {"content", body.value("content", "")},
                        {"created_at", body.value("created_at", nowIso())},
                        {"metadata", body.value("metadata", Json::object())}};
        // The first message of a session creates a null entry here, which the next step turns into
        // an array before it is searched.
        Json &list = state->messages[id];
        if (!list.is_array())
            list = Json::array();
        for (Json &stored : list) {
            // A message sent again under its id replaces the stored one at the same position and
            // is answered with 200. A client can thus repeat an upload without making a duplicate;
            // `updated_at` of the session stays as it was.
            if (stored["id"] == message["id"]) {
                stored = message;
                return FixtureResponse::json(message);
            }
        }
        list.push_back(message);
        (*session)["updated_at"] = nowIso();
        return FixtureResponse::json(message, 201);
    });
    server.route("POST", "/api/v1/memories", [state](const RecordedRequest &request) {
        Json memory = request.json();
        if (!memory.is_object())
            return FixtureResponse::json({{"detail", "记忆格式错误"}}, 422);
        std::lock_guard lock(state->mutex);
        // Overwrites any id the client sent. Numbering by size gives "mem-1", then "mem-2", and
        // stays unique because no route here removes a memory; a route that did would need a
        // separate counter.
        memory["id"] = "mem-" + std::to_string(state->memories.size() + 1);
        state->memories.push_back(memory);
        return FixtureResponse::json(memory, 201);
    });
    server.route("GET", "/api/v1/agent-state", [state](const RecordedRequest &) {
        std::lock_guard lock(state->mutex);
        return FixtureResponse::json(state->agentState);
    });
    server.route("PUT", "/api/v1/agent-state", [state](const RecordedRequest &request) {
        const Json body = request.json();
        if (!body.is_object())
            return FixtureResponse::json({{"detail", "状态格式错误"}}, 422);
        std::lock_guard lock(state->mutex);
        // Merges at the top level only: keys absent from the body survive, but a sent
        // `user_preferences` replaces the whole stored object.
        for (const auto &[key, value] : body.items())
            state->agentState[key] = value;
        return FixtureResponse::json(state->agentState);
    });
}
