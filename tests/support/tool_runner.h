#pragma once

#include "backend_fixture.h"

#include "tools/tool.h"

// Runs one tool call against the fixture's server and waits for its result.
inline ToolResult runTool(BackendFixture &f, Tool &tool, const Json &arguments)
{
    const auto result =
        awaitResult<ToolResult>([&](auto done) { tool.execute(arguments, &f.context, done); }, 20'000);
    if (!result)
        return ToolResult::failure(QStringLiteral("no result"), QString());
    return *result;
}

inline QString errorOf(const ToolResult &result)
{
    return result.error.value_or(QString());
}
