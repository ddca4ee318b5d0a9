#pragma once

#include "core/serial_queue.h"
#include "platform/secret_store.h"

#include <QObject>
#include <QPointer>

#include <optional>

class BackendClient;

// Keeps the bearer token of the signed-in session in the credential store.
// When the store does not answer, the token is kept in memory for the rest
// of the process (one warning line says so). A token that older versions
// left in the clear under the preference "auth_token" is moved into the
// store on the first load. Operations run in the order they were asked for.
class TokenStore : public QObject
{
    Q_OBJECT
public:
    TokenStore(SecretStore &secure, BackendClient &backend, QObject *parent = nullptr);

    void load(QObject *context, std::function<void(std::optional<QString>)> done);
    void save(const QString &token, QObject *context, std::function<void()> done);
    void clear(QObject *context, std::function<void()> done);

private:
    void write(const QString &token, std::function<void()> then);
    // Reports whether the store in use failed and the memory took over.
    bool fellBack(const QString &error);

    SecretStore *active_;
    MemorySecretStore memory_;
    BackendClient &backend_;
    SerialQueue queue_;
};
