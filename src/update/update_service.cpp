/*
 * Builds the check-update request from the installed version and reduces the reply to an
 * UpdateCheckResult. The reply passes the status check, then updateCheckFromJson, then
 * compareVersions, and done receives what is left.
 */
#include "update/update_service.h"

#include "update/version_compare.h"

namespace {
// Given to connecting, sending and receiving alike.
constexpr int checkTimeoutMs = 10'000;
}

QString updatePlatform()
{
#ifdef Q_OS_WIN
    return QStringLiteral("windows");
#else
    return QStringLiteral("linux");
#endif
}

UpdateService::UpdateService(HttpTransport &transport, const QString &serverAddress, AppVersionInfo installed)
    : client_(transport, HttpClient::Options{.baseUrl = serverAddress + QStringLiteral("/api/v1"),
                                             .connectTimeoutMs = checkTimeoutMs,
                                             .receiveTimeoutMs = checkTimeoutMs,
                                             .sendTimeoutMs = checkTimeoutMs,
                                             .maxAnswerBytes = answerBytes}),
      installed_(std::move(installed))
{
}

void UpdateService::checkForUpdate(QObject *context, std::function<void(UpdateCheckResult)> done)
{
    // The handler below captures a copy of this object and not the service itself, so it reads no
    // member when the reply comes.
    const AppVersionInfo &installed = installed_;
    bool isNumber = false;
    const qlonglong build = installed.buildNumber.toLongLong(&isNumber);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("platform"), updatePlatform());
    query.addQueryItem(QStringLiteral("version"), installed.version);
    // A build number that is not a whole number, such as "12a", is sent as 0.
    query.addQueryItem(QStringLiteral("build_number"), QString::number(isNumber ? build : 0));
    client_.get(
        QStringLiteral("/app/check-update"), context,
        [installed, done = std::move(done)](const ApiResponse &response) {
            if (!response.ok() || response.http.status != 200) {
                done({std::nullopt, true});
                return;
            }
            UpdateCheckResult result = updateCheckFromJson(response.json);
            // An offer of "1.2.0" over an installed "1.2" compares as 0 and is dropped; failed
            // stays false, so the caller sees "none".
            if (result.update && compareVersions(result.update->latestVersion, installed.version) <= 0)
                result.update.reset();
            done(std::move(result));
        },
        query);
}
