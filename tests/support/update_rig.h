#pragma once

#include "fixture_server.h"

#include "core/clock.h"
#include "core/http_transport.h"
#include "platform/installer_launcher.h"
#include "platform/installer_verifier.h"
#include "ui/update/update_dialog.h"

#include <QStringList>
#include <QTemporaryDir>

// Stand-ins for the system's signature check and installer start: they
// record the files they were given.
struct FakeInstallerVerifier final : InstallerVerifier
{
    bool trusted = true;
    QStringList checked;
    Verdict verify(const QString &path) override
    {
        checked << path;
        return {trusted, trusted ? QString() : QStringLiteral("签名者不符")};
    }
};

struct FakeInstallerLauncher final : InstallerLauncher
{
    QStringList started;
    QString start(const QString &path) override
    {
        started << path;
        return {};
    }
};

// A started fixture server and what the update dialog works with: the real
// transport, a manual clock for the dialog's timers, the fakes and a private
// installer folder.
struct UpdateRig
{
    struct Server : FixtureServer
    {
        Server() { start(); }
    } server;
    RealClock realClock;
    HttpTransport transport{realClock};
    ManualClock clock;
    FakeInstallerVerifier verifier;
    FakeInstallerLauncher launcher;
    QTemporaryDir folder;
    int quits = 0;

    UpdateDialogServices services()
    {
        return {transport, clock, verifier, launcher, server.baseUrl(), folder.path(), [this] { ++quits; }};
    }
};
