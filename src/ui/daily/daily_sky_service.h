#pragma once

#include "core/json.h"
#include "ui/daily/daily_fortune_report.h"
#include "ui/daily/lunar_mansion_day.h"
#include "ui/daily/shared_result.h"
#include "ui/daily/sky_report.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <map>
#include <optional>

class BackendClient;
class Clock;
class HttpTransport;
struct HttpResult;

// The client side of the server's daily features: the general sky report,
// the user's daily fortune, the lunar mansion of a day and its picture,
// which is kept in the folder "xingxiu" of the data directory and fetched
// again when the server announces a new version. Every operation catches
// its own failures and hands a neutral result to its callback.
class DailySkyService : public QObject
{
    Q_OBJECT
public:
    using ImageVersions = QMap<QString, QString>;

    DailySkyService(BackendClient &backend, HttpTransport &transport, Clock &clock, QString dataDirectory,
                    QObject *parent = nullptr);

    QString localDayKey() const;
    QString beijingDayKey() const;

    // None when the server has not made today's report yet (quietly) or on
    // any failure (logged).
    void fetchSkyReport(QObject *context, std::function<void(std::optional<SkyReport>)> done);
    void fetchFortuneV2(QObject *context, std::function<void(FortuneV2Result)> done);

    // The mansion of `date` ("YYYY-MM-DD"), of the Beijing day without one.
    // Kept once found; callers asking while a request runs share it.
    void getLunarMansionDay(const std::optional<QString> &date, QObject *context,
                            std::function<void(std::optional<LunarMansionDay>)> done);
    // The server's picture version of every mansion; kept once fetched.
    void mansionImageVersions(QObject *context, std::function<void(std::optional<ImageVersions>)> done);
    // The mansion's current picture file, downloaded when missing, not a
    // picture or of an older version; none when none can be had.
    void ensureMansionImage(const QString &name, QObject *context, std::function<void(std::optional<QString>)> done);

    QString pictureFolder() const;

signals:
    // A picture file got new content: whoever holds it decoded drops it.
    void mansionImageReplaced(const QString &file);

private:
    struct PictureEntry
    {
        QString file;
        std::optional<QString> version;
    };
    using MansionRequest = SharedResult<std::optional<LunarMansionDay>>;
    using VersionsRequest = SharedResult<std::optional<ImageVersions>>;

    void fetchLunarMansionDay(const QString &key, const std::optional<QString> &date);
    void downloadMansionImage(const QString &name, const QString &file, const std::optional<QString> &version,
                              QObject *context, std::function<void(std::optional<QString>)> done);
    bool storePicture(const QString &name, const QString &file, const std::optional<QString> &version,
                      const QByteArray &bytes);
    Json &localImageVersions();
    void writeLocalImageVersions();
    // GET under the base address with a client of its own: no token.
    void getPlain(const QString &path, const QUrlQuery &query, int timeoutMs, qint64 maxBytes,
                  std::function<void(const HttpResult &)> done);

    BackendClient &backend_;
    HttpTransport &transport_;
    Clock &clock_;
    QString dataDirectory_;
    std::map<QString, LunarMansionDay> mansionDays_;
    std::map<QString, MansionRequest::Handle> mansionRequests_;
    std::optional<ImageVersions> serverVersions_;
    VersionsRequest::Handle versionsRequest_;
    std::optional<Json> localVersions_;
    std::map<QString, PictureEntry> pictures_;
};
