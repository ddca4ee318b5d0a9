#pragma once

#include <QString>

#include <optional>

// Compares dotted versions segment by segment by each segment's leading
// digits (missing segments and segments without digits count as 0):
// -1 when a is below b, 0 when equal, 1 when above.
int compareVersions(const QString &a, const QString &b);

// The version in an installer file name "app-update-<version>.exe" (or
// ".apk"); nothing for other names and for an empty version.
std::optional<QString> versionFromInstallerName(const QString &name);
