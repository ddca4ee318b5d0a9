#pragma once

#include <QString>

// Starts a checked installer as a process of its own that outlives us.
class InstallerLauncher
{
public:
    virtual ~InstallerLauncher() = default;
    // Empty on success, else why the start failed.
    virtual QString start(const QString &path) = 0;
};

// Windows: a detached start without arguments. Elsewhere: refuses.
class SystemInstallerLauncher final : public InstallerLauncher
{
public:
    QString start(const QString &path) override;
};
