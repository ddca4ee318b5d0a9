#pragma once

#include "platform/installer_launcher.h"
#include "platform/installer_verifier.h"

// The one way a downloaded installer is started: its signature is verified
// first (a verifier error counts as not verified), an unverified file is
// deleted and never started, and a verified one stays held against writes
// until its start has been tried. Empty when started, else the reason.
QString launchCheckedInstaller(const QString &path, InstallerVerifier &verifier, InstallerLauncher &launcher);
