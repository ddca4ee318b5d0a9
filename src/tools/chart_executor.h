#pragma once

#include "tools/argument_readers.h"
#include "tools/tool.h"
#include "tools/tool_catalogue.h"

#include <exception>
#include <functional>

class BackendClient;

// A tool whose executor asks the application server for its chart.
class ChartTool : public Tool
{
public:
    explicit ChartTool(BackendClient &backend) : backend_(backend) {}

protected:
    BackendClient &backend_;
};

// What the chart executors share: their failure texts and the guard that turns
// any exception into the tool's failure.

// "Missing required parameters: a, b" + missingTail when a required argument
// is absent, else invalidText. None when the arguments pass the check.
std::optional<QString> specCheckFailure(const QString &toolName, const Json &arguments, const QString &missingTail,
                                        const QString &invalidText);

// The check's texts of the tools that ask to "retry".
std::optional<QString> standardSpecCheckFailure(const QString &toolName, const Json &arguments);

// The error of an error-map chart answer, none when it succeeded.
std::optional<QString> chartError(const Json &answer);

// The failure of a chart request: prefix + the error, or + fallback when the
// error is empty.
ToolResult chartFailure(const QString &toolName, const QString &prefix, const QString &error,
                        const QString &fallback = QStringLiteral("排盘失败，请检查网络连接"));

// Runs step; an exception ends the call with exceptionPrefix + its text.
void guarded(const QString &toolName, const QString &exceptionPrefix, const ToolDone &done,
             const std::function<void()> &step);

// Adds "time_boundary_warning" when the birth time lies within 15 minutes of
// a double-hour boundary: what a changed hour would change, and which
// candidates tool rectifies it.
void addBoundaryWarning(Json &data, int hour, int minute, const QString &consequence, const QString &candidatesTool);

// Copies source[key] (null when absent) into target[key].
void copyField(Json &target, const Json &source, const char *key);
// A value or null.
template <typename T>
Json orNull(const std::optional<T> &value)
{
    return value ? Json(*value) : Json();
}
using json::orNull;
