/*
 * Turns an exception from the verifier into an untrusted verdict and calls the launcher only for a
 * trusted one.
 */
#include "update/installer_launch.h"

#include <QFile>

QString launchCheckedInstaller(const QString &path, InstallerVerifier &verifier, InstallerLauncher &launcher)
{
    // Declared outside the try block so that it outlives the launcher's start.
    InstallerVerifier::Verdict verdict;
    try {
        verdict = verifier.verify(path);
    } catch (const std::exception &error) {
        verdict = {false, QString::fromUtf8(error.what()), {}};
    } catch (...) {
        verdict = {false, QStringLiteral("签名校验出错"), {}};
    }
    if (!verdict.trusted) {
        QFile::remove(path);
        return verdict.reason;
    }
    // The verdict's hold keeps the file unchanged until the start returns.
    return launcher.start(path);
}
