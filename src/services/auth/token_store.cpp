/*
 * Loads, saves and removes the session token, each as one job of queue_. Work goes to active_,
 * which starts as the credential store and is switched to memory_ when that store fails; it is not
 * switched back. Each job calls finished before the caller's done, and calls it even if the
 * caller's context is gone, since the queue would otherwise stall.
 */
#include "services/auth/token_store.h"

#include "core/log.h"
#include "services/backend/backend_client.h"

namespace {

const QString kTokenKey = QStringLiteral("auth_token");

}  // namespace

TokenStore::TokenStore(SecretStore &secure, BackendClient &backend, QObject *parent)
    : QObject(parent), active_(&secure), backend_(backend)
{
}

void TokenStore::load(QObject *context, std::function<void(std::optional<QString>)> done)
{
    queue_.enqueue([this, context = QPointer<QObject>(context), done = std::move(done)](std::function<void()> finished) {
        if (const std::optional<QString> legacy = backend_.prefsGetString(kTokenKey)) {
            write(*legacy, [this, legacy, context, done, finished] {
                // The old copy is removed only after write has finished, so that the token is held
                // elsewhere before it disappears here.
                backend_.prefsRemove(kTokenKey);
                finished();
                if (context)
                    done(legacy);
            });
            return;
        }
        active_->read(kTokenKey, this, [this, context, done, finished](const SecretRead &read) {
            // A missing entry is a normal result and leaves active_ as it is; only an unavailable
            // store triggers the switch.
            if (read.status == SecretRead::Status::Unavailable)
                fellBack(read.error);
            finished();
            // An empty value means signed out, because clear blanks an entry it cannot remove.
            if (context)
                done(read.status == SecretRead::Status::Found && !read.value.isEmpty() ? std::optional<QString>(read.value)
                                                                                       : std::nullopt);
        });
    });
}

void TokenStore::save(const QString &token, QObject *context, std::function<void()> done)
{
    queue_.enqueue(
        [this, token, context = QPointer<QObject>(context), done = std::move(done)](std::function<void()> finished) {
            write(token, [context, done, finished] {
                finished();
                if (context)
                    done();
            });
        });
}

void TokenStore::clear(QObject *context, std::function<void()> done)
{
    queue_.enqueue([this, context = QPointer<QObject>(context), done = std::move(done)](std::function<void()> finished) {
        const auto end = [context, done, finished] {
            finished();
            if (context)
                done();
        };
        // The same store is kept for both steps, so the blank value lands where the removal
        // failed.
        SecretStore *store = active_;
        store->remove(kTokenKey, this, [this, store, end](const QString &error) {
            if (error.isEmpty())
                return end();
            // An entry that cannot be removed is blanked, so that no later
            // start signs the signed-out user back in.
            store->write(kTokenKey, QString(), this, [this, error, end](const QString &blankError) {
                // Order matters: fellBack switches to memory, so it must run only when blanking
                // failed as well.
                if (!blankError.isEmpty() && fellBack(error))
                    logline::warn(QStringLiteral("⚠️ [TokenStore] 登录令牌未能从系统凭据存储中删除: ") + error);
                end();
            });
        });
    });
}

void TokenStore::write(const QString &token, std::function<void()> then)
{
    active_->write(kTokenKey, token, this, [this, token, then = std::move(then)](const QString &error) {
        // fellBack is false when memory_ was already active; then there is no other place to write
        // to and the job just ends.
        if (error.isEmpty() || !fellBack(error))
            return then();
        memory_.write(kTokenKey, token, this, [then](const QString &) { then(); });
    });
}

bool TokenStore::fellBack(const QString &error)
{
    if (active_ == &memory_)
        return false;
    active_ = &memory_;
    logline::warn(QStringLiteral("⚠️ [TokenStore] 系统凭据存储不可用，登录令牌仅保存在本次运行的内存中: ") + error);
    return true;
}
