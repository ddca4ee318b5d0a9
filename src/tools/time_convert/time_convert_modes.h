#pragma once

#include "core/json.h"
#include "tools/time_convert/time_conversion.h"

#include <QDateTime>
#include <QString>

// The modes of the time_convert tool, seen from the local time `now`.

// mode "current": the local now.
ToolResult convertCurrent(const QDateTime &now);

// mode "relative": "明天下午3点", "3天后", "两周前" ...
ToolResult convertRelative(const QString &query, const QDateTime &now);

// Dispatches the tool's arguments (mode, query, base_date) to the modes
// current, relative, lunar_to_solar, bazi_to_solar and era_to_solar. Every
// failure, including the calendar's own errors, comes back as a failure text.
ToolResult convertTime(const Json &arguments, const QDateTime &now);
