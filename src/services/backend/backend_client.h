#pragma once

#include "services/backend/auth_interceptor.h"
#include "services/backend/http_client.h"

#include <QMap>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class PreferenceStore;

// The one object through which the application talks to its own server.
// Every operation catches its own failures, logs one line and hands its
// neutral result to the callback.
class BackendClient : public QObject
{
    Q_OBJECT
public:
    // serverBaseUrl: the server address without "/api/v1".
    BackendClient(HttpTransport &transport, PreferenceStore &preferences, const QString &serverBaseUrl,
                  QObject *parent = nullptr);

    HttpClient &apiClient() { return apiClient_; }
    HttpClient &rootClient() { return rootClient_; }

    void setToken(std::optional<QString> token);
    const std::optional<QString> &token() const;
    void setOnUnauthorized(std::function<void()> callback);

    // The failure reason of the last SMS login or profile update.
    std::optional<QString> lastAuthError;

    void checkHealth(QObject *context, std::function<void(bool)> done);

    std::optional<QString> prefsGetString(const QString &key);
    void prefsSetString(const QString &key, const QString &value);
    void prefsRemove(const QString &key);

    // Server-supplied configuration.
    void getConfigValue(const QString &key, QObject *context, std::function<void(std::optional<QString>)> done);
    void getPublicConfig(const QStringList &keys, QObject *context,
                         std::function<void(QMap<QString, QString>)> done);
    void getHomeQuestionPrompts(QObject *context, std::function<void(QStringList)> done);

    // Conversation copies on the server. Lists and objects come back as
    // they were answered; none means the request failed (never an empty
    // list), logged here.
    void getSessions(QObject *context, std::function<void(std::optional<Json>)> done);
    void getSessionMessages(const QString &sessionId, QObject *context,
                            std::function<void(std::optional<Json>)> done);
    void createSession(const Json &body, QObject *context, std::function<void(std::optional<Json>)> done);
    // Hands over the failure text as well.
    void createMessage(const QString &sessionId, const Json &body, QObject *context,
                       std::function<void(std::optional<Json>, QString error)> done);
    void createMemory(const Json &body, QObject *context, std::function<void(std::optional<Json>)> done);
    void updateSessionTitle(const QString &sessionId, const QString &title, QObject *context,
                            std::function<void(std::optional<Json>)> done);
    // True also when the server does not have the session (404).
    void deleteSession(const QString &sessionId, QObject *context, std::function<void(bool)> done);
    void getAgentState(QObject *context, std::function<void(std::optional<Json>)> done);

private:
    PreferenceStore &preferences_;
    AuthInterceptor interceptor_;
    HttpClient apiClient_;
    HttpClient rootClient_;
};
