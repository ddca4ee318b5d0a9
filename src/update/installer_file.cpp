/*
 * Settles the file name, the folder and the permitted addresses of installers.
 * installerDirectory() creates the folder if needed, then examines what is really there and
 * returns nothing at the first check that fails.
 */
#include "update/installer_file.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

QString installerFileName(const QString &version)
{
    QString safe = version;
    for (QChar &c : safe) {
        // isLetterOrNumber() also accepts letters outside ASCII, hence the bound of 128: "1.2/3 β"
        // becomes "1.2_3__".
        const bool kept = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('.') ||
                          c == QLatin1Char('-') || c == QLatin1Char('_');
        if (!kept)
            c = QLatin1Char('_');
    }
    return QStringLiteral("app-update-") + safe + QStringLiteral(".exe");
}

std::optional<QString> installerDirectory()
{
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("orvessa-updates"));
    QFileInfo info(path);
    if (!info.exists() && !QDir().mkpath(path))
        return std::nullopt;
    // QFileInfo keeps what it read before mkpath(); without the refresh a new folder could still
    // look missing.
    info.refresh();
    // isDir() follows symbolic links, so a link to a folder needs its own test.
    if (info.isSymLink() || !info.isDir() || !info.isWritable())
        return std::nullopt;
#ifndef Q_OS_WIN
    if (info.ownerId() != ::getuid())
        return std::nullopt;
#endif
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return std::nullopt;
    return path;
}

bool isAllowedDownloadUrl(const QString &url, const QString &serverAddress)
{
    const QUrl address(url);
    if (!address.isValid() || address.host().isEmpty())
        return false;
    if (address.scheme() == QLatin1String("https"))
        return true;
    const QUrl server(serverAddress);
    return address.scheme() == server.scheme() && address.host() == server.host() &&
           address.port(-1) == server.port(-1);
}
