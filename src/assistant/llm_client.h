#pragma once

#include "assistant/completion_result.h"
#include "assistant/llm_config.h"
#include "core/http_transport.h"
#include "core/json.h"

#include <QPointer>
#include <QUrl>

#include <functional>
#include <optional>

class BackendClient;
class Clock;
class ModelConfigService;

// The end of one model request: the answer, or the failure text
// "LLM request failed: <description>".
struct CompletionOutcome
{
    CompletionResult result;
    std::optional<QString> error;

    bool ok() const { return !error; }
};

// The failure text of a model request from the transport's description of
// what went wrong (time-out phrases and "HTTP <code>: <body>" included).
QString mapRequestError(const QString &error);

// The user's bearer token goes along to the model endpoint only when it is
// the application server's own host or a subdomain of it, on the server's
// port; any other service would receive the user's login.
bool sendsUserToken(const QUrl &modelBaseUrl, const QUrl &serverBaseUrl);

// Chat-completions requests to the model endpoint of the configuration, sent
// with the transport directly (the model endpoint is not the application
// server). Results are delivered while `context` lives.
class LLMClient
{
public:
    using Done = std::function<void(const CompletionOutcome &)>;

    // Without `config`, every request uses the main values of `modelConfig`
    // as they stand at that moment.
    LLMClient(HttpTransport &transport, Clock &clock, BackendClient &backend, const ModelConfigService &modelConfig,
              std::optional<LLMConfig> config = std::nullopt);

    LLMConfig currentConfig() const;
    int effectiveMaxTokens(std::optional<int> maxTokensOverride) const;

    // A plain request; a first answer 429 is retried once after 1 s.
    void complete(const Json &messages, QObject *context, Done done);

    // A streamed request with tools. onText receives each piece of answer
    // text as soon as it is final. The returned call can be aborted.
    HttpCall *streamWithTools(bool disableThinking, std::optional<int> maxTokensOverride, const Json &messages,
                              std::function<void(const QString &)> onText, const std::optional<Json> &tools,
                              QObject *context, Done done);

private:
    HttpRequest request(const LLMConfig &config, const Json &body) const;

    HttpTransport &transport_;
    Clock &clock_;
    BackendClient &backend_;
    const ModelConfigService &modelConfig_;
    std::optional<LLMConfig> config_;
};
