/*
 * Runs the conversion synchronously at the clock's current time and delivers the result through
 * `done`.
 */
#include "tools/time_convert/time_convert_tool.h"

#include "core/clock.h"
#include "tools/time_convert/time_conversion.h"
#include "tools/time_convert/time_convert_modes.h"

#include <QPointer>

QString TimeConvertTool::name() const
{
    return kTimeConvertTool;
}

void TimeConvertTool::execute(Json arguments, QObject *context, ToolDone done)
{
    // QPointer turns null when its object is destroyed, so `done` is skipped if `context` is gone
    // by then, and also if it was null from the start.
    const QPointer<QObject> guard(context);
    ToolResult result = convertTime(arguments, clock_.now());
    if (guard)
        done(std::move(result));
}
