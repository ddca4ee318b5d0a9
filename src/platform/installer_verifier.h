#pragma once

#include <QString>

// The operating system's check of an installer's code signature.
class InstallerVerifier
{
public:
    struct Verdict
    {
        bool trusted = false;
        QString reason;  // why not, when not trusted
    };

    virtual ~InstallerVerifier() = default;
    // Trusted only when the file carries a valid signature of `publisher`.
    // Where the system can, the file stays locked against writes until the
    // verifier is destroyed or verifies another file.
    virtual Verdict verify(const QString &path) = 0;
};

// Windows: Authenticode through WinVerifyTrust, the signer's name compared
// with the build's publisher. Elsewhere: refuses every file, so nothing
// downloaded is ever started there.
class SystemInstallerVerifier final : public InstallerVerifier
{
public:
    explicit SystemInstallerVerifier(QString publisher = QStringLiteral(ORVESSA_INSTALLER_PUBLISHER));
    ~SystemInstallerVerifier() override;

    Verdict verify(const QString &path) override;

private:
    QString publisher_;
    void *lock_ = nullptr;  // the open handle that keeps the checked file unchanged
};
