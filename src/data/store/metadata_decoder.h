#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

// Decodes the text of a message's metadata column into a JSON object.
// Accepts the loose form with unquoted keys and values ("{source: tool}"),
// whose values then all read as text. None for anything that is not an
// object.
std::optional<Json> decodeMetadata(const QString &text);
