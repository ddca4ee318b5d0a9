/*
 * Wraps a user action with the platform and device identifier and hands it to the backend as a
 * batch of one. track builds the event and send turns it into JSON; events raised without a token
 * are dropped, not kept for later.
 */
#include "services/auth/event_tracker.h"

#include "services/auth/device_id_util.h"
#include "services/backend/backend_client.h"

Json toJson(const TrackedEvent &event)
{
    Json object = Json::object();
    object["event_type"] = json::toStd(event.eventType);
    object["properties"] = event.properties.value_or(Json::object());
    object["platform"] = json::toStd(event.platform);
    if (event.deviceId)
        object["device_id"] = json::toStd(*event.deviceId);
    return object;
}

EventTracker::EventTracker(BackendClient &backend, DeviceIdUtil &deviceIds, QObject *parent)
    : QObject(parent), backend_(backend), deviceIds_(deviceIds)
{
}

void EventTracker::track(const QString &eventType, std::optional<Json> properties)
{
    // The device identifier is fetched before send checks the token, so even a dropped event can
    // create and store it.
    send({TrackedEvent{eventType, std::move(properties), QStringLiteral("windows"), deviceIds_.getDeviceId()}});
}

void EventTracker::send(const std::vector<TrackedEvent> &events)
{
    if (!backend_.token())
        return;
    Json batch = Json::array();
    for (const TrackedEvent &event : events)
        batch.push_back(toJson(event));
    backend_.trackEvents(batch, this, [](bool) {});
}
