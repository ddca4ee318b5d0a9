#pragma once

#include "ui/daily/record_fields.h"

#include <optional>

// The sky report's star status: an object, a text holding one, or a plain
// text of "<planet>: <state>" entries. None for anything else; never fails.
std::optional<StarStatus> parseStarStatus(const Json *value);

// Splits a plain text at every planet name followed by ": " into one entry
// per planet, in order of first appearance; a repeated name keeps its first
// place and takes the later state. None when no planet name matches.
std::optional<StarStatus> parseStarStatusText(const QString &text);
