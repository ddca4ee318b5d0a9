// Usage record operation of BackendClient.
#include "services/backend/backend_client.h"

#include "core/log.h"

void BackendClient::recordUsage(const std::optional<QString> &messageId, const QString &model,
                                const UsageCounts &counts, QObject *context, std::function<void(bool)> done)
{
    Json body = Json::object();
    // Without a message the key is left out and not sent as null; an optional holding an empty
    // text is still sent.
    if (messageId)
        body["message_id"] = json::toStd(*messageId);
    body["model"] = json::toStd(model);
    body["prompt_tokens"] = counts.promptTokens;
    body["completion_tokens"] = counts.completionTokens;
    // The total is sent as supplied, not added up here, so the caller must keep it consistent with
    // the prompt and completion counts.
    body["total_tokens"] = counts.totalTokens;
    body["prompt_cache_tokens"] = counts.cachedPromptTokens;
    apiClient_.post(QStringLiteral("/usage/record"), body, context, [done = std::move(done)](const ApiResponse &response) {
        if (!response.ok())
            logline::warn(QStringLiteral("上报用量失败: ") + response.error());
        done(response.ok());
    });
}
