#include "platform/installer_launcher.h"
#include "platform/installer_verifier.h"

#ifdef Q_OS_WIN

#include <QDir>
#include <QProcess>

#include <windows.h>
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

namespace {

void closeLock(void *&lock)
{
    if (lock)
        CloseHandle(static_cast<HANDLE>(lock));
    lock = nullptr;
}

// The simple name of the certificate that signed the file checked in `state`.
QString signerName(HANDLE state)
{
    CRYPT_PROVIDER_DATA *data = WTHelperProvDataFromStateData(state);
    CRYPT_PROVIDER_SGNR *signer = data ? WTHelperGetProvSignerFromChain(data, 0, FALSE, 0) : nullptr;
    CRYPT_PROVIDER_CERT *cert = signer ? WTHelperGetProvCertFromChain(signer, 0) : nullptr;
    if (!cert || !cert->pCert)
        return {};
    wchar_t name[512] = {};
    CertGetNameStringW(cert->pCert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name, 512);
    return QString::fromWCharArray(name);
}

}  // namespace

SystemInstallerVerifier::SystemInstallerVerifier(QString publisher) : publisher_(std::move(publisher)) {}

SystemInstallerVerifier::~SystemInstallerVerifier()
{
    closeLock(lock_);
}

InstallerVerifier::Verdict SystemInstallerVerifier::verify(const QString &path)
{
    closeLock(lock_);
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    // Others may read but not write or delete the file while we hold it.
    HANDLE file = CreateFileW(native.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {false, QStringLiteral("无法打开安装程序")};

    WINTRUST_FILE_INFO fileInfo = {};
    fileInfo.cbStruct = sizeof(fileInfo);
    fileInfo.pcwszFilePath = native.c_str();
    fileInfo.hFile = file;
    WINTRUST_DATA trust = {};
    trust.cbStruct = sizeof(trust);
    trust.dwUIChoice = WTD_UI_NONE;
    trust.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
    trust.dwUnionChoice = WTD_CHOICE_FILE;
    trust.pFile = &fileInfo;
    trust.dwStateAction = WTD_STATEACTION_VERIFY;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const LONG status = WinVerifyTrust(nullptr, &action, &trust);
    const QString signer = status == ERROR_SUCCESS ? signerName(trust.hWVTStateData) : QString();
    trust.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(nullptr, &action, &trust);

    if (status != ERROR_SUCCESS) {
        CloseHandle(file);
        return {false, QStringLiteral("安装程序签名无效（0x%1）").arg(quint32(status), 8, 16, QLatin1Char('0'))};
    }
    if (signer != publisher_) {
        CloseHandle(file);
        return {false, QStringLiteral("安装程序的签名者不是 ") + publisher_};
    }
    lock_ = file;
    return {true, {}};
}

QString SystemInstallerLauncher::start(const QString &path)
{
    return QProcess::startDetached(path, {}) ? QString() : QStringLiteral("无法启动安装程序");
}

#endif
