#pragma once

#include "fixture_server.h"

#include "core/clock.h"
#include "core/http_transport.h"
#include "platform/installer_launcher.h"
#include "platform/installer_verifier.h"
#include "ui/update/update_dialog.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// Stand-ins for the system's signature check and installer start: they
// record the files they were given; `held` watches the last trusted
// verdict's hold on the file.
struct FakeInstallerVerifier final : InstallerVerifier
{
    bool trusted = true;
    QStringList checked;
    std::weak_ptr<void> held;
    Verdict verify(const QString &path) override
    {
        checked << path;
        if (!trusted)
            return {false, QStringLiteral("签名者不符"), {}};
        const auto hold = std::make_shared<int>();
        held = hold;
        return {true, {}, hold};
    }
};

struct FakeInstallerLauncher final : InstallerLauncher
{
    QStringList started;
    QString failure;                 // answered by every start
    std::function<void()> starting;  // called within each start
    QString start(const QString &path) override
    {
        started << path;
        if (starting)
            starting();
        return failure;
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
