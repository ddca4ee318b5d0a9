#pragma once

#include "core/json.h"

#include <QDateTime>

#include <optional>

// A time received from the server, as local time. Null and text that is not
// ISO-8601 give none; other values are read through their text form. A time
// with a zone or offset is converted to local time; a time without one is
// read as local time when naiveIsLocal, else as UTC.
std::optional<QDateTime> parseServerTime(const Json &value, bool naiveIsLocal = true);
