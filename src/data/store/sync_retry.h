#pragma once

#include "core/json.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class Clock;

// One try of a server write: hands over the answer, or none with the
// failure text (empty when the operation just gave nothing).
using SyncAttempt = std::function<void(std::function<void(std::optional<Json> answer, QString error)>)>;

// Runs the attempt up to 3 times, waiting 1 s after the first failure and
// 2 s after the second, and logs each retry and the final failure. done gets
// the answer, or none once all tries failed. Nothing runs after context is
// gone.
void retrySync(Clock &clock, QObject *context, std::optional<QString> label, SyncAttempt attempt,
               std::function<void(std::optional<Json>)> done);
