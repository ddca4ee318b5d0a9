#pragma once

#include "assistant/tool_execution_step.h"
#include "core/json.h"

#include <QList>
#include <QString>

// The tool settings and frequent places learnt from the successful steps of
// a turn: {"tool_preferences": {...}, "frequent_locations": [...]}, each
// only when it holds anything; an empty object when nothing was learnt.
Json learnPreferences(const QList<ToolExecutionStep> &steps);

// The stored preferences with a learnt update merged in: a learnt setting
// fills a key its stored system entry lacks and never replaces a stored
// value, so a question never changes a saved default; new places are
// appended (unless one of the same name or coordinates is kept), at most the
// 10 newest places; the profile copies of older versions go.
Json mergePreferences(Json stored, const Json &update);

// The stored preferences with the user's own choices merged in: each system
// entry given under "tool_preferences" replaces the stored one whole, other
// stored entries and members stay; the profile copies of older versions go.
Json mergeGivenPreferences(Json stored, const Json &members);

// The tool's arguments completed from the stored preferences; nothing the
// model gave is overwritten. A `location_name` takes the coordinates of a
// place of exactly that name, and only without one of a place whose
// province contains it.
Json applyToolPreferences(const Json &preferences, const QString &toolName, Json arguments);
