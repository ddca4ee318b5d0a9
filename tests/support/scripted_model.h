/*
 * Registers a POST route on a fixture server and answers its requests from a queue of replies.
 * Tests add replies with then(), which text() and toolCall() can build, and read the received
 * bodies with requests(). The route and the object share the queue and its position under one
 * mutex, so replies can be added while the server runs.
 */
#pragma once

#include "fixture_server.h"
#include "model_events.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A model endpoint that answers the streamed requests of a turn from a
// script, one reply per request; after the script, the last reply repeats.
class ScriptedModel
{
public:
    explicit ScriptedModel(FixtureServer &server) : server_(server)
    {
        // The handler captures the shared state and not the object, so the state lives as long as
        // the route holds it.
        server.route("POST", path, [state = state_](const RecordedRequest &) {
            std::lock_guard lock(state->mutex);
            if (state->replies.empty())
                return FixtureResponse::fail(FixtureResponse::Fault::Close);
            // next keeps growing while the index stops at the last reply: with two replies, three
            // requests get 0, 1 and 1.
            const size_t index = std::min(state->next++, state->replies.size() - 1);
            return state->replies.at(index);
        });
    }

    void then(FixtureResponse reply)
    {
        std::lock_guard lock(state_->mutex);
        state_->replies.push_back(std::move(reply));
    }

    // An answer streamed in the given pieces, with usage.
    static FixtureResponse text(const std::vector<std::string> &pieces, int prompt = 100, int completion = 20,
                                int cached = 0)
    {
        // The order matters to a stream reader: text pieces, finish reason, usage, then the [DONE]
        // mark that ends the stream.
        std::vector<FixtureChunk> chunks;
        for (const std::string &piece : pieces)
            chunks.push_back({model_events::data(model_events::content(piece)), 0});
        chunks.push_back({model_events::data(model_events::finish("stop")), 0});
        chunks.push_back({model_events::data(model_events::usage(prompt, completion, cached)), 0});
        chunks.push_back({"data: [DONE]\n\n", 0});
        return FixtureResponse::sse(std::move(chunks));
    }

    // One streamed tool call, with usage.
    static FixtureResponse toolCall(const std::string &name, const Json &arguments, const std::string &id = "")
    {
        // An empty id leaves the field out of the chunk. The arguments travel as a string of JSON,
        // not as a nested object.
        const std::optional<std::string> callId = id.empty() ? std::nullopt : std::optional<std::string>(id);
        return FixtureResponse::sse({
            {model_events::data(model_events::toolCall(0, callId, name, arguments.dump())), 0},
            {model_events::data(model_events::finish("tool_calls")), 0},
            {model_events::data(model_events::usage(200, 30, 50)), 0},
            {"data: [DONE]\n\n", 0},
        });
    }

    // The bodies of the model requests so far.
    std::vector<Json> requests() const
    {
        std::vector<Json> bodies;
        for (const RecordedRequest &request : server_.requestsTo(path))
            bodies.push_back(request.json());
        return bodies;
    }

    static constexpr const char *path = "/v1/chat/completions";

private:
    struct State
    {
        std::mutex mutex;
        std::vector<FixtureResponse> replies;
        size_t next = 0;
    };

    // Held by reference, so the server must outlive this object.
    FixtureServer &server_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
