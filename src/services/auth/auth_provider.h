#pragma once

#include "core/clock.h"
#include "services/auth/auth_user.h"

#include <QObject>

#include <functional>
#include <optional>

class BackendClient;
class ModelConfigLoader;
class TokenStore;
struct CurrentUser;

// The session holder: knows who is signed in, restores the stored session at
// creation (retrying every 30 s while the server cannot be reached), runs the
// logins and signs out. Every sign-in or sign-out starts a new generation;
// an answer that belongs to an earlier one is dropped, so a late reply can
// never bring back a user who signed out or replace the account that
// signed in meanwhile.
class AuthProvider : public QObject
{
    Q_OBJECT
public:
    // Starts restoring the stored session once control returns to the event
    // loop, so that observers connected right after creation see it.
    AuthProvider(BackendClient &backend, TokenStore &tokens, ModelConfigLoader &modelConfig,
                 CurrentUser &currentUser, Clock &clock, QObject *parent = nullptr);
    ~AuthProvider() override;

    const std::optional<AuthUser> &user() const { return user_; }
    bool isRestoring() const { return isRestoring_; }
    bool isBusy() const { return isBusy_; }
    const std::optional<QString> &errorText() const { return errorText_; }
    bool isGuest() const;
    bool isRetrying() const { return retryTimer_.has_value(); }
    // While retrying: one restore attempt now, between the periodic ones,
    // which go on until an attempt succeeds.
    void retryNow();

    void passwordLogin(const QString &account, const QString &password, std::function<void(bool)> done = {});
    void smsLogin(const QString &code, const std::optional<QString> &deviceId, const QString &phone,
                  const std::optional<QString> &invitationCode, std::function<void(bool)> done = {});
    // Hands over the failure text, none when the code was sent.
    void requestSmsCode(const QString &phone, std::function<void(std::optional<QString>)> done = {});
    void logout(std::function<void()> done = {});
    void refreshUser(std::function<void()> done = {});

signals:
    void changed();

private:
    using LoginRequest = std::function<void(std::function<void(std::optional<LoginResult>)>)>;

    void restoreSession();
    void finishRestore();
    void startAutoRetry();
    void retryRestore();
    void stopRetry();
    void runLogin(const LoginRequest &request, std::function<QString()> failureText, std::function<void(bool)> done);
    void finishLogin(bool ok, const std::function<void(bool)> &done);
    // `done` tells whether this session is still the current one once the
    // token is stored.
    void setSession(const QString &token, std::function<void(bool current)> done);
    void signIn(const AuthUser &user, std::function<void()> then);
    void signOut(std::function<void()> done);
    void handleUnauthorized();
    void applyUser(const std::optional<AuthUser> &user);

    BackendClient &backend_;
    TokenStore &tokens_;
    ModelConfigLoader &modelConfig_;
    CurrentUser &currentUser_;
    Clock &clock_;

    std::optional<AuthUser> user_;
    bool isRestoring_ = true;
    bool isBusy_ = false;
    std::optional<QString> errorText_;
    std::optional<Clock::TimerId> retryTimer_;
    quint64 generation_ = 0;
};
