#include "platform/machine_id.h"

#ifdef Q_OS_WIN

#include <QSettings>

QString SystemMachineId::read()
{
    // The 64-bit view, where Windows keeps this key, also from a 32-bit build.
    const QSettings registry(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\SQMClient"),
                             QSettings::Registry64Format);
    return registry.value(QStringLiteral("MachineId")).toString();
}

#endif
