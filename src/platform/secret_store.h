#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

struct SecretRead
{
    enum class Status { Found, Absent, Unavailable };
    Status status = Status::Absent;
    QString value;  // when found
    QString error;  // when unavailable
};

// A store for secrets (the bearer token) kept apart from the plain
// preferences. Results are delivered later on the caller's thread, only
// while `context` is alive. Write and remove report an error text, empty on
// success; removing an absent entry succeeds.
class SecretStore
{
public:
    virtual ~SecretStore() = default;

    virtual void read(const QString &key, QObject *context, std::function<void(SecretRead)> done) = 0;
    virtual void write(const QString &key, const QString &value, QObject *context,
                       std::function<void(QString error)> done) = 0;
    virtual void remove(const QString &key, QObject *context, std::function<void(QString error)> done) = 0;
};

// Secrets held for the life of the process only.
class MemorySecretStore final : public SecretStore
{
public:
    void read(const QString &key, QObject *context, std::function<void(SecretRead)> done) override;
    void write(const QString &key, const QString &value, QObject *context,
               std::function<void(QString error)> done) override;
    void remove(const QString &key, QObject *context, std::function<void(QString error)> done) override;

private:
    QMap<QString, QString> values_;
};
