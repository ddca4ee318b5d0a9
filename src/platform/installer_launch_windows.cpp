#include "platform/installer_launcher.h"
#include "platform/installer_verifier.h"

#ifdef Q_OS_WIN

#include <QDir>

#include <string>

#include <windows.h>
#include <shellapi.h>
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

namespace {

std::wstring nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// The simple name of the certificate that signed the file checked in `state`;
// empty when it cannot be read.
QString signerName(HANDLE state)
{
    CRYPT_PROVIDER_DATA *data = WTHelperProvDataFromStateData(state);
    CRYPT_PROVIDER_SGNR *signer = data ? WTHelperGetProvSignerFromChain(data, 0, FALSE, 0) : nullptr;
    CRYPT_PROVIDER_CERT *cert = signer ? WTHelperGetProvCertFromChain(signer, 0) : nullptr;
    if (!cert || !cert->pCert)
        return {};
    wchar_t name[512] = {};
    CertGetNameStringW(cert->pCert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name, DWORD(std::size(name)));
    return QString::fromWCharArray(name);
}

}  // namespace

SystemInstallerVerifier::SystemInstallerVerifier(QString publisher) : publisher_(std::move(publisher)) {}

InstallerVerifier::Verdict SystemInstallerVerifier::verify(const QString &path)
{
    const std::wstring native = nativePath(path);
    // Others may read the file but neither write nor delete it while it is held.
    const HANDLE opened = CreateFileW(native.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return {false, QStringLiteral("无法打开安装程序（错误 %1）").arg(error), {}};
    }
    const std::shared_ptr<void> file(opened, CloseHandle);

    WINTRUST_FILE_INFO fileInfo = {};
    fileInfo.cbStruct = sizeof(fileInfo);
    fileInfo.pcwszFilePath = native.c_str();
    fileInfo.hFile = opened;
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
    // The state of a verification is released even when it failed.
    trust.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(nullptr, &action, &trust);

    if (status != ERROR_SUCCESS)
        return {false, QStringLiteral("安装程序签名无效（0x%1）").arg(quint32(status), 8, 16, QLatin1Char('0')), {}};
    if (signer.isEmpty() || signer != publisher_)
        return {false, QStringLiteral("安装程序的签名者不是 ") + publisher_, {}};
    return {true, {}, file};
}

QString SystemInstallerLauncher::start(const QString &path)
{
    const std::wstring native = nativePath(path);
    // The shell, unlike CreateProcess, asks for elevation when the installer
    // needs it. The call returns once the process exists, as we quit soon.
    SHELLEXECUTEINFOW run = {};
    run.cbSize = sizeof(run);
    run.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    run.hwnd = GetActiveWindow();
    run.lpVerb = L"open";
    run.lpFile = native.c_str();
    run.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExW(&run))
        return {};
    const DWORD error = GetLastError();
    return QStringLiteral("无法启动安装程序（错误 %1）").arg(error);
}

#endif
