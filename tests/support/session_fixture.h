#pragma once

#include "backend_fixture.h"

#include "platform/machine_id.h"
#include "platform/secret_store.h"
#include "services/auth/auth_provider.h"
#include "services/auth/current_user.h"
#include "services/auth/device_id_util.h"
#include "services/auth/event_tracker.h"
#include "services/auth/model_config_loader.h"
#include "services/auth/token_store.h"

#include <QTest>

// The accounts of the fixture server with a session holder over them: an
// in-memory credential store, a fixed machine identifier and a clock that
// moves only when the test advances it.
struct SessionFixture : BackendFixture
{
    struct InstantModelConfig final : ModelConfigLoader
    {
        void loadModelConfig(QObject *context, std::function<void()> done) override
        {
            QMetaObject::invokeMethod(context, std::move(done), Qt::QueuedConnection);
        }
    };
    struct FixedMachineId final : MachineId
    {
        QString machineId() override { return QStringLiteral("TEST-MACHINE"); }
    };

    ManualClock manual;
    MemorySecretStore secrets;
    TokenStore tokens{secrets, backend};
    CurrentUser current;
    InstantModelConfig modelConfig;
    FixedMachineId machine;
    DeviceIdUtil deviceIds{backend, machine};
    EventTracker events{backend, deviceIds};
    AuthProvider auth{backend, tokens, modelConfig, current, manual};

    SessionFixture()
    {
        addAuthRoutes(server, smsCode());
        (void)QTest::qWaitFor([this] { return !auth.isRestoring(); });
    }

    static const std::string &smsCode() { return cannedSmsCode(); }

    // Signs in through the fixture's SMS login.
    bool signIn(const QString &phone = QStringLiteral("13800138000"))
    {
        return *awaitResult<bool>([&](auto done) {
            auth.smsLogin(QString::fromStdString(smsCode()), std::nullopt, phone, std::nullopt, done);
        });
    }

    // Every request answered and its answer handled.
    bool settled()
    {
        return QTest::qWaitFor([this] { return transport.findChildren<HttpCall *>().isEmpty(); });
    }
};
