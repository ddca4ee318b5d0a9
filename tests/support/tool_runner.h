#pragma once

#include "backend_fixture.h"

#include "tools/tool.h"

// A fixture server with the canned chart answers, for running chart tools.
struct ToolFixture : BackendFixture
{
    ToolFixture() { addCannedRoutes(server); }

    ToolResult run(Tool &tool, const Json &arguments)
    {
        const auto result =
            awaitResult<ToolResult>([&](auto done) { tool.execute(arguments, &context, done); }, 20'000);
        return result.value_or(ToolResult::failure(QStringLiteral("no result"), QString()));
    }

    // The bodies (or, for GET, nothing) sent to a path under /api/v1.
    std::vector<Json> bodiesTo(const std::string &path) const
    {
        std::vector<Json> bodies;
        for (const RecordedRequest &request : server.requestsTo("/api/v1" + path))
            bodies.push_back(request.json());
        return bodies;
    }

    Json onlyBodyTo(const std::string &path) const
    {
        const auto bodies = bodiesTo(path);
        return bodies.size() == 1 ? bodies.front() : Json();
    }

    // Answers a path with the given status and JSON body.
    void answer(const std::string &method, const std::string &path, const Json &body, int status = 200)
    {
        server.routeJson(method, "/api/v1" + path, body, status);
    }
};

// base with the entries of extra added or replaced.
inline Json merged(Json base, const Json &extra)
{
    base.update(extra);
    return base;
}

inline QString errorOf(const ToolResult &result)
{
    return result.error.value_or(QString());
}

inline const Json &dataOf(const ToolResult &result)
{
    static const Json null;
    return result.data ? *result.data : null;
}
const Json &dataOf(const ToolResult &&) = delete;  // would dangle

// The keys of a map in their order.
inline QStringList keysOf(const Json &map)
{
    QStringList keys;
    for (const auto &[key, value] : map.items())
        keys << QString::fromStdString(key);
    return keys;
}

inline QString text(const Json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
}
