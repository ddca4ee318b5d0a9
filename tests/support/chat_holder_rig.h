#pragma once

#include "agent_rig.h"
#include "assistant/agent_service.h"
#include "assistant/chat_provider.h"
#include "assistant/turn_stream.h"
#include "data/store/record_id.h"
#include "platform/wake_lock.h"

#include <QPointer>
#include <QTest>

// An engine whose turns the test drives: each start hands over a stream
// the test fills and closes. Like the real engine it makes a session for
// the first text and stores the exchange in it.
struct ScriptedEngine
{
    AgentService &agent;
    ChatDatabase &db;
    Clock &clock;
    QStringList texts{};
    QPointer<TurnStream> stream{};
    QString sessionId{};
    QObject streams{};

    TurnStream *start(const QString &text)
    {
        texts << text;
        if (!agent.currentSessionId())
            agent.createSession();
        sessionId = *agent.currentSessionId();
        db.saveMessage(ChatMessage{.id = newRecordId(),
                                   .role = MessageRole::user,
                                   .content = text,
                                   .createdAt = clock.now(),
                                   .sessionId = sessionId});
        stream = new TurnStream(&streams);
        return stream;
    }

    // The reply is stored, then the stream ends.
    void answer(const QString &reply)
    {
        db.saveMessage(ChatMessage{.id = newRecordId(),
                                   .role = MessageRole::assistant,
                                   .content = reply,
                                   .createdAt = clock.now().addMSecs(1),
                                   .sessionId = sessionId});
        stream->close();
    }
};

struct CountingWakeLock final : WakeLock
{
    QList<bool> calls;
    void setHeld(bool held) override { calls << held; }
};

struct Holders
{
    AgentRig a;
    ConversationRig &r = a.r;
    AgentService &agent = a.agent;
    ChatProvider provider{agent, r.db, r.sync, r.f.backend, r.clock};
    ScriptedEngine engine{agent, r.db, r.clock};
    QList<QStringList> titles;

    Holders()
    {
        provider.setTurnEngine([this](const QString &text, bool) { return engine.start(text); });
        provider.setAutoTitle([this](const QString &id, const QString &question, const QString &answer) {
            titles << QStringList{id, question, answer};
        });
    }

    QString openNew(const QString &title)
    {
        const QString id = agent.createSession(title);
        bool opened = false;
        provider.openSession(id, [&opened] { opened = true; });
        // An empty id fails the test's later comparisons.
        return QTest::qWaitFor([&opened] { return opened; }, 10'000) ? id : QString();
    }

    bool turnOver() { return QTest::qWaitFor([this] { return !provider.isSending(); }, 10'000); }
};
