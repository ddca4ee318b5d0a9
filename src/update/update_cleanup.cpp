/*
 * Deletes leftover installer packages. The overload without parameters gathers the folders, the
 * installed version and the current time and passes them to the other, which runs cleanDirectory()
 * on each folder. There a package goes if its version is not newer than the installed one,
 * whatever its age, or else once it is 72 hours old. A failed removal is logged and the loop goes
 * on.
 */
#include "update/update_cleanup.h"

#include "core/app_version_info.h"
#include "core/log.h"
#include "update/installer_file.h"
#include "update/version_compare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// This is 259,200,000,000, beyond 32 bits, so the first factor has to be LL.
constexpr qint64 keepMicroseconds = 72LL * 3600 * 1000 * 1000;

const QString tag = QStringLiteral("[UpdateCleanup] ");

bool isInstallerName(const QString &name)
{
    return name.startsWith(QLatin1String("app-update-")) &&
           (name.endsWith(QLatin1String(".apk")) || name.endsWith(QLatin1String(".exe")));
}

void removeFile(const QFileInfo &file, const QString &doneLine)
{
    QFile target(file.absoluteFilePath());
    if (target.remove())
        logline::info(tag + doneLine + file.fileName());
    else
        logline::warn(tag + QStringLiteral("删除失败 ") + file.fileName() + QStringLiteral(": ") + target.errorString());
}

void cleanDirectory(const QString &path, const std::optional<QString> &installedVersion, const QDateTime &now)
{
    const QDir directory(path);
    if (!directory.exists())
        return;
    if (!QFileInfo(path).isReadable()) {
        logline::warn(tag + QStringLiteral("清理目录 ") + path + QStringLiteral(" 异常: 目录不可读"));
        return;
    }
    // Subfolders are not entered, and symbolic links are left alone.
    const QFileInfoList entries =
        directory.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (!entry.isFile() || !isInstallerName(name))
            continue;
        const std::optional<QString> version = versionFromInstallerName(name);
        // With 1.4.0 installed, packages of 1.4.0 and 1.3.9 go at once, while 1.5.0 goes on to the
        // age test, as does a file when either version is unknown.
        if (installedVersion && version && compareVersions(*version, *installedVersion) <= 0) {
            removeFile(entry, QStringLiteral("已删除已安装版本的包: "));
            continue;
        }
        const QDateTime stamp = entry.lastModified();
        if (stamp.isValid()) {
            // A time stamp in the future gives a negative age, so such a file is kept.
            const qint64 ageMicroseconds = stamp.msecsTo(now) * 1000;
            if (ageMicroseconds < keepMicroseconds) {
                logline::info(tag + QStringLiteral("保留新鲜安装包: ") + name + QStringLiteral("（") +
                              QString::number(ageMicroseconds / (3600LL * 1000 * 1000)) + QStringLiteral(" 小时前）"));
                continue;
            }
        } else {
            // There is no continue here: a file without a readable time is removed below.
            logline::warn(tag + QStringLiteral("读取文件时间失败 ") + name + QStringLiteral(": 时间戳不可读"));
        }
        removeFile(entry, QStringLiteral("已删除残留: "));
    }
}

}  // namespace

void cleanUpInstallerPackages(const QStringList &directories, const std::optional<QString> &installedVersion,
                              const QDateTime &now)
{
    for (const QString &directory : directories)
        cleanDirectory(directory, installedVersion, now);
}

void cleanUpInstallerPackages()
{
    QStringList directories;
    QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (appData.isEmpty())
        appData = QDir::currentPath();
    directories << appData;
    // Asking for the folder also creates it if it is missing.
    if (const std::optional<QString> installers = installerDirectory())
        directories << *installers;
    else
        logline::warn(tag + QStringLiteral("取临时目录失败: 安装包目录不可用"));
    cleanUpInstallerPackages(directories, appVersionInfo().version, QDateTime::currentDateTime());
}
