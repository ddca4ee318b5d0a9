#pragma once

#include <QString>

#include <memory>

// The operating system's check of an installer's code signature.
class InstallerVerifier
{
public:
    struct Verdict
    {
        bool trusted = false;
        QString reason;  // why not, when not trusted
        // Where the system can, the checked file stays locked against writes
        // while this is held, so that what starts is what was checked.
        std::shared_ptr<void> hold;
    };

    virtual ~InstallerVerifier() = default;
    // Trusted only when the file carries a valid signature of `publisher`.
    virtual Verdict verify(const QString &path) = 0;
};

// Windows: Authenticode through WinVerifyTrust, the signer's name compared
// with the build's publisher. Elsewhere: refuses every file, so nothing
// downloaded is ever started there.
class SystemInstallerVerifier final : public InstallerVerifier
{
public:
    explicit SystemInstallerVerifier(QString publisher = QStringLiteral(ORVESSA_INSTALLER_PUBLISHER));

    Verdict verify(const QString &path) override;

private:
    QString publisher_;
};
