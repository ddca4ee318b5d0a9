/*
 * Repeats an asynchronous attempt until it answers or its tries run out. next() counts a try and
 * starts the attempt, whose callback leads to settle(), which either reports through done or
 * schedules next() again. The run has no other owner than the callbacks waiting on it, each
 * holding a shared pointer.
 */
#include "data/store/sync_retry.h"

#include "core/clock.h"
#include "core/log.h"

#include <memory>

namespace {

constexpr int maxAttempts = 3;

struct RetryRun : std::enable_shared_from_this<RetryRun>
{
    // Held by reference, so the clock must outlive the run.
    Clock &clock;
    QPointer<QObject> context;
    QString label;
    SyncAttempt attempt;
    std::function<void(std::optional<Json>)> done;
    int tries = 0;

    RetryRun(Clock &clock, QObject *context, QString label, SyncAttempt attempt,
             std::function<void(std::optional<Json>)> done)
        : clock(clock), context(context), label(std::move(label)), attempt(std::move(attempt)), done(std::move(done))
    {
    }

    void next()
    {
        ++tries;
        attempt([self = shared_from_this()](std::optional<Json> answer, QString error) {
            // An answer that arrives after context is gone is dropped without calling done.
            if (self->context)
                self->settle(std::move(answer), error);
        });
    }

    void settle(std::optional<Json> answer, const QString &error)
    {
        if (answer)
            return done(std::move(answer));
        // next() has already counted this try, so the third failure ends the run.
        if (tries >= maxAttempts) {
            logline::warn(QStringLiteral("❌ 同步失败 (已重试 %1 次): %2 — %3")
                              .arg(maxAttempts)
                              .arg(label, error.isEmpty() ? QStringLiteral("operation returned null") : error));
            return done(std::nullopt);
        }
        logline::warn(QStringLiteral("⚠️ 同步重试 (%1/%2): %3").arg(tries).arg(maxAttempts).arg(label));
        // The wait grows with the count: tries 1 gives 1000 ms, tries 2 gives 2000 ms.
        clock.singleShot(tries * 1000, context, [self = shared_from_this()] { self->next(); });
    }
};

}  // namespace

void retrySync(Clock &clock, QObject *context, std::optional<QString> label, SyncAttempt attempt,
               std::function<void(std::optional<Json>)> done)
{
    // The run must be owned by a shared_ptr before next(), which calls shared_from_this().
    std::make_shared<RetryRun>(clock, context, label.value_or(QString()), std::move(attempt), std::move(done))->next();
}
