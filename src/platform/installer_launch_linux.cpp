/*
 * Refuses on systems other than Windows: verification gives an untrusted verdict without a hold
 * and launching returns an error text, both without looking at the path.
 */
#include "platform/installer_launcher.h"
#include "platform/installer_verifier.h"

#ifndef Q_OS_WIN

SystemInstallerVerifier::SystemInstallerVerifier(QString publisher) : publisher_(std::move(publisher)) {}

InstallerVerifier::Verdict SystemInstallerVerifier::verify(const QString &)
{
    return {false, QStringLiteral("此系统不支持安装程序签名校验"), {}};
}

QString SystemInstallerLauncher::start(const QString &)
{
    return QStringLiteral("此系统不支持自动安装");
}

#endif
