// Account operations of BackendClient.
#include "services/backend/backend_client.h"

#include <QStringList>

#include "core/log.h"

namespace {

// The answer of a successful request read by `parse`; none with `error` set
// when the request failed or the answer does not parse.
template <typename T>
std::optional<T> parsed(const ApiResponse &response, std::optional<T> (*parse)(const Json &), QString &error)
{
    if (!response.ok()) {
        error = response.error();
        return std::nullopt;
    }
    std::optional<T> value = parse(response.json);
    if (!value) {
        // Only the key names: a login answer carries the token.
        QStringList keys;
        if (response.json.is_object()) {
            for (const auto &[key, member] : response.json.items())
                keys << json::toQString(key);
        }
        error = QStringLiteral("unexpected answer (keys: ") + keys.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return value;
}

const QString loginFailedText = QStringLiteral("登录失败，请稍后重试");

// A failed login that says nothing of the code or password: no answer, a
// lost connection, a time-out or a failure of the server itself.
bool serverOrNetworkFailure(const ApiResponse &response)
{
    const int status = response.http.status;
    return !response.ok() && (status < 400 || status >= 500);
}

ApiRequest request(const QByteArray &method, const QString &path, std::optional<Json> body = std::nullopt)
{
    ApiRequest request;
    request.method = method;
    request.path = path;
    request.body = std::move(body);
    return request;
}

}  // namespace

void BackendClient::getCurrentUser(QObject *context, std::function<void(std::optional<AuthUser>)> done)
{
    apiClient_.get(QStringLiteral("/auth/me"), context, [done = std::move(done)](const ApiResponse &response) {
        QString error;
        std::optional<AuthUser> user = parsed(response, parseAuthUser, error);
        if (!user)
            logline::warn(QStringLiteral("获取用户信息失败: ") + error);
        done(std::move(user));
    });
}

void BackendClient::loginWithPassword(const QString &account, const QString &password, QObject *context,
                                      std::function<void(std::optional<LoginResult>)> done)
{
    const Json body = {{"email", json::toStd(account)}, {"password", json::toStd(password)}};
    apiClient_.post(QStringLiteral("/auth/login"), body, context,
                    [this, done = std::move(done)](const ApiResponse &response) {
                        QString error;
                        std::optional<LoginResult> result = parsed(response, parseLoginResult, error);
                        if (!result) {
                            logline::warn(QStringLiteral("登录失败: ") + error);
                            lastAuthError = serverOrNetworkFailure(response) ? std::optional(loginFailedText)
                                                                             : std::nullopt;
                        }
                        done(std::move(result));
                    });
}

void BackendClient::sendSmsCode(const QString &phone, QObject *context, std::function<void(std::optional<QString>)> done)
{
    const Json body = {{"phone", json::toStd(phone)}, {"purpose", "login"}};
    sendForFailureText(request("POST", QStringLiteral("/auth/sms/send"), body),
                       QStringLiteral("验证码发送失败，请稍后再试"), context, std::move(done));
}

void BackendClient::loginWithSmsCode(const QString &code, const std::optional<QString> &deviceId, const QString &phone,
                                     const std::optional<QString> &invitationCode, QObject *context,
                                     std::function<void(std::optional<LoginResult>)> done)
{
    Json body = {{"phone", json::toStd(phone)}, {"code", json::toStd(code)}};
    if (invitationCode && !invitationCode->isEmpty())
        body["ref_code"] = json::toStd(*invitationCode);
    if (deviceId)
        body["device_id"] = json::toStd(*deviceId);
    body["platform"] = "windows";
    apiClient_.post(QStringLiteral("/auth/sms/login"), body, context,
                    [this, done = std::move(done)](const ApiResponse &response) {
                        QString error;
                        std::optional<LoginResult> result = parsed(response, parseLoginResult, error);
                        if (!result && !response.ok()) {
                            lastAuthError = response.detail();
                            if (!lastAuthError && serverOrNetworkFailure(response))
                                lastAuthError = loginFailedText;
                        } else if (!result) {
                            logline::warn(QStringLiteral("验证码登录失败: ") + error);
                            lastAuthError = loginFailedText;
                        }
                        done(std::move(result));
                    });
}

void BackendClient::updateProfile(const ProfileUpdate &update, QObject *context,
                                  std::function<void(std::optional<AuthUser>)> done)
{
    apiClient_.send(request("PUT", QStringLiteral("/auth/profile"), toJson(update)), context,
                    [this, done = std::move(done)](const ApiResponse &response) {
                        QString error;
                        std::optional<AuthUser> user = parsed(response, parseAuthUser, error);
                        if (user)
                            return done(std::move(user));
                        if (!response.ok()) {
                            const QString status = response.http.status ? QString::number(response.http.status)
                                                                        : QStringLiteral("网络错误");
                            lastAuthError = response.detail().value_or(QStringLiteral("资料保存失败（") + status +
                                                                       QStringLiteral("）"));
                        } else {
                            lastAuthError = QStringLiteral("资料保存失败，请稍后再试");
                        }
                        logline::warn(QStringLiteral("更新资料失败: ") + error);
                        done(std::nullopt);
                    });
}

void BackendClient::setPassword(const QString &newPassword, QObject *context,
                                std::function<void(std::optional<QString>)> done)
{
    const Json body = {{"new_password", json::toStd(newPassword)}};
    sendForFailureText(request("PUT", QStringLiteral("/auth/password/set"), body),
                       QStringLiteral("保存失败，请稍后再试"), context, std::move(done));
}

void BackendClient::deleteAccount(QObject *context, std::function<void(std::optional<QString>)> done)
{
    apiClient_.send(request("DELETE", QStringLiteral("/auth/account")), context,
                    [done = std::move(done)](const ApiResponse &response) {
                        if (response.ok())
                            return done(std::nullopt);
                        const std::optional<QString> reason = response.detail();
                        logline::warn(QStringLiteral("注销账号失败: ") + reason.value_or(response.error()));
                        done(reason.value_or(QStringLiteral("注销失败，请稍后重试")));
                    });
}

void BackendClient::sendForFailureText(const ApiRequest &request, const QString &defaultText, QObject *context,
                                       std::function<void(std::optional<QString>)> done)
{
    apiClient_.send(request, context, [defaultText, done = std::move(done)](const ApiResponse &response) {
        if (response.ok())
            return done(std::nullopt);
        done(response.detail().value_or(defaultText));
    });
}
