#pragma once

#include "services/backend/backend_client.h"

#include <QObject>

#include <functional>

struct CurrentUser;
class PendingUsage;

// Reports the model tokens of one conversation turn; a report the server
// does not take goes to the pending-usage queue of the current user.
class UsageReporter : public QObject
{
    Q_OBJECT
public:
    // currentModel: the configured model name, empty when none.
    UsageReporter(BackendClient &backend, PendingUsage &pending, const CurrentUser &currentUser,
                  std::function<QString()> currentModel, QObject *parent = nullptr);

    // `done` runs once the report is delivered or queued.
    void recordTurnUsage(const UsageCounts &counts, const QString &messageId, std::function<void()> done = {});

private:
    BackendClient &backend_;
    PendingUsage &pending_;
    const CurrentUser &currentUser_;
    std::function<QString()> currentModel_;
};
