#pragma once

#include "services/backend/http_client.h"

#include <functional>
#include <optional>

// The answer's JSON, moved out of `response`, when the request succeeded and
// it has the expected kind (a list when wantList, else an object); otherwise
// none and the failure text.
std::optional<Json> answerOf(ApiResponse &response, bool wantList, QString &error);

// Delivers the answer, or logs "<failurePrefix><error>" and delivers none.
std::function<void(ApiResponse)> expecting(bool wantList, QString failurePrefix,
                                           std::function<void(std::optional<Json>)> done);
