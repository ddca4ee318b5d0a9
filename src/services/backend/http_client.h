#pragma once

#include "core/http_transport.h"
#include "core/json.h"

#include <QUrlQuery>

#include <functional>
#include <optional>

class AuthInterceptor;

// Answer size bounds: lists (conversations, messages, word lists, chart
// results) may be large; every other answer is small.
constexpr qint64 listAnswerBytes = 8 * 1024 * 1024;
constexpr qint64 answerBytes = 1024 * 1024;

struct ApiRequest
{
    QByteArray method = "GET";
    QString path;  // relative to the client's base address, starts with "/"
    QUrlQuery query;
    std::optional<Json> body;
    // Limits of this request only, in place of the client's.
    std::optional<int> connectTimeoutMs;
    std::optional<int> receiveTimeoutMs;
    // The largest answer accepted, in place of the client's.
    std::optional<qint64> maxAnswerBytes;
};

struct ApiResponse
{
    HttpResult http;
    Json json;  // the decoded body; null when it is not JSON

    bool ok() const { return http.ok(); }
    const QString &error() const { return http.error; }
    // The text under "detail" of a JSON error body, if any.
    std::optional<QString> detail() const;
};

// One HTTP client with a base address, default headers, time-outs and an
// optional token interceptor.
class HttpClient
{
public:
    struct Options
    {
        QString baseUrl;
        int connectTimeoutMs = 0;
        int receiveTimeoutMs = 0;
        int sendTimeoutMs = 0;
        // A larger answer fails with "answer too large (over <n> bytes)".
        qint64 maxAnswerBytes = 0;
        AuthInterceptor *interceptor = nullptr;
    };

    HttpClient(HttpTransport &transport, Options options);

    const QString &baseUrl() const { return options_.baseUrl; }

    // done gets the answer with its body decoded, only while context lives.
    // A long answer is decoded on a worker thread and arrives in a later
    // turn of the event loop.
    HttpCall *send(const ApiRequest &request, QObject *context, std::function<void(ApiResponse)> done);
    HttpCall *get(const QString &path, QObject *context, std::function<void(ApiResponse)> done,
                  const QUrlQuery &query = {});
    HttpCall *post(const QString &path, const Json &body, QObject *context,
                   std::function<void(ApiResponse)> done);

private:
    HttpTransport &transport_;
    Options options_;
};
