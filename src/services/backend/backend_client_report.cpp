// Report and share operations of BackendClient.
#include "services/backend/backend_client.h"

#include "core/log.h"
#include "core/url_path.h"

#include <QCoreApplication>

namespace {

// The text under key of an object answer, or the failure to log.
std::optional<QString> textIn(const ApiResponse &response, const char *key, QString &error)
{
    // Set before the first return so that an HTTP failure leaves the client's reason in it.
    // Callers should read error only when the result is nullopt.
    error = response.error();
    if (!response.ok())
        return std::nullopt;
    if (!response.json.is_object()) {
        error = QStringLiteral("response is not a JSON object");
        return std::nullopt;
    }
    const auto it = response.json.find(key);
    // Missing, null and non-text values fail alike: for {"report_id":7} the error becomes
    // "report_id is not a text". An empty text is accepted and returned.
    if (it == response.json.end() || !it->is_string()) {
        error = QStringLiteral("%1 is not a text").arg(QLatin1String(key));
        return std::nullopt;
    }
    return json::toQString(it->get<std::string>());
}

}  // namespace

// Sends a report and hands done the id the server gave it. That id is what withdrawReport later
// needs, so a success without a text "report_id" is treated as a failure.
void BackendClient::submitReport(const QString &content, const QString &messageId, const QString &reason,
                                 const QString &sessionId, QObject *context,
                                 std::function<void(std::optional<QString>)> done)
{
    Json body = Json::object();
    body["reason"] = json::toStd(reason);
    body["message_id"] = json::toStd(messageId);
    body["session_id"] = json::toStd(sessionId);
    // The excerpt is optional and its key is dropped when empty, while reason and both ids are
    // sent even if they are empty. The content is not shortened here.
    if (!content.isEmpty())
        body["content_excerpt"] = json::toStd(content);
    body["platform"] = "windows";
    body["app_version"] = json::toStd(QCoreApplication::applicationVersion());
    apiClient_.post(QStringLiteral("/report/submit"), body, context,
                    [done = std::move(done)](const ApiResponse &response) {
                        QString error;
                        const std::optional<QString> id = textIn(response, "report_id", error);
                        if (!id)
                            logline::warn(QStringLiteral("举报提交失败: ") + error);
                        done(id);
                    });
}

void BackendClient::withdrawReport(const QString &reportId, QObject *context, std::function<void(bool)> done)
{
    ApiRequest request;
    request.method = "DELETE";
    request.path = QStringLiteral("/report/") + pathSegment(reportId);
    apiClient_.send(request, context, [done = std::move(done)](const ApiResponse &response) {
        // Only ok() counts as withdrawn. A 404 is reported as false, in contrast to deleteSession,
        // which accepts it.
        if (!response.ok())
            logline::warn(QStringLiteral("举报撤回失败: ") + response.error());
        done(response.ok());
    });
}

// The caller gets nullopt both when the request failed and when the object held no usable token;
// only the log separates the cases.
void BackendClient::requestShareToken(const QString &sessionId, QObject *context,
                                      std::function<void(std::optional<QString>)> done)
{
    apiClient_.post(QStringLiteral("/share"), Json{{"session_id", json::toStd(sessionId)}}, context,
                    [done = std::move(done)](const ApiResponse &response) {
                        QString error;
                        // textIn also fills error for an object without a token, so the next test
                        // looks at the response again and does not rely on error.
                        // {"share_token":null} therefore gives nullopt with no warning.
                        const std::optional<QString> token = textIn(response, "share_token", error);
                        // An object without a token is an answer, not a failure.
                        if (!token && !(response.ok() && response.json.is_object()))
                            logline::warn(QStringLiteral("创建分享链接失败: ") + error);
                        done(token);
                    });
}

// Only builds the address and sends nothing; the token comes from requestShareToken. Token abc
// gives the API base address followed by /share/abc, so the link changes with the client's
// configured base.
QString BackendClient::shareLink(const QString &token) const
{
    return apiClient_.baseUrl() + QStringLiteral("/share/") + pathSegment(token);
}
