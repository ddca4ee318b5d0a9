/*
 * Converts at the clock's current time and wraps the outcome as a success or failure under the
 * tool's name, calling `done` before `execute` returns.
 */
#include "tools/time_convert_tool.h"

#include "core/clock.h"
#include "tools/time_convert/time_convert_modes.h"

void TimeConvertTool::execute(Json arguments, QObject *, ToolDone done)
{
    TimeConversion conversion = convertTime(arguments, clock_.now());
    done(conversion.success ? ToolResult::ok(std::move(conversion.data), name())
                            : ToolResult::failure(conversion.error, name()));
}
