/*
 * Sends the token counts of a turn to the backend and picks the follow-up by the answer: success
 * triggers a flush of older reports, failure puts this one into the queue.
 */
#include "services/auth/usage_reporter.h"

#include "core/log.h"
#include "services/auth/current_user.h"
#include "services/auth/pending_usage.h"

UsageReporter::UsageReporter(BackendClient &backend, PendingUsage &pending, const CurrentUser &currentUser,
                             std::function<QString()> currentModel, QObject *parent)
    : QObject(parent), backend_(backend), pending_(pending), currentUser_(currentUser),
      currentModel_(std::move(currentModel))
{
}

void UsageReporter::recordTurnUsage(const UsageCounts &counts, const QString &messageId, std::function<void()> done)
{
    if (!done)
        done = [] {};
    // Model and user are read before the request, so a change while it runs cannot put the report
    // into another user's queue.
    const QString model = currentModel_();
    const QString userId = currentUser_.currentUserId.value_or(QString());
    const std::optional<QString> sentId = messageId.isEmpty() ? std::nullopt : std::optional<QString>(messageId);
    backend_.recordUsage(sentId, model, counts, this,
                         [this, counts, messageId, model, userId, done = std::move(done)](bool recorded) {
                             if (recorded) {
                                 // The flush is not waited for; done runs without knowing its
                                 // outcome.
                                 pending_.flushPendingUsage(userId);
                                 return done();
                             }
                             logline::warn(QStringLiteral("⚠️ Token 用量上报失败，转入本地补报队列"));
                             // The queue refuses an empty messageId, so such a report is not kept,
                             // but done still runs.
                             pending_.enqueueUsage(userId, messageId, model, counts, done);
                         });
}
