#include "services/backend/api_answer.h"

#include "core/log.h"

std::optional<Json> answerOf(ApiResponse &response, bool wantList, QString &error)
{
    if (!response.ok()) {
        error = response.error();
        return std::nullopt;
    }
    if (wantList ? response.json.is_array() : response.json.is_object())
        return std::move(response.json);
    error = wantList ? QStringLiteral("response is not a JSON list") : QStringLiteral("response is not a JSON object");
    return std::nullopt;
}

std::function<void(ApiResponse)> expecting(bool wantList, QString failurePrefix,
                                           std::function<void(std::optional<Json>)> done)
{
    return [wantList, failurePrefix = std::move(failurePrefix), done = std::move(done)](ApiResponse response) {
        QString error;
        std::optional<Json> answer = answerOf(response, wantList, error);
        if (!answer)
            logline::warn(failurePrefix + error);
        done(std::move(answer));
    };
}
