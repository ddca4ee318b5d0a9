/*
 * Turns the server's answers about the sky report, the fortune and the lunar mansion into typed
 * results for callbacks. The first two go through the backend's clients, one request per call,
 * with HTTP codes and unreadable records mapped to plain outcomes. A mansion day is looked up in a
 * cache and then in a table of running requests, so callers with the same key share one download.
 * Its answer fills the cache if usable, leaves the table and resolves the shared handle.
 */
#include "ui/daily/daily_sky_service.h"

#include "core/app_flavor.h"
#include "core/clock.h"
#include "core/http_transport.h"
#include "core/log.h"
#include "services/backend/backend_client.h"
#include "ui/daily/day_keys.h"

namespace {
// In milliseconds, like the next one; each value is set for connecting and for receiving
// separately.
constexpr int kSkyReportTimeoutMs = 15'000;
constexpr int kMansionDayTimeoutMs = 15'000;
}  // namespace

DailySkyService::DailySkyService(BackendClient &backend, HttpTransport &transport, Clock &clock,
                                 QString dataDirectory, QObject *parent)
    : QObject(parent), backend_(backend), transport_(transport), clock_(clock),
      dataDirectory_(std::move(dataDirectory))
{
}

QString DailySkyService::localDayKey() const
{
    // The leading :: reaches the free function, which the member of the same name hides here.
    return ::localDayKey(clock_);
}

QString DailySkyService::beijingDayKey() const
{
    return ::beijingDayKey(clock_);
}

void DailySkyService::fetchSkyReport(QObject *context, std::function<void(std::optional<SkyReport>)> done)
{
    ApiRequest request;
    request.path = QStringLiteral("/api/v1/sky-report/today");
    // The market variant's language, whatever the interface shows.
    request.query.addQueryItem(QStringLiteral("locale"), appLanguageCode());
    request.connectTimeoutMs = kSkyReportTimeoutMs;
    request.receiveTimeoutMs = kSkyReportTimeoutMs;
    backend_.rootClient().send(request, context, [done = std::move(done)](const ApiResponse &response) {
        QString error = response.error();
        if (response.ok()) {
            // A record that cannot be read throws, and its message replaces the response's error,
            // so it is logged below like a failed request.
            try {
                return done(readSkyReport(response.json));
            } catch (const UnreadableRecord &unreadable) {
                error = QString::fromStdString(unreadable.what());
            }
        } else if (response.http.status == 404) {
            // Today's report is not made yet.
            return done(std::nullopt);
        }
        logline::warn(QStringLiteral("获取天象报告失败: ") + error);
        done(std::nullopt);
    });
}

void DailySkyService::fetchFortuneV2(QObject *context, std::function<void(FortuneV2Result)> done)
{
    // Here 400 stands for missing birth data and 404 for a fortune not ready yet; both are
    // ordinary outcomes and are not logged. Other codes and an unreadable 200 body are logged and
    // become the error status.
    backend_.apiClient().get(QStringLiteral("/fortune/v2/today"), context,
                             [done = std::move(done)](const ApiResponse &response) {
                                 QString error = response.error();
                                 if (response.ok()) {
                                     try {
                                         return done({FortuneV2Status::ok, readDailyFortuneReport(response.json)});
                                     } catch (const UnreadableRecord &unreadable) {
                                         error = QString::fromStdString(unreadable.what());
                                     }
                                 } else if (response.http.status == 400) {
                                     return done({FortuneV2Status::needBirthInfo, std::nullopt});
                                 } else if (response.http.status == 404) {
                                     return done({FortuneV2Status::pending, std::nullopt});
                                 }
                                 logline::warn(QStringLiteral("获取V2运势失败: ") + error);
                                 done({FortuneV2Status::error, std::nullopt});
                             });
}

void DailySkyService::getLunarMansionDay(const std::optional<QString> &date, QObject *context,
                                         std::function<void(std::optional<LunarMansionDay>)> done)
{
    // A call without a date gets the same key as one naming the current Beijing day: both give
    // "2024-05-01@" on that day, and so share cache and request.
    const QString key = date.value_or(beijingDayKey()) + QLatin1Char('@');
    // A cached day is delivered before this call returns, so callers must be ready for their
    // callback by then.
    if (const auto cached = mansionDays_.find(key); cached != mansionDays_.end())
        return done(cached->second);
    // operator[] inserts an empty handle for a new key, and that emptiness is what tells the first
    // caller to start the request.
    MansionRequest::Handle &request = mansionRequests_[key];
    const bool start = !request;
    if (start)
        request = MansionRequest::create();
    // A handle of its own, because the reference into the map dies when the answer erases the
    // entry.
    MansionRequest::Handle shared = request;
    // Registered before the fetch starts, so the caller is already waiting however soon the answer
    // comes.
    shared->then(context, std::move(done));
    if (start)
        fetchLunarMansionDay(key, date);
}

void DailySkyService::fetchLunarMansionDay(const QString &key, const std::optional<QString> &date)
{
    QUrlQuery query;
    if (date)
        query.addQueryItem(QStringLiteral("date"), *date);
    getPlain(QStringLiteral("/xingxiu/today"), query, kMansionDayTimeoutMs, answerBytes,
             [this, key](const HttpResult &result) {
                 // Stays empty unless the status is 200, the body parses and the mansion has a
                 // name. Only such a day is cached; after a failure the next call asks the server
                 // again.
                 std::optional<LunarMansionDay> day;
                 if (result.status == 200 && !result.body.isEmpty()) {
                     if (const std::optional<Json> body = json::parse(result.body)) {
                         LunarMansionDay read = readLunarMansionDay(*body);
                         if (!read.name.isEmpty()) {
                             mansionDays_[key] = read;
                             day = read;
                         }
                     }
                 }
                 // The entry is removed before the handle resolves. A callback that asks for the
                 // same day again then meets the cache or starts a new request, and does not join
                 // one that is already finished.
                 const MansionRequest::Handle request = mansionRequests_[key];
                 mansionRequests_.erase(key);
                 request->resolve(day);
             });
}

void DailySkyService::getPlain(const QString &path, const QUrlQuery &query, int timeoutMs, qint64 maxBytes,
                               std::function<void(const HttpResult &)> done)
{
    HttpRequest request;
    // Joined as plain text, so the path brings its own leading slash.
    QUrl url(backend_.apiClient().baseUrl() + path);
    if (!query.isEmpty())
        url.setQuery(query);
    request.url = url;
    request.connectTimeoutMs = timeoutMs;
    request.receiveTimeoutMs = timeoutMs;
    request.maxBodyBytes = maxBytes;
    // The service itself is the context, not one of the callers, because the answer updates the
    // service's tables and may serve several of them.
    transport_.send(request, this, std::move(done));
}
