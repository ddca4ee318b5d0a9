#pragma once

#include "assistant/tool_execution_step.h"
#include "core/json.h"

#include <QList>
#include <QString>

// The tool settings and frequent places learnt from the successful steps of
// a turn: {"tool_preferences": {...}, "frequent_locations": [...]}, each
// only when it holds anything; an empty object when nothing was learnt.
Json learnPreferences(const QList<ToolExecutionStep> &steps);

// The stored preferences with an update merged in: system entries replaced,
// new places appended (unless one of the same name or coordinates is kept),
// at most the 10 newest places; the profile copies of older versions go.
Json mergePreferences(Json stored, const Json &update);

// The tool's arguments completed from the stored preferences; nothing the
// model gave is overwritten. A `location_name` takes the coordinates of a
// place of exactly that name, and only without one of a place whose
// province contains it.
Json applyToolPreferences(const Json &preferences, const QString &toolName, Json arguments);

// The "tool_preferences" object of the preferences; empty when missing.
Json toolPreferencesOf(const std::optional<Json> &preferences);
