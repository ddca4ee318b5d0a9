#pragma once

#include "core/json.h"
#include "core/serial_queue.h"
#include "services/backend/backend_client.h"

#include <QObject>

#include <functional>

class Clock;

// Usage reports that could not be delivered, kept per user in the preference
// store and resent later. The message identifier makes a resend idempotent,
// so records without one are never queued. Enqueues and flushes run one
// after another; at most one flush runs or waits at a time.
class PendingUsage : public QObject
{
    Q_OBJECT
public:
    PendingUsage(BackendClient &backend, Clock &clock, QObject *parent = nullptr);

    void enqueueUsage(const QString &userId, const QString &messageId, const QString &model, const UsageCounts &counts,
                      std::function<void()> done = {});
    // Hands over how many records were sent; 0 at once for an empty user or
    // while another flush runs.
    void flushPendingUsage(const QString &userId, std::function<void(int sent)> done = {});

    // Removes the user's queue without sending it, after the operations
    // asked for before.
    void dropUsageQueue(const QString &userId, std::function<void()> done = {});

    Json readUsageQueue(const QString &userId);
    void writeUsageQueue(const QString &userId, const Json &queue);

private:
    void sendQueued(const Json &record, std::function<void(bool)> done);

    BackendClient &backend_;
    Clock &clock_;
    SerialQueue usageQueueLock_;
    bool flushing_ = false;
};
