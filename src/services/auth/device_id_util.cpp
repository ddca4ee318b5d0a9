/*
 * Yields one device identifier that stays the same between runs. getDeviceId looks in memory, then
 * in the preferences, and only then builds a new one from the machine identifier or, failing that,
 * from the current time.
 */
#include "services/auth/device_id_util.h"

#include "platform/machine_id.h"
#include "services/backend/backend_client.h"

#include <chrono>

namespace {

const QString kDeviceIdKey = QStringLiteral("device_uuid");

qint64 microsNow()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

QString timeBasedToken(qint64 micros)
{
    // The second modulo keeps the result in 0 to 99999 for negative times as well: -1 gives -1,
    // then 99999.
    const qint64 rest = ((micros % 100'000) + 100'000) % 100'000;
    return QString::number(micros, 36) + QLatin1Char('-') + QString::number(rest, 36) + QLatin1Char('-') +
           QString::number(micros ^ rest, 36);
}

DeviceIdUtil::DeviceIdUtil(BackendClient &backend, MachineId &machine) : backend_(backend), machine_(machine) {}

QString DeviceIdUtil::getDeviceId()
{
    if (deviceId_)
        return *deviceId_;
    if (std::optional<QString> stored = backend_.prefsGetString(kDeviceIdKey)) {
        deviceId_ = stored;
        return *deviceId_;
    }
    const QString machineId = machine_.machineId();
    const bool known = !machineId.isEmpty() && machineId != QLatin1String("unknown");
    const QString deviceId = QStringLiteral("win-") + (known ? machineId : timeBasedToken(microsNow()));
    // Stored at once, because a time-based token could not be rebuilt on the next start.
    backend_.prefsSetString(kDeviceIdKey, deviceId);
    deviceId_ = deviceId;
    return deviceId;
}
