#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

// The server's answer that a newer installer exists.
struct UpdateInfo
{
    QString latestVersion = QStringLiteral("0.0.0");
    QString downloadUrl;
    QString changelog;
    bool forceUpdate = false;
    // Hex SHA-256 of the installer, when the server gives one.
    QString sha256;
};

// The outcome of one update check: an offer, none, or a failed check (no
// answer, an error status or an invalid answer).
struct UpdateCheckResult
{
    std::optional<UpdateInfo> update;
    bool failed = false;
};

// Reads a check-update answer strictly: every known key must be absent, null
// or of its own JSON type (booleans are not numbers, the build is an integer),
// else the whole answer is invalid.
UpdateCheckResult updateCheckFromJson(const Json &answer);
