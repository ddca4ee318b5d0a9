#pragma once

#include <QString>

#include <optional>

class BackendClient;
class MachineId;

// "<u>-<r>-<u xor r>" in lower-case base 36, where r = u mod 100000 and u is
// a time in microseconds since the Unix epoch.
QString timeBasedToken(qint64 micros);

// The stable identifier of this installation, sent with events and logins.
class DeviceIdUtil
{
public:
    DeviceIdUtil(BackendClient &backend, MachineId &machine);

    // Kept in memory once known and stored under "device_uuid".
    QString getDeviceId();

private:
    BackendClient &backend_;
    MachineId &machine_;
    std::optional<QString> deviceId_;
};
