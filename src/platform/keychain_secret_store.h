#pragma once

#include "platform/secret_store.h"

// The operating system's credential store (Windows Credential Manager, the
// Secret Service on Linux) through QtKeychain. Entries are filed under
// `service`. Nothing ever falls back to a plain-text file.
class KeychainSecretStore final : public SecretStore
{
public:
    explicit KeychainSecretStore(QString service);

    void read(const QString &key, QObject *context, std::function<void(SecretRead)> done) override;
    void write(const QString &key, const QString &value, QObject *context,
               std::function<void(QString error)> done) override;
    void remove(const QString &key, QObject *context, std::function<void(QString error)> done) override;

private:
    QString service_;
};
