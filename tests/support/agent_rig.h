#pragma once

#include "conversation_rig.h"

#include "assistant/agent_service.h"
#include "assistant/analysis_rules.h"
#include "assistant/model_config_service.h"
#include "assistant/turn_stream.h"
#include "platform/machine_id.h"
#include "services/auth/current_user.h"
#include "services/auth/device_id_util.h"
#include "services/auth/event_tracker.h"
#include "services/auth/pending_usage.h"

#include <QTest>

// The services the assistant engine takes from the process, against a
// server (the fixture's, or one a child process is given).
struct EngineServices
{
    struct FixedMachine final : MachineId
    {
        QString machineId() override { return QStringLiteral("fixture-machine"); }
    };

    EngineServices(BackendClient &backend, HttpTransport &transport, Clock &clock)
        : backend(backend), transport(transport), pendingUsage(backend, clock)
    {
    }
    EngineServices(BackendFixture &f, Clock &clock) : EngineServices(f.backend, f.transport, clock) {}

    AgentService::Services services() { return {transport, modelConfig, rules, pendingUsage, currentUser, events}; }

    // Loads the model settings and, with `withRules`, the analysis rules.
    void loadConfiguration(bool withRules = true)
    {
        (void)awaitResult<bool>([&](auto done) { modelConfig.loadModelConfig(&context, [done] { done(true); }); });
        if (withRules)
            (void)awaitResult<bool>([&](auto done) { rules.load(backend, &context, [done] { done(true); }); });
    }

    BackendClient &backend;
    HttpTransport &transport;
    QObject context;
    ModelConfigService modelConfig{backend};
    AnalysisRules rules;
    PendingUsage pendingUsage;
    CurrentUser currentUser{QStringLiteral("u1"), QString()};
    FixedMachine machine;
    DeviceIdUtil deviceIds{backend, machine};
    EventTracker events{backend, deviceIds};
};

// The conversation rig with the assistant engine over it.
struct AgentRig
{
    ConversationRig r;
    EngineServices engine{r.f, r.clock};
    AgentService agent{r.f.backend, r.db, r.sync, r.clock, engine.services()};

    // The streamed answer of one turn on `question`, once the turn finished.
    QString answerTo(const QString &question)
    {
        QStringList pieces;
        bool finished = false;
        TurnStream *stream = agent.sendMessage(question);
        QObject::connect(stream, &TurnStream::piece, [&pieces](const QString &piece) { pieces << piece; });
        QObject::connect(stream, &TurnStream::finished, [&finished] { finished = true; });
        if (!QTest::qWaitFor([&finished] { return finished; }, 20'000))
            return QStringLiteral("(the turn did not finish)");
        return pieces.join(QString());
    }
};
