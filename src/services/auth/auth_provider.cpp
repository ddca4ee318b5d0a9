/*
 * Runs restore, retry, login and logout as chains of callbacks over the backend, the token store
 * and the model configuration. A login puts its token into the backend and the store, applies the
 * user, loads the configuration and then reports; a restore begins with the stored token instead.
 * Chains note the generation before a request and compare it when the answer arrives, and it rises
 * when a new session is set or a sign-out begins. The shared current-user record is updated
 * together with the user held here.
 */
#include "services/auth/auth_provider.h"

#include "core/log.h"
#include "services/auth/current_user.h"
#include "services/auth/model_config_loader.h"
#include "services/auth/profile_context.h"
#include "services/auth/token_store.h"
#include "services/backend/backend_client.h"

namespace {

constexpr qint64 kRetryPeriodMs = 30'000;

}  // namespace

AuthProvider::AuthProvider(BackendClient &backend, TokenStore &tokens, ModelConfigLoader &modelConfig,
                           CurrentUser &currentUser, Clock &clock, QObject *parent)
    : QObject(parent), backend_(backend), tokens_(tokens), modelConfig_(modelConfig), currentUser_(currentUser),
      clock_(clock)
{
    backend_.setOnUnauthorized([this] { handleUnauthorized(); });
    QMetaObject::invokeMethod(this, &AuthProvider::restoreSession, Qt::QueuedConnection);
}

AuthProvider::~AuthProvider()
{
    // The handler captures this object, and the backend, held by reference, could call it after
    // the object is gone.
    backend_.setOnUnauthorized({});
}

bool AuthProvider::isGuest() const
{
    // An account with the guest role counts as a guest although user() is set.
    return !user_ || user_->role == UserRole::guest;
}

void AuthProvider::restoreSession()
{
    isRestoring_ = true;
    emit changed();
    const quint64 generation = generation_;
    tokens_.load(this, [this, generation](const std::optional<QString> &token) {
        if (generation != generation_ || !token)
            return finishRestore();
        backend_.setToken(*token);
        backend_.getCurrentUser(this, [this, generation](const std::optional<AuthUser> &user) {
            if (generation != generation_)
                return finishRestore();
            if (user)
                return signIn(*user, [this] { finishRestore(); });
            // No user came back. If the token has been dropped meanwhile, the stored copy goes
            // too; if it is still there, the failure had another cause, so it is kept and tried
            // again periodically.
            if (!backend_.token())
                return tokens_.clear(this, [this] { finishRestore(); });
            startAutoRetry();
            finishRestore();
        });
    });
}

void AuthProvider::finishRestore()
{
    isRestoring_ = false;
    emit changed();
}

void AuthProvider::startAutoRetry()
{
    // Cancels a timer that is still running, since overwriting its id would leave no way to cancel
    // it.
    stopRetry();
    retryTimer_ = clock_.periodic(kRetryPeriodMs, this, [this] { retryRestore(); });
    logline::warn(QStringLiteral("[AuthProvider] 网络故障，启动自动重试（每30秒）"));
}

void AuthProvider::retryRestore()
{
    const quint64 generation = generation_;
    backend_.getCurrentUser(this, [this, generation](const std::optional<AuthUser> &user) {
        // A failed attempt leaves the timer running for the next one.
        if (generation != generation_ || !user)
            return;
        stopRetry();
        signIn(*user, [this] {
            emit changed();
            logline::info(QStringLiteral("[AuthProvider] 自动重试成功，已恢复登录态"));
        });
    });
}

void AuthProvider::retryNow()
{
    if (retryTimer_)
        retryRestore();
}

void AuthProvider::stopRetry()
{
    if (retryTimer_)
        clock_.cancel(*retryTimer_);
    retryTimer_.reset();
}

void AuthProvider::passwordLogin(const QString &account, const QString &password, std::function<void(bool)> done)
{
    // The failure text is passed as a function because lastAuthError has to be read after this
    // request has failed; read here, it could only describe an earlier one.
    runLogin(
        [this, account, password](auto answered) {
            backend_.loginWithPassword(account, password, this, std::move(answered));
        },
        [this] { return backend_.lastAuthError.value_or(QStringLiteral("邮箱或密码错误")); }, std::move(done));
}

void AuthProvider::smsLogin(const QString &code, const std::optional<QString> &deviceId, const QString &phone,
                            const std::optional<QString> &invitationCode, std::function<void(bool)> done)
{
    runLogin(
        [this, code, deviceId, phone, invitationCode](auto answered) {
            backend_.loginWithSmsCode(code, deviceId, phone, invitationCode, this, std::move(answered));
        },
        [this] { return backend_.lastAuthError.value_or(QStringLiteral("验证码错误或已过期")); }, std::move(done));
}

void AuthProvider::runLogin(const LoginRequest &request, std::function<QString()> failureText,
                            std::function<void(bool)> done)
{
    isBusy_ = true;
    errorText_.reset();
    emit changed();
    const quint64 generation = generation_;
    request([this, generation, failureText = std::move(failureText),
             done = std::move(done)](const std::optional<LoginResult> &result) {
        // If the login began at generation 4 and a logout has since made it 5, the result is
        // dropped: `done` gets false and no error text is set.
        if (generation != generation_)
            return finishLogin(false, done);
        if (!result) {
            errorText_ = failureText();
            return finishLogin(false, done);
        }
        // setSession() raises the generation itself, so from here its own number is compared, not
        // the one captured above.
        setSession(result->token, [this, user = result->user, done](bool current) {
            if (!current)
                return finishLogin(false, done);
            signIn(user, [this, done] { finishLogin(true, done); });
        });
    });
}

// `done` runs last, so a callback that starts another login does not have its busy flag cleared
// afterwards.
void AuthProvider::finishLogin(bool ok, const std::function<void(bool)> &done)
{
    isBusy_ = false;
    emit changed();
    if (done)
        done(ok);
}

// Shares the error text with the logins but touches neither the busy flag nor the generation, so
// it does not disturb a session.
void AuthProvider::requestSmsCode(const QString &phone, std::function<void(std::optional<QString>)> done)
{
    errorText_.reset();
    emit changed();
    backend_.sendSmsCode(phone, this, [this, done = std::move(done)](const std::optional<QString> &failure) {
        if (failure) {
            errorText_ = failure;
            emit changed();
        }
        if (done)
            done(failure);
    });
}

// Raises the generation before the token is replaced, which makes answers to earlier requests
// stale from that moment. If this call makes it 5 and a logout makes it 6 during the save, `done`
// gets false.
void AuthProvider::setSession(const QString &token, std::function<void(bool current)> done)
{
    stopRetry();
    const quint64 generation = ++generation_;
    backend_.setToken(token);
    tokens_.save(token, this, [this, generation, done = std::move(done)] { done(generation == generation_); });
}

// Sets the user at once but emits nothing: `then` runs after the configuration load and has to
// announce the change, as the callers' continuations do.
void AuthProvider::signIn(const AuthUser &user, std::function<void()> then)
{
    user_ = user;
    applyUser(user);
    modelConfig_.loadModelConfig(this, std::move(then));
}

void AuthProvider::logout(std::function<void()> done)
{
    // signOut() leaves the backend's token alone, so it is dropped here.
    backend_.setToken(std::nullopt);
    signOut(std::move(done));
}

// The interceptor has already dropped the token the server rejected.
void AuthProvider::handleUnauthorized()
{
    signOut({});
}

// Empties the state in memory at once, while changed() and `done` wait until the stored token is
// cleared. A login or restore still under way resets its own flag when its outdated answer
// arrives.
void AuthProvider::signOut(std::function<void()> done)
{
    stopRetry();
    ++generation_;
    user_.reset();
    applyUser(std::nullopt);
    errorText_.reset();
    tokens_.clear(this, [this, done = std::move(done)] {
        emit changed();
        if (done)
            done();
    });
}

void AuthProvider::refreshUser(std::function<void()> done)
{
    const quint64 generation = generation_;
    backend_.getCurrentUser(this, [this, generation, done = std::move(done)](const std::optional<AuthUser> &user) {
        // A failed or outdated answer keeps the present user. The signal and `done` follow either
        // way, so `done` does not tell whether the refresh worked.
        if (user && generation == generation_) {
            user_ = user;
            applyUser(user);
        }
        emit changed();
        if (done)
            done();
    });
}

// Called wherever user_ is set or reset, to keep the shared record in step; without a user it
// holds no id and an empty profile.
void AuthProvider::applyUser(const std::optional<AuthUser> &user)
{
    currentUser_.currentUserId = user ? std::optional<QString>(user->id) : std::nullopt;
    currentUser_.profileContext = user ? buildProfileContext(*user) : QString();
}
