#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The operating system's identifier of this machine.
class MachineId
{
public:
    virtual ~MachineId() = default;
    // Empty when the system has none or it cannot be read.
    virtual QString machineId() = 0;
};

// The identifier of the machine this runs on, read once and then kept.
class SystemMachineId final : public MachineId
{
public:
    QString machineId() override;

private:
    static QString read();

    std::optional<QString> value_;
};

#ifndef Q_OS_WIN
// An identifier derived from the systemd machine identifier in `path`, keyed
// for this application so that the raw value never leaves the machine;
// empty when the file cannot be read or is empty.
QString machineIdFromFile(const QString &path);
#endif
