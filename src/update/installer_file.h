#pragma once

#include <QString>

#include <optional>

// Smallest size of a real installer; a smaller download is an error page.
constexpr qint64 minimumInstallerBytes = 1024 * 1024;

// "app-update-<version>.exe", every character of the version other than a
// letter, a digit, ".", "-" and "_" replaced by "_".
QString installerFileName(const QString &version);

// The folder of downloaded installers: "orvessa-updates" in the temporary
// directory, created owner-only, so that no other account can swap a file
// between its check and its start. Nothing when it cannot be made safe.
std::optional<QString> installerDirectory();

// Whether an installer may be fetched from `url`: https, or the configured
// server's own origin (the loopback fixture speaks plain http).
bool isAllowedDownloadUrl(const QString &url, const QString &serverAddress);
