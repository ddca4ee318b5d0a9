/*
 * Sends chat-completions requests through HttpTransport and turns each answer into a
 * CompletionOutcome. A plain request runs through sendPlain(), which may send it a second time,
 * and parseCompletion() reads the whole JSON body. A streamed request feeds its chunks to a
 * StreamReader as they arrive and takes the result from the reader when the call ends. Both kinds
 * read the configuration when they start, build URL and headers in request() and report errors
 * through failure(), so callers see one form of error text.
 */
#include "assistant/llm_client.h"

#include "assistant/llm_client_log.h"
#include "assistant/markup_tool_calls.h"
#include "assistant/model_config_service.h"
#include "assistant/stream_reader.h"
#include "core/clock.h"
#include "core/url_path.h"
#include "services/backend/backend_client.h"

#include <memory>

namespace {

CompletionOutcome failure(const QString &error)
{
    return {{}, mapRequestError(error)};
}

// A gateway or login page answered with success status is no model answer.
std::optional<QString> webPageError(const HttpResult &result)
{
    // Looks for a part of the header value, because the type can carry a suffix, as in "text/html;
    // charset=utf-8".
    if (!result.header("Content-Type").toLower().contains("text/html"))
        return std::nullopt;
    return QStringLiteral("unexpected web page answer (HTTP %1)").arg(result.status);
}

// Checks the type at each level before reading members, so a reply without a usable first choice
// still gives a result, with empty content and no tool calls.
CompletionResult parseCompletion(const QByteArray &body)
{
    const Json reply = json::parse(body).value_or(Json());
    Json message;
    if (reply.is_object()) {
        const auto choices = reply.find("choices");
        if (choices != reply.end() && choices->is_array() && !choices->empty() && choices->front().is_object())
            message = choices->front().value("message", Json());
    }

    CompletionResult result;
    result.content = json::stringAt(message, "content").value_or(QString());
    result.reasoning = json::stringAt(message, "reasoning_content");
    if (const Json calls = message.is_object() ? message.value("tool_calls", Json()) : Json(); calls.is_array()) {
        for (const Json &call : calls) {
            const Json function = call.is_object() ? call.value("function", Json()) : Json();
            // Absent arguments become the text of an empty object, and an absent id or name
            // becomes empty text, so each array entry gives one tool call in the order received.
            result.toolCalls.append({json::stringAt(call, "id").value_or(QString()),
                                     json::stringAt(function, "name").value_or(QString()),
                                     json::stringAt(function, "arguments").value_or(QStringLiteral("{}"))});
        }
    }

    // Taken before the markup is cut out below, so the log shows the length as received.
    const qsizetype contentLength = result.content.size();
    if (result.content.contains(markup::openTag)) {
        const MarkupExtraction extracted = extractMarkupToolCalls(result.content);
        // Markup carries no call id, hence the empty first field. These calls follow any
        // structured ones already in the list.
        for (const MarkupToolCall &call : extracted.calls)
            result.toolCalls.append({QString(), call.name, call.arguments});
        // Only the text outside the blocks stays as the answer: "Hi " followed by one block
        // becomes "Hi".
        result.content = extracted.text.trimmed();
        llmlog::info(QStringLiteral("🔧 DSML fallback：从 content 解析出 %1 个工具调用").arg(extracted.calls.size()));
    }
    llmlog::info(QStringLiteral("📥 收到响应，content: %1 字符, tool_calls: %2, reasoning: %3 字符")
                     .arg(contentLength)
                     .arg(result.toolCalls.size())
                     .arg(result.reasoning ? result.reasoning->size() : 0));

    if (reply.is_object() && reply.contains("usage") && reply.at("usage").is_object()) {
        result.usage = TokenUsage::fromJson(reply.at("usage"));
        llmlog::info(QStringLiteral("📊 Token 用量: ") + result.usage->summary());
    }
    return result;
}

// Free of the client object: a caller may let the client go while the request
// and its retry are still under way.
void sendPlain(HttpTransport &transport, Clock &clock, int attempt, const HttpRequest &request,
               QPointer<QObject> context, LLMClient::Done done)
{
    // The callback holds transport and clock by reference, so both must outlive the request and
    // its retry. The request is held by copy, so the retry sends the same bytes.
    transport.send(request, context, [&transport, &clock, attempt, request, context, done](const HttpResult &result) {
        if (result.ok()) {
            if (const auto error = webPageError(result)) {
                llmlog::error(QStringLiteral("❌ 请求失败: ") + *error);
                return done(failure(*error));
            }
            return done({parseCompletion(result.body), std::nullopt});
        }
        if (result.status == 429 && attempt == 0) {
            llmlog::warn(QStringLiteral("⚠️ 遇到速率限制 (429)，等待 1 秒后重试..."));
            // The wait is 1000 << 0 = 1000 ms. The second round runs with attempt 1, so another
            // 429 misses this branch and is reported as a failure.
            clock.singleShot(1000 << attempt, context, [&transport, &clock, request, context, done] {
                sendPlain(transport, clock, 1, request, context, done);
            });
            return;
        }
        // With an error status the body is logged too, as it may explain the refusal. The caller
        // gets the transport's error text in either case.
        if (result.status >= 400) {
            llmlog::error(QStringLiteral("❌ 请求失败: %1").arg(result.status));
            llmlog::error(QStringLiteral("❌ 响应体: ") + QString::fromUtf8(result.body));
        } else {
            llmlog::error(QStringLiteral("❌ 请求失败: ") + result.error);
        }
        done(failure(result.error));
    });
}

}  // namespace

QString mapRequestError(const QString &error)
{
    return QStringLiteral("LLM request failed: ") + error;
}

bool sendsUserToken(const QUrl &modelBaseUrl, const QUrl &serverBaseUrl)
{
    const QString model = modelBaseUrl.host();
    const QString server = serverBaseUrl.host();
    // Two URLs without a host would otherwise compare equal below and let the token through.
    if (model.isEmpty() || server.isEmpty())
        return false;
    // Never in the clear to a server that is itself reached encrypted.
    const QString scheme = modelBaseUrl.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != serverBaseUrl.scheme().toLower())
        return false;
    // Another port on the same host is another service.
    if (effectivePort(modelBaseUrl) != effectivePort(serverBaseUrl))
        return false;
    // The dot belongs to the suffix: for the server host "site.test", "api.site.test" matches but
    // "mysite.test" does not.
    return model == server || model.endsWith(QLatin1Char('.') + server);
}

LLMClient::LLMClient(HttpTransport &transport, Clock &clock, BackendClient &backend,
                     const ModelConfigService &modelConfig, std::optional<LLMConfig> config)
    : transport_(transport), clock_(clock), backend_(backend), modelConfig_(modelConfig), config_(std::move(config))
{
}

LLMConfig LLMClient::currentConfig() const
{
    // A copy is returned, so a request keeps the values it started with even if the service loads
    // new ones meanwhile.
    return config_ ? *config_ : modelConfig_.mainConfig();
}

int LLMClient::effectiveMaxTokens(std::optional<int> maxTokensOverride) const
{
    // Only an absent override falls back to the configuration; an override of 0 is used as given.
    return maxTokensOverride.value_or(currentConfig().maxTokens);
}

HttpRequest LLMClient::request(const LLMConfig &config, const Json &body) const
{
    HttpRequest request;
    request.method = "POST";
    // Joined as plain text: a base URL ending in "/v1" gives a URL ending in
    // "/v1/chat/completions".
    request.url = QUrl(config.baseUrl + QStringLiteral("/chat/completions"));
    request.headers.append(qMakePair(QByteArray("Authorization"), "Bearer " + config.apiKey.toUtf8()));
    request.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    const std::optional<QString> &token = backend_.token();
    // The user token travels beside the API key, not in its place. Without a token, or for a host
    // that does not qualify, the request still goes out with the API key alone.
    if (token && sendsUserToken(QUrl(config.baseUrl), QUrl(backend_.rootClient().baseUrl())))
        request.headers.append(qMakePair(QByteArray("X-User-Token"), token->toUtf8()));
    request.body = json::toBytes(body);
    return request;
}

void LLMClient::complete(const Json &messages, QObject *context, Done done)
{
    const LLMConfig config = currentConfig();
    llmlog::info(QStringLiteral("📤 发送请求到 ") + config.baseUrl);
    llmlog::info(QStringLiteral("📋 模型: ") + config.model);
    llmlog::info(QStringLiteral("📋 消息数量: %1").arg(messages.size()));
    llmlog::info(QStringLiteral("📋 工具数量: 0"));

    // "stream" is fixed to false whatever the configuration says, because parseCompletion() needs
    // the answer as one JSON body.
    const Json body = {
        {"model", json::toStd(config.model)},
        {"messages", messages},
        {"stream", false},
        {"max_tokens", effectiveMaxTokens(std::nullopt)},
        {"temperature", config.temperature},
    };
    HttpRequest http = request(config, body);
    http.headers.append(qMakePair(QByteArray("X-Internal-Task"), QByteArray("title")));
    http.connectTimeoutMs = 15'000;
    http.receiveTimeoutMs = 180'000;
    http.sendTimeoutMs = 30'000;
    http.maxBodyBytes = answerBytes;
    sendPlain(transport_, clock_, 0, http, context, std::move(done));
}

HttpCall *LLMClient::streamWithTools(bool disableThinking, std::optional<int> maxTokensOverride, const Json &messages,
                                     std::function<void(const QString &)> onText, const std::optional<Json> &tools,
                                     QObject *context, Done done)
{
    const LLMConfig config = currentConfig();
    llmlog::info(QStringLiteral("📤 发送流式+工具请求到 ") + config.baseUrl +
                 (disableThinking ? QStringLiteral("（已关思考，全部额度留给正文）") : QString()));

    Json body = {
        {"model", json::toStd(config.model)},
        {"messages", messages},
        {"stream", true},
        {"max_tokens", effectiveMaxTokens(maxTokensOverride)},
        {"temperature", config.temperature},
    };
    if (disableThinking)
        body["thinking"] = {{"type", "disabled"}};
    // "tools" and "tool_choice" are sent together or not at all, as chat-completions services
    // commonly refuse an empty tool list or a choice without tools.
    if (tools && tools->is_array() && !tools->empty()) {
        body["tools"] = *tools;
        body["tool_choice"] = "auto";
    }
    HttpRequest http = request(config, body);
    http.connectTimeoutMs = 30'000;
    http.receiveTimeoutMs = 180'000;
    http.sendTimeoutMs = 30'000;
    http.maxBodyBytes = answerBytes;  // an error answer; the stream itself goes to the reader

    // State shared by the two callbacks below, which run after this method has returned. The
    // shared pointer keeps the reader alive as long as either callback exists, and the QPointer
    // turns null if the call object is destroyed first.
    struct Stream
    {
        StreamReader reader;
        QPointer<HttpCall> call;
        bool failed = false;  // an error event was reported; the end of the call is not
    };
    auto stream = std::make_shared<Stream>(Stream{StreamReader(clock_, clock_.now(), std::move(onText)), {}});

    HttpCall *call = transport_.send(
        http, context,
        [stream, done](const HttpResult &result) {
            // The error event has already run done, so the end of the call, including one caused
            // by abort(), must not run it a second time.
            if (stream->failed)
                return;
            // A success status alone is not enough: an HTML page is turned into an error here, and
            // whatever the reader took from it is not delivered as an answer.
            const QString error = result.ok() ? webPageError(result).value_or(QString()) : result.error;
            if (!error.isEmpty()) {
                stream->reader.breakOff();
                llmlog::error(QStringLiteral("❌ 请求失败: ") + error);
                return done(failure(error));
            }
            done({stream->reader.finish(), std::nullopt});
        },
        [stream, done](const QByteArray &chunk) {
            if (stream->failed)
                return;
            stream->reader.feed(chunk);
            if (const auto &error = stream->reader.error()) {
                // Set before done() and abort(), since abort() may end the call at once and enter
                // the callback above, which then has to stay silent.
                stream->failed = true;
                llmlog::error(QStringLiteral("❌ 请求失败: ") + *error);
                done(failure(*error));
                // Checked only after done() has run, because the caller's code may have destroyed
                // the call by then.
                if (stream->call)
                    stream->call->abort();
            }
        });
    // Known only once send() has returned. A chunk handled before that would find a null pointer
    // and skip the abort, but the failed flag still makes later chunks be ignored.
    stream->call = call;
    return call;
}
