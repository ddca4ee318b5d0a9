#pragma once

#include <QStringList>

#include <optional>

// Example questions from a configuration value: a JSON array, or one question
// a line. At most six, trimmed, empty ones dropped.
QStringList parseExamplePrompts(const std::optional<QString> &value);
