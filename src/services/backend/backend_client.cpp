#include "services/backend/backend_client.h"

#include "core/log.h"
#include "core/preference_store.h"

namespace {

HttpClient::Options apiOptions(const QString &serverBaseUrl, AuthInterceptor *interceptor)
{
    HttpClient::Options options;
    options.baseUrl = serverBaseUrl + QStringLiteral("/api/v1");
    options.connectTimeoutMs = 30'000;
    options.receiveTimeoutMs = 180'000;
    options.sendTimeoutMs = 60'000;
    options.maxAnswerBytes = answerBytes;
    options.interceptor = interceptor;
    return options;
}

HttpClient::Options rootOptions(const QString &serverBaseUrl)
{
    HttpClient::Options options;
    options.baseUrl = serverBaseUrl;
    options.connectTimeoutMs = 15'000;
    // Limits of its own for the answer too, so that no request waits forever.
    options.receiveTimeoutMs = 180'000;
    options.sendTimeoutMs = 60'000;
    options.maxAnswerBytes = answerBytes;
    return options;
}

}  // namespace

BackendClient::BackendClient(HttpTransport &transport, PreferenceStore &preferences, const QString &serverBaseUrl,
                             QObject *parent)
    : QObject(parent), preferences_(preferences), apiClient_(transport, apiOptions(serverBaseUrl, &interceptor_)),
      rootClient_(transport, rootOptions(serverBaseUrl))
{
}

void BackendClient::setToken(std::optional<QString> token)
{
    interceptor_.setToken(std::move(token));
}

const std::optional<QString> &BackendClient::token() const
{
    return interceptor_.token();
}

void BackendClient::setOnUnauthorized(std::function<void()> callback)
{
    interceptor_.setOnUnauthorized(std::move(callback));
}

void BackendClient::checkHealth(QObject *context, std::function<void(bool)> done)
{
    rootClient_.get(QStringLiteral("/health"), context, [done = std::move(done)](const ApiResponse &response) {
        if (!response.ok()) {
            logline::warn(QStringLiteral("健康检查失败: ") + response.error());
            logline::warn(QStringLiteral("状态码: ") +
                          (response.http.status ? QString::number(response.http.status) : QString()));
            logline::warn(QStringLiteral("响应数据: ") + QString::fromUtf8(response.http.body));
            done(false);
            return;
        }
        done(json::stringAt(response.json, "status") == QStringLiteral("healthy"));
    });
}

std::optional<QString> BackendClient::prefsGetString(const QString &key)
{
    QSettings &settings = preferences_.settings();
    QString error;
    if (settings.status() != QSettings::NoError) {
        error = QStringLiteral("preference store not loadable");
    } else {
        if (!settings.contains(key))
            return std::nullopt;
        const QVariant value = settings.value(key);
        if (value.typeId() == QMetaType::QString)
            return value.toString();
        error = QStringLiteral("stored value is not a text (%1)").arg(QString::fromLatin1(value.typeName()));
    }
    logline::warn(QStringLiteral("[prefsGetString] 读取失败 key=") + key + QStringLiteral(": ") + error);
    return std::nullopt;
}

void BackendClient::prefsSetString(const QString &key, const QString &value)
{
    QSettings &settings = preferences_.settings();
    settings.setValue(key, value);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        logline::warn(QStringLiteral("[prefsSetString] 写入失败 key=") + key +
                      QStringLiteral(": preference store not writable"));
}

void BackendClient::prefsRemove(const QString &key)
{
    QSettings &settings = preferences_.settings();
    settings.remove(key);
    settings.sync();
}
