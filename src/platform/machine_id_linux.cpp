#include "platform/machine_id.h"

#ifndef Q_OS_WIN

#include <QCryptographicHash>
#include <QFile>
#include <QMessageAuthenticationCode>

QString machineIdFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray raw = file.readAll().trimmed();
    if (raw.isEmpty())
        return {};
    // The same construction as systemd's application-specific machine IDs:
    // an HMAC of an application key under the machine identifier.
    const QByteArray mac = QMessageAuthenticationCode::hash(QByteArrayLiteral("orvessa-device-id"), raw,
                                                            QCryptographicHash::Sha256);
    return QString::fromLatin1(mac.toHex().left(32));
}

QString SystemMachineId::read()
{
    return machineIdFromFile(QStringLiteral("/etc/machine-id"));
}

#endif
