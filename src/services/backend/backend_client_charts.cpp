// Chart request operations of BackendClient.
#include "services/backend/backend_client.h"

#include "core/log.h"

namespace {

// A JSON map sent with a GET request as its query: each value's text form.
QUrlQuery queryOf(const Json &map)
{
    // Items are stored as plain text here; HttpClient::send does the percent-encoding and also
    // turns a '+' into %2B, so encoding them here would encode twice.
    QUrlQuery query;
    // A null map has no items and gives an empty query, in which case HttpClient::send leaves the
    // URL without a query part.
    for (const auto &[key, value] : map.items())
        query.addQueryItem(json::toQString(key), json::textForm(value));
    return query;
}

// The reason of an HTTP failure: the body's "detail" (a non-text detail as
// its compact JSON text), else the client's error message.
QString failureMessage(const ApiResponse &response)
{
    // A body that is empty or does not parse leaves json null (see deliverDecoded), so this test
    // also keeps such answers away from the lookup and lets them fall through to the client's
    // error.
    if (response.json.is_object()) {
        const auto it = response.json.find("detail");
        // A null "detail" counts as missing, otherwise the reason shown would be that null. A list
        // such as {"detail":[{"msg":"x"}]} gives the text of the whole list.
        if (it != response.json.end() && !it->is_null())
            return json::compactText(*it);
    }
    return response.error();
}

// Gives failures the same JSON kind as a chart: an object, with the reason under "error". A
// ChartDone callback therefore tells failure from success by looking for that key, for example
// {"error":"response is not a JSON object"}.
Json errorMap(const QString &message)
{
    return Json{{"error", json::toStd(message)}};
}

}  // namespace

// Shared path of the chart operations that take a ChartDone. The callback gets a JSON object
// whatever the outcome: the server's own on success, an errorMap otherwise. logPrefix only marks
// the log line and is not part of the message handed to done.
void BackendClient::requestChart(const QByteArray &method, const QString &path, const Json &body,
                                 int receiveTimeoutMs, const QString &logPrefix, QObject *context, ChartDone done)
{
    ApiRequest request;
    request.method = method;
    request.path = path;
    // A GET carries the map in its query and leaves request.body unset, so no body bytes are
    // written; other methods send the map as the JSON body.
    if (method == "GET")
        request.query = queryOf(body);
    else
        request.body = body;
    // Both values replace the client's own defaults for this one request: the wait for a slow
    // calculation and the size limit for a large chart.
    request.receiveTimeoutMs = receiveTimeoutMs;
    request.maxAnswerBytes = listAnswerBytes;
    // The answer arrives after this method has returned, so the callback owns copies of what it
    // needs and captures no reference to the parameters.
    apiClient_.send(request, context, [logPrefix, done = std::move(done)](const ApiResponse &response) {
        // This test comes before the one on the JSON kind because a failed answer is often an
        // object too; without it {"detail":"..."} would reach done as if it were a chart.
        if (!response.ok()) {
            const QString message = failureMessage(response);
            logline::error(logPrefix + message);
            return done(errorMap(message));
        }
        // Reached by a successful answer holding a list, a bare value or undecodable text, the
        // last of which arrives as null.
        if (!response.json.is_object()) {
            const QString error = QStringLiteral("response is not a JSON object");
            logline::error(logPrefix + error);
            return done(errorMap(error));
        }
        done(response.json);
    });
}

// Differs from requestChart in two ways: failure is an empty optional instead of an error object,
// and an object sent with a 4xx status is passed on as an answer. The caller has to look inside
// the object to tell a result from a refusal.
void BackendClient::computeJyotish(const QString &path, const Json &body, int receiveTimeoutMs,
                                   const QString &operation, QObject *context, JyotishDone done)
{
    ApiRequest request;
    request.method = "POST";
    request.path = path;
    request.body = body;
    request.receiveTimeoutMs = receiveTimeoutMs;
    request.maxAnswerBytes = listAnswerBytes;
    apiClient_.send(request, context, [operation, done = std::move(done)](const ApiResponse &response) {
        const QString tag = QStringLiteral("[BackendClient] ") + operation;
        const int status = response.http.status;
        // Status 422 with {"detail":"..."} goes on to done as that object, while 500, or 0 when no
        // HTTP answer came, is logged and ends as nullopt.
        const bool clientError = status >= 400 && status < 500;
        if (!response.ok() && !clientError) {
            logline::error(tag + QStringLiteral(" 失败: ") + response.error());
            return done(std::nullopt);
        }
        // Applies to 4xx answers as well: a 404 with a plain text body passed the test above but
        // has no object to hand over, so it ends as nullopt.
        if (!response.json.is_object()) {
            logline::error(tag + QStringLiteral(" 异常: response is not a JSON object"));
            return done(std::nullopt);
        }
        done(response.json);
    });
}

void BackendClient::requestBaziChart(const Json &body, QObject *context, ChartDone done)
{
    // Timeouts in these calls are in milliseconds, so this waits up to 120 seconds for data.
    requestChart("POST", QStringLiteral("/bazi/chart"), body, 120'000, QStringLiteral("八字排盘失败: "), context,
                 std::move(done));
}

void BackendClient::requestLiurenChart(const Json &body, QObject *context, ChartDone done)
{
    requestChart("POST", QStringLiteral("/liuren/chart"), body, 60'000, QStringLiteral("大六壬排盘失败: "), context,
                 std::move(done));
}

void BackendClient::requestLiuyaoChart(const Json &body, QObject *context, ChartDone done)
{
    requestChart("POST", QStringLiteral("/liuyao/chart"), body, 60'000, QStringLiteral("六爻排盘失败: "), context,
                 std::move(done));
}

void BackendClient::requestQimenChart(const Json &body, QObject *context, ChartDone done)
{
    requestChart("POST", QStringLiteral("/qimen/chart"), body, 60'000, QStringLiteral("奇门遁甲排盘失败: "), context,
                 std::move(done));
}

void BackendClient::requestQizhengChart(const Json &body, QObject *context, ChartDone done)
{
    // 180 seconds is the longest receive timeout among the operations here.
    requestChart("POST", QStringLiteral("/qizheng/chart"), body, 180'000, QStringLiteral("七政四余排盘失败: "),
                 context, std::move(done));
}

void BackendClient::requestQizhengTransit(const Json &body, QObject *context, ChartDone done)
{
    requestChart("POST", QStringLiteral("/qizheng/transit"), body, 120'000,
                 QStringLiteral("七政四余流年推运失败: "), context, std::move(done));
}

void BackendClient::requestTiebanChart(const Json &body, QObject *context, ChartDone done)
{
    requestChart("POST", QStringLiteral("/tieban/chart"), body, 60'000, QStringLiteral("铁板神数排盘失败: "), context,
                 std::move(done));
}

void BackendClient::requestKaokeVerify(const Json &body, QObject *context, ChartDone done)
{
    requestChart("POST", QStringLiteral("/tieban/kaoke/verify"), body, 60'000, QStringLiteral("铁板神数验盘失败: "),
                 context, std::move(done));
}

void BackendClient::requestKaokeEightKe(const Json &query, QObject *context, ChartDone done)
{
    // Sent as GET, so the map goes through queryOf: it should be flat, since a nested object or
    // list would travel as one text value under its key.
    requestChart("GET", QStringLiteral("/tieban/kaoke/eight-ke"), query, 30'000,
                 QStringLiteral("铁板神数八刻取数失败: "), context, std::move(done));
}

void BackendClient::requestKaokePresent(const Json &query, QObject *context, ChartDone done)
{
    requestChart("GET", QStringLiteral("/tieban/kaoke/present"), query, 60'000,
                 QStringLiteral("铁板神数候选呈现失败: "), context, std::move(done));
}

void BackendClient::computeJyotishCandidates(const Json &body, QObject *context, JyotishDone done)
{
    // Goes through computeJyotish, so done must handle both nullopt and an object that came with a
    // 4xx status.
    computeJyotish(QStringLiteral("/jyotish/candidates"), body, 60'000, QStringLiteral("computeJyotishCandidates"),
                   context, std::move(done));
}

void BackendClient::computeJyotishPeriods(const Json &body, QObject *context, JyotishDone done)
{
    computeJyotish(QStringLiteral("/jyotish/periods"), body, 30'000, QStringLiteral("computeJyotishPeriods"), context,
                   std::move(done));
}

void BackendClient::computeJyotishDatablock(const Json &body, QObject *context, JyotishDone done)
{
    computeJyotish(QStringLiteral("/jyotish/datablock"), body, 60'000, QStringLiteral("computeJyotishDatablock"),
                   context, std::move(done));
}
