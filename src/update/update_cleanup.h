#pragma once

#include <QDateTime>
#include <QStringList>

#include <optional>

// Removes installer files that earlier updates left directly in
// `directories`: those of a version already installed, and any other older
// than 72 hours. Never touches other names, directories or sub-folders.
// Every step logs its "[UpdateCleanup]" line; nothing fails.
void cleanUpInstallerPackages(const QStringList &directories, const std::optional<QString> &installedVersion,
                              const QDateTime &now);

// The same over the application data directory and the installer folder,
// with the installed version and the current time.
void cleanUpInstallerPackages();
