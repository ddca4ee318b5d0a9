/*
 * Turns each store operation into one QtKeychain job and translates the job's outcome for the
 * caller's callback. The operations differ in the job type and in the errors they accept as an
 * ordinary result, while one shared helper configures, connects and starts the job.
 */
#include "platform/keychain_secret_store.h"

#include <qt6keychain/keychain.h>

namespace {

// Starts `job` and hands it to `finished` when it ends, only while `context`
// lives. The job deletes itself afterwards.
void run(QKeychain::Job *job, const QString &key, QObject *context, std::function<void(QKeychain::Job &)> finished)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    // Connected before start(), so the outcome cannot be missed. The callback gets a reference to
    // a job that is about to delete itself, so it must copy what it needs and not keep the
    // reference.
    QObject::connect(job, &QKeychain::Job::finished, context,
                     [finished = std::move(finished)](QKeychain::Job *done) { finished(*done); });
    job->start();
}

// Falls back to the error number when the job has no message: write() and remove() report success
// as an empty text, so a failure must not produce one.
QString errorText(const QKeychain::Job &job)
{
    return job.errorString().isEmpty() ? QStringLiteral("credential store error %1").arg(int(job.error()))
                                       : job.errorString();
}

}  // namespace

KeychainSecretStore::KeychainSecretStore(QString service) : service_(std::move(service)) {}

void KeychainSecretStore::read(const QString &key, QObject *context, std::function<void(SecretRead)> done)
{
    auto *job = new QKeychain::ReadPasswordJob(service_);
    run(job, key, context, [done = std::move(done)](QKeychain::Job &finished) {
        SecretRead result;
        if (finished.error() == QKeychain::NoError) {
            result.status = SecretRead::Status::Found;
            // The cast holds because read() created this job as a ReadPasswordJob.
            result.value = static_cast<QKeychain::ReadPasswordJob &>(finished).textData();
        } else if (finished.error() != QKeychain::EntryNotFound) {
            // EntryNotFound skips both branches and leaves the default status Absent, which lets
            // the caller tell a missing secret from a store that failed.
            result.status = SecretRead::Status::Unavailable;
            result.error = errorText(finished);
        }
        done(result);
    });
}

void KeychainSecretStore::write(const QString &key, const QString &value, QObject *context,
                                std::function<void(QString error)> done)
{
    auto *job = new QKeychain::WritePasswordJob(service_);
    job->setTextData(value);
    run(job, key, context, [done = std::move(done)](QKeychain::Job &finished) {
        done(finished.error() == QKeychain::NoError ? QString() : errorText(finished));
    });
}

void KeychainSecretStore::remove(const QString &key, QObject *context, std::function<void(QString error)> done)
{
    auto *job = new QKeychain::DeletePasswordJob(service_);
    run(job, key, context, [done = std::move(done)](QKeychain::Job &finished) {
        // An entry that was not there leaves the store as the caller wanted it, so it counts as
        // removed.
        const bool gone = finished.error() == QKeychain::NoError || finished.error() == QKeychain::EntryNotFound;
        done(gone ? QString() : errorText(finished));
    });
}
