// Administrator console operations of BackendClient: statistics, users,
// usage records, configuration values and one session's messages.
#include "services/backend/backend_client.h"

#include "core/log.h"
#include "core/url_path.h"

namespace {

constexpr int adminPageSize = 50;

QString userPath(const QString &userId, const char *leaf)
{
    return QStringLiteral("/admin/users/") + pathSegment(userId) + QLatin1Char('/') + QLatin1String(leaf);
}

ApiRequest putJson(const QString &path, Json body)
{
    ApiRequest request;
    request.method = "PUT";
    request.path = path;
    request.body = std::move(body);
    return request;
}

void addSearch(QUrlQuery &query, const std::optional<QString> &search)
{
    if (search && !search->isEmpty())
        query.addQueryItem(QStringLiteral("search"), *search);
}

void addPage(QUrlQuery &query, qint64 offset)
{
    query.addQueryItem(QStringLiteral("offset"), QString::number(offset));
    query.addQueryItem(QStringLiteral("limit"), QString::number(adminPageSize));
}

}  // namespace

void BackendClient::sendAdmin(ApiRequest request, AdminKind kind, const QString &failurePrefix, bool logBody,
                              QObject *context, AdminDone done)
{
    if (!request.maxAnswerBytes)
        request.maxAnswerBytes = listAnswerBytes;
    apiClient_.send(request, context,
                    [kind, failurePrefix, logBody, done = std::move(done)](const ApiResponse &response) {
                        AdminAnswer answer;
                        const int status = response.http.status;
                        answer.denied = status == 401 || status == 403;
                        QString error = response.error();
                        if (response.ok()) {
                            const bool shaped = kind == AdminKind::any ||
                                                (kind == AdminKind::list ? response.json.is_array()
                                                                         : response.json.is_object());
                            answer.ok = shaped;
                            if (shaped)
                                answer.json = response.json;
                            else
                                error = kind == AdminKind::list ? QStringLiteral("response is not a JSON list")
                                                                : QStringLiteral("response is not a JSON object");
                        }
                        if (!answer.ok) {
                            // A refused configuration value may come back in the
                            // server's error body; only the status is logged then.
                            if (!logBody && status != 0)
                                error = QStringLiteral("HTTP %1").arg(status);
                            logline::warn(failurePrefix + error);
                        }
                        done(answer);
                    });
}

void BackendClient::getAdminStats(QObject *context, AdminDone done)
{
    ApiRequest request;
    request.path = QStringLiteral("/admin/stats");
    sendAdmin(request, AdminKind::object, QStringLiteral("获取管理统计失败: "), true, context, std::move(done));
}

void BackendClient::getAdminUsers(std::optional<bool> isActive, qint64 offset, const std::optional<QString> &role,
                                  const std::optional<QString> &search, QObject *context, AdminDone done)
{
    ApiRequest request;
    request.path = QStringLiteral("/admin/users");
    addSearch(request.query, search);
    if (role)
        request.query.addQueryItem(QStringLiteral("role"), *role);
    if (isActive)
        request.query.addQueryItem(QStringLiteral("is_active"),
                                   *isActive ? QStringLiteral("true") : QStringLiteral("false"));
    addPage(request.query, offset);
    sendAdmin(request, AdminKind::object, QStringLiteral("获取用户列表失败: "), true, context, std::move(done));
}

void BackendClient::getAdminUsage(qint64 offset, const std::optional<QString> &search, QObject *context,
                                  AdminDone done)
{
    ApiRequest request;
    request.path = QStringLiteral("/admin/usage");
    addSearch(request.query, search);
    addPage(request.query, offset);
    sendAdmin(request, AdminKind::object, QStringLiteral("获取用量历史失败: "), true, context, std::move(done));
}

void BackendClient::getAdminConfigs(QObject *context, AdminDone done)
{
    ApiRequest request;
    request.path = QStringLiteral("/admin/configs");
    // The list holds secrets: a failure logs its status only.
    sendAdmin(request, AdminKind::list, QStringLiteral("获取配置列表失败: "), false, context, std::move(done));
}

void BackendClient::setAdminUserActive(const QString &userId, bool isActive, QObject *context, AdminDone done)
{
    sendAdmin(putJson(userPath(userId, "active"), Json{{"is_active", isActive}}), AdminKind::any,
              QStringLiteral("修改用户状态失败: "), true, context, std::move(done));
}

void BackendClient::setAdminUserRole(const QString &userId, const QString &role, QObject *context, AdminDone done)
{
    sendAdmin(putJson(userPath(userId, "role"), Json{{"role", json::toStd(role)}}), AdminKind::any,
              QStringLiteral("修改用户角色失败: "), true, context, std::move(done));
}

void BackendClient::getAdminSessionMessages(const QString &sessionId, QObject *context, AdminDone done)
{
    ApiRequest request;
    request.path = QStringLiteral("/admin/sessions/") + pathSegment(sessionId) + QStringLiteral("/messages");
    sendAdmin(request, AdminKind::object, QStringLiteral("获取会话消息失败: "), true, context, std::move(done));
}

void BackendClient::updateAdminConfig(const QString &key, const QString &value, QObject *context, AdminDone done)
{
    sendAdmin(putJson(QStringLiteral("/admin/configs/") + pathSegment(key), Json{{"value", json::toStd(value)}}),
              AdminKind::any, QStringLiteral("更新配置失败: "), false, context, std::move(done));
}
