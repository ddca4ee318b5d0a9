#pragma once

#include "core/json.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class BackendClient;
class DeviceIdUtil;

struct TrackedEvent
{
    QString eventType;
    std::optional<Json> properties;
    QString platform = QStringLiteral("windows");
    std::optional<QString> deviceId;
};

// The object as sent: "event_type", "properties" ({} when none), "platform",
// then "device_id" when known.
Json toJson(const TrackedEvent &event);

// Reports what users do. Never awaited by a screen; nothing is sent while no
// user is signed in, and a lost event is not retried.
class EventTracker : public QObject
{
    Q_OBJECT
public:
    EventTracker(BackendClient &backend, DeviceIdUtil &deviceIds, QObject *parent = nullptr);

    void track(const QString &eventType, std::optional<Json> properties = std::nullopt);

private:
    void send(const std::vector<TrackedEvent> &events);

    BackendClient &backend_;
    DeviceIdUtil &deviceIds_;
};
