#pragma once

#include "services/auth/auth_user.h"
#include "services/backend/auth_interceptor.h"
#include "services/backend/http_client.h"

#include <QMap>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class PreferenceStore;

// Model tokens used by one conversation turn.
struct UsageCounts
{
    qint64 promptTokens = 0;
    qint64 completionTokens = 0;
    qint64 totalTokens = 0;
    qint64 cachedPromptTokens = 0;
};

// The answer of an administrator request. `ok` only for a status in
// 200-299 with a body of the expected JSON kind; `denied` when the server
// refused the caller's rights (401 or 403).
struct AdminAnswer
{
    bool ok = false;
    bool denied = false;
    Json json;
};

// One change of a referrer's terms; only what is set goes into the body. A
// cleared ratio is sent as null, so that the global default applies again.
struct AffiliateUserUpdate
{
    std::optional<bool> commissionEnabled;
    std::optional<qint64> commissionPercent;
    std::optional<qint64> rewardPercent;
    bool clearCommissionPercent = false;
    bool clearRewardPercent = false;

    Json body() const;
};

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

    // The failure reason of the last login or profile update; after a
    // password login only the text for a server or network failure.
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

    // Account operations. sendSmsCode, setPassword and deleteAccount hand over
    // a failure text, none on success.
    void getCurrentUser(QObject *context, std::function<void(std::optional<AuthUser>)> done);
    void loginWithPassword(const QString &account, const QString &password, QObject *context,
                           std::function<void(std::optional<LoginResult>)> done);
    void sendSmsCode(const QString &phone, QObject *context, std::function<void(std::optional<QString>)> done);
    void loginWithSmsCode(const QString &code, const std::optional<QString> &deviceId, const QString &phone,
                          const std::optional<QString> &invitationCode, QObject *context,
                          std::function<void(std::optional<LoginResult>)> done);
    void updateProfile(const ProfileUpdate &update, QObject *context,
                       std::function<void(std::optional<AuthUser>)> done);
    void setPassword(const QString &newPassword, QObject *context, std::function<void(std::optional<QString>)> done);
    void deleteAccount(QObject *context, std::function<void(std::optional<QString>)> done);

    // Event tracking: true when the batch was delivered.
    void trackEvents(const Json &events, QObject *context, std::function<void(bool)> done);

    // Usage records: true when the server took the record.
    void recordUsage(const std::optional<QString> &messageId, const QString &model, const UsageCounts &counts,
                     QObject *context, std::function<void(bool)> done);

    // Chart requests. The first family always answers with a map, which holds
    // "error" on failure; the Jyotish family answers with none on failure and
    // passes 4xx bodies through, so that the server's own verdict is read.
    using ChartDone = std::function<void(Json)>;
    using JyotishDone = std::function<void(std::optional<Json>)>;
    void requestBaziChart(const Json &body, QObject *context, ChartDone done);
    void requestLiurenChart(const Json &body, QObject *context, ChartDone done);
    void requestLiuyaoChart(const Json &body, QObject *context, ChartDone done);
    void requestQimenChart(const Json &body, QObject *context, ChartDone done);
    void requestQizhengChart(const Json &body, QObject *context, ChartDone done);
    void requestQizhengTransit(const Json &body, QObject *context, ChartDone done);
    void requestTiebanChart(const Json &body, QObject *context, ChartDone done);
    void requestKaokeVerify(const Json &body, QObject *context, ChartDone done);
    void requestKaokeEightKe(const Json &query, QObject *context, ChartDone done);
    void requestKaokePresent(const Json &query, QObject *context, ChartDone done);
    void computeJyotishCandidates(const Json &body, QObject *context, JyotishDone done);
    void computeJyotishPeriods(const Json &body, QObject *context, JyotishDone done);
    void computeJyotishDatablock(const Json &body, QObject *context, JyotishDone done);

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
    void updateAgentState(const Json &body, QObject *context, std::function<void(std::optional<Json>)> done);

    // Reports of single replies and share links of conversations: the
    // report's id, true for a withdrawn report, the share token; none or
    // false on failure, logged here.
    void submitReport(const QString &content, const QString &messageId, const QString &reason,
                      const QString &sessionId, QObject *context, std::function<void(std::optional<QString>)> done);
    void withdrawReport(const QString &reportId, QObject *context, std::function<void(bool)> done);
    void requestShareToken(const QString &sessionId, QObject *context,
                           std::function<void(std::optional<QString>)> done);
    // The address a share token is opened at.
    QString shareLink(const QString &token) const;

    // Administrator console. Lists page 50 rows at a time; isActive and role
    // filter only when given, search only when given and not empty. Ids and
    // keys are one path segment each. A failure is logged here with its
    // operation's text.
    using AdminDone = std::function<void(const AdminAnswer &)>;
    void getAdminStats(QObject *context, AdminDone done);
    void getAdminUsers(std::optional<bool> isActive, qint64 offset, const std::optional<QString> &role,
                       const std::optional<QString> &search, QObject *context, AdminDone done);
    void getAdminUsage(qint64 offset, const std::optional<QString> &search, QObject *context, AdminDone done);
    void getAdminConfigs(QObject *context, AdminDone done);
    void setAdminUserActive(const QString &userId, bool isActive, QObject *context, AdminDone done);
    void setAdminUserRole(const QString &userId, const QString &role, QObject *context, AdminDone done);
    void getAdminSessionMessages(const QString &sessionId, QObject *context, AdminDone done);
    void updateAdminConfig(const QString &key, const QString &value, QObject *context, AdminDone done);

    // The referral programme. Objects come back as answered, none on failure;
    // lists are the answer's "items", empty on failure. All failures are
    // logged here. The reward rules and the click report go without a token.
    void getMyReferralStats(QObject *context, std::function<void(std::optional<Json>)> done);
    void getMyReferrals(QObject *context, std::function<void(Json)> done);
    void getRewardRules(QObject *context, std::function<void(std::optional<Json>)> done);
    void getMyCommission(QObject *context, std::function<void(std::optional<Json>)> done);
    void getMyCommissions(QObject *context, std::function<void(Json)> done);
    // method is "wechat" or "bank"; true when the server answered with an object.
    void requestPayout(const QString &method, const QString &account, QObject *context,
                       std::function<void(bool)> done);
    // Fire and forget: a failure is only logged.
    void trackReferralClick(const QString &code);

    // The programme's administration: the referrers with their own terms and
    // the payout requests. Lists are the answer's "items", empty on failure;
    // a change answers the server's object, none on failure. Ids are one path
    // segment each; every failure is logged here.
    void getAffiliateUsers(bool onlyEnabled, const std::optional<QString> &search, QObject *context,
                           std::function<void(Json)> done);
    void updateAffiliateUser(const QString &id, const AffiliateUserUpdate &update, QObject *context,
                             std::function<void(std::optional<Json>)> done);
    void getAdminPayouts(const std::optional<QString> &statusFilter, QObject *context,
                         std::function<void(Json)> done);
    void markPayoutPaid(const QString &id, QObject *context, std::function<void(std::optional<Json>)> done);

private:
    void sendForFailureText(const ApiRequest &request, const QString &defaultText, QObject *context,
                            std::function<void(std::optional<QString>)> done);
    void requestChart(const QByteArray &method, const QString &path, const Json &body, int receiveTimeoutMs,
                      const QString &logPrefix, QObject *context, ChartDone done);
    // What the answer is expected to be: an object, a list, or anything.
    enum class AdminKind { object, list, any };
    void sendAdmin(ApiRequest request, AdminKind kind, const QString &failurePrefix, bool logBody, QObject *context,
                   AdminDone done);
    void computeJyotish(const QString &path, const Json &body, int receiveTimeoutMs, const QString &operation,
                        QObject *context, JyotishDone done);

    PreferenceStore &preferences_;
    AuthInterceptor interceptor_;
    HttpClient apiClient_;
    HttpClient rootClient_;
};
