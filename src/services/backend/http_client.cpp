#include "services/backend/http_client.h"

#include "services/backend/auth_interceptor.h"

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <memory>

namespace {

// Larger answers are decoded on a worker thread: a long list takes longer to
// decode than a frame lasts.
constexpr qsizetype decodeAsideBytes = 64 * 1024;

// Hands done the result with its body decoded; the answer reaches done on
// context's thread, and never once context is gone.
void deliverDecoded(const HttpResult &result, QObject *context, std::function<void(ApiResponse)> done)
{
    if (result.body.size() < decodeAsideBytes)
        return done(ApiResponse{result, json::parse(result.body).value_or(Json())});
    // The answer moves from the worker to done: a long list is never copied.
    auto response = std::make_shared<ApiResponse>(ApiResponse{result, Json()});
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> decoded = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, response] {
        response->json = json::parse(response->http.body).value_or(Json());
        promise->finish();
    });
    decoded.then(context, [response, done = std::move(done)] { done(std::move(*response)); });
}

}  // namespace

ApiRequest listRequest(const QString &path)
{
    ApiRequest request;
    request.path = path;
    request.maxAnswerBytes = listAnswerBytes;
    return request;
}

std::optional<QString> ApiResponse::detail() const
{
    return json::stringAt(json, "detail");
}

HttpClient::HttpClient(HttpTransport &transport, Options options)
    : transport_(transport), options_(std::move(options))
{
}

HttpCall *HttpClient::send(const ApiRequest &request, QObject *context,
                           std::function<void(ApiResponse)> done)
{
    HttpRequest http;
    http.method = request.method;
    QUrl url(options_.baseUrl + request.path);
    if (!request.query.isEmpty()) {
        // QUrlQuery leaves a '+' bare, and servers read a bare '+' in a query
        // as a space: "a+b@x.com" would arrive as "a b@x.com".
        QString encoded = request.query.query(QUrl::FullyEncoded);
        encoded.replace(u'+', QStringLiteral("%2B"));
        url.setQuery(encoded, QUrl::StrictMode);
    }
    http.url = url;
    http.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    http.headers.append(qMakePair(QByteArray("Accept"), QByteArray("application/json")));
    if (request.body)
        http.body = json::toBytes(*request.body);
    http.connectTimeoutMs = request.connectTimeoutMs.value_or(options_.connectTimeoutMs);
    http.sendTimeoutMs = options_.sendTimeoutMs;
    http.receiveTimeoutMs = request.receiveTimeoutMs.value_or(options_.receiveTimeoutMs);
    http.maxBodyBytes = request.maxAnswerBytes.value_or(options_.maxAnswerBytes);

    AuthInterceptor *interceptor = options_.interceptor;
    std::optional<QString> sentToken;
    if (interceptor)
        sentToken = interceptor->prepare(http);

    return transport_.send(http, context,
                           [interceptor, sentToken, context, done = std::move(done)](const HttpResult &result) {
                               if (!result.ok() && interceptor)
                                   interceptor->onFailure(result, sentToken);
                               deliverDecoded(result, context, done);
                           });
}

HttpCall *HttpClient::get(const QString &path, QObject *context, std::function<void(ApiResponse)> done,
                          const QUrlQuery &query)
{
    ApiRequest request;
    request.path = path;
    request.query = query;
    return send(request, context, std::move(done));
}

HttpCall *HttpClient::post(const QString &path, const Json &body, QObject *context,
                           std::function<void(ApiResponse)> done)
{
    ApiRequest request;
    request.method = "POST";
    request.path = path;
    request.body = body;
    return send(request, context, std::move(done));
}
