/*
 * Keeps secrets in a map and answers through the event loop, as an asynchronous store does. Each
 * operation touches the map at once and defers only the callback, so a read issued right after a
 * write already finds the new value.
 */
#include "platform/secret_store.h"

namespace {

// Queued even when `context` lives on the calling thread, so a callback does not run inside the
// call that asked for it.
void deliverLater(QObject *context, std::function<void()> fn)
{
    QMetaObject::invokeMethod(context, std::move(fn), Qt::QueuedConnection);
}

}  // namespace

void MemorySecretStore::read(const QString &key, QObject *context, std::function<void(SecretRead)> done)
{
    // Starts as Absent, which is what an unknown key reports.
    SecretRead result;
    const auto it = values_.constFind(key);
    if (it != values_.constEnd()) {
        result.status = SecretRead::Status::Found;
        result.value = *it;
    }
    deliverLater(context, [result, done = std::move(done)] { done(result); });
}

void MemorySecretStore::write(const QString &key, const QString &value, QObject *context,
                              std::function<void(QString error)> done)
{
    values_.insert(key, value);
    deliverLater(context, [done = std::move(done)] { done(QString()); });
}

void MemorySecretStore::remove(const QString &key, QObject *context, std::function<void(QString error)> done)
{
    values_.remove(key);
    deliverLater(context, [done = std::move(done)] { done(QString()); });
}
