/*
 * Checks the conversation list and the opening, importing, renaming and removal of sessions
 * against a local store and a fixture server. Most tests seed one of the two, act through
 * ChatProvider or AgentService, and then read the store, the server, the signals or the log. A
 * change shows in the store at once, but its upload follows in the background, so the server is
 * looked at only after a wait. Rows saved straight into the store reach the provider's list
 * through refreshSessions or a start-up. A LogCapture or a signal spy has to be set up before the
 * step it observes.
 */
#include "agent_rig.h"
#include "log_capture.h"

#include "assistant/agent_service.h"
#include "assistant/chat_provider.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The engine and the conversation holder over the rig's store and sync.
struct Holders
{
    // Comes first because the references below point into it and the provider is built from them.
    AgentRig a;
    ConversationRig &r = a.r;
    AgentService &agent = a.agent;
    ChatProvider provider{agent, r.db, r.sync, r.f.backend, r.clock};

    bool initialized(const QString &userId = {})
    {
        // An empty id takes the ordinary start-up, any other id the start for a new login. Both
        // report through the same callback, which ends the wait.
        return r.finishes([&](auto done) {
            if (userId.isEmpty())
                provider.initialize(done);
            else
                provider.resetForNewLogin(userId, done);
        });
    }

    std::optional<QString> open(const QString &id)
    {
        // The outer optional tells whether the engine has answered, the inner one holds the
        // failure text; a successful opening gives an empty inner one.
        std::optional<std::optional<QString>> outcome;
        agent.openSession(id, &r.f.context, [&outcome](std::optional<QString> failure) { outcome = failure; });
        // The wait runs the event loop, so replies can arrive. After 10,000 ms a text is returned
        // that cannot be mistaken for success.
        if (!QTest::qWaitFor([&outcome] { return outcome.has_value(); }, 10'000))
            return QStringLiteral("no answer");
        return *outcome;
    }
};

// Keeps the order of the list, so comparing the ids compares the order as well.
QStringList idsOf(const QList<ChatSession> &sessions)
{
    QStringList ids;
    for (const ChatSession &session : sessions)
        ids << session.id;
    return ids;
}

}  // namespace

class TestChatProvider : public QObject
{
    Q_OBJECT

private slots:
    void aNewSessionIsStoredWithItsOpeningMemoryMadeCurrentAndPushed()
    {
        Holders h;
        LogCapture log;
        // The manual clock stands still until it is moved, so the title and the expiry can be
        // compared with this moment exactly.
        const QDateTime now = h.r.clock.now();
        const QString id = h.agent.createSession();

        const QString title = QStringLiteral("新对话 ") + now.toString("MM-dd HH:mm");
        QCOMPARE(h.r.db.getSession(id)->title, title);
        QCOMPARE(h.agent.currentSessionId(), id);
        QVERIFY(h.agent.currentMessages().isEmpty());
        QVERIFY(log.contains("🗑️ [AgentService] 缓存已清空"));
        const QList<AgentMemory> memories = h.r.db.activeWorkingMemories(id);
        QCOMPARE(memories.size(), 1);
        QCOMPARE(memories[0].content, QStringLiteral("会话开始: ") + title);
        // The opening memory lasts one hour from the creation.
        QCOMPARE(memories[0].expiresAt, now.addSecs(3600));
        QCOMPARE(memories[0].synced, SyncStatus::notSynced);

        // The upload runs in the background, so the server's list is read only after the row is
        // marked as synced.
        QTRY_COMPARE(h.r.db.getSession(id)->synced, SyncStatus::synced);
        QCOMPARE(h.r.serverSessions().at(0).value("title", ""), json::toStd(title));
        // A title given by the caller is stored as it is, without the date and time.
        QCOMPARE(h.r.db.getSession(h.agent.createSession("八字"))->title, "八字");
    }

    void openingASessionMissingLocallyImportsItFromTheServer()
    {
        Holders h;
        LogCapture log;
        // These rows exist on the server only, so opening the session has to fetch them.
        h.r.seedSession("remote", "服务器会话");
        h.r.seedMessage("remote", "m1", "user", "问", h.r.clock.now());
        h.r.seedMessage("remote", "m2", "assistant", "答", h.r.clock.now().addSecs(1));

        // No failure text means that the session was opened.
        QCOMPARE(h.open("remote"), std::nullopt);

        QVERIFY(log.contains("本地会话不存在，尝试从后端同步: remote"));
        QVERIFY(log.contains("从后端同步会话成功: remote, 2 条消息"));
        QCOMPARE(h.agent.currentSessionId(), "remote");
        QCOMPARE(h.agent.currentMessages().size(), 2);
        // The imported copy counts as synced, since the server is where it came from.
        QCOMPARE(h.r.db.getSession("remote")->synced, SyncStatus::synced);
        QVERIFY(h.r.db.getAgentState()->userPreferences);  // fetched, as none were stored
    }

    void aSessionWhoseMessagesCannotBeFetchedIsNotStored()
    {
        Holders h;
        h.r.seedSession("remote", "服务器会话");
        // The session is still listed, but its messages are not to be had. If it were stored
        // without them, the next opening would find it locally and see an empty conversation.
        h.r.f.server.route("GET", "/api/v1/sessions/remote/messages",
                           [](const RecordedRequest &) { return FixtureResponse::text("busy", 503); });
        QCOMPARE(h.open("remote"), "会话不存在，且无法从后端同步");
        QVERIFY(!h.r.db.getSession("remote"));
    }

    void openingASessionTheServerLacksFails_data()
    {
        // Both cases end in the same text for the user; only the logged reason tells them apart.
        QTest::addColumn<bool>("listFails");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not listed") << false << "从后端同步会话失败: 会话在本地和后端都不存在";
        QTest::newRow("list fails") << true << "从后端同步会话失败: 获取会话列表失败";
    }

    void openingASessionTheServerLacksFails()
    {
        QFETCH(bool, listFails);
        QFETCH(QString, reason);
        Holders h;
        LogCapture log;
        if (listFails)
            h.r.f.server.routeJson("GET", "/api/v1/sessions", {{"detail", "内部错误"}}, 500);

        QCOMPARE(h.open("nowhere"), "会话不存在，且无法从后端同步");
        QVERIFY(log.contains(reason));
        // A failed opening must not leave the unknown id as the current session.
        QCOMPARE(h.agent.currentSessionId(), std::nullopt);
    }

    void tokenUsageIsFetchedOnceForASessionWhoseAnswersLackIt()
    {
        Holders h;
        // The server's copy of the answer has the usage and the local copy below does not.
        h.r.seedSession("s1", "会话");
        QVERIFY(h.r.call("POST", "/sessions/s1/messages",
                         Json{{"id", "a1"}, {"role", "assistant"}, {"content", "答"},
                              {"metadata", {{"token_usage", {{"total_tokens", 7}}}}}})
                    .ok());
        const QDateTime t = h.r.clock.now();
        h.r.db.saveMessage(
            {.id = "a1", .role = MessageRole::assistant, .content = "答", .createdAt = t, .sessionId = "s1"});
        // This answer is on the local side only, so the server has no usage for it and it still
        // lacks one after the fetch. It must not cause another fetch in the second round.
        h.r.db.saveMessage({.id = "a2", .role = MessageRole::assistant, .content = "未上传", .createdAt = t.addSecs(1),
                            .sessionId = "s1"});

        // The first round fetches and stores the usage; the second has to find it in the store.
        for (int round = 0; round < 2; ++round) {
            std::optional<QList<ChatMessage>> loaded;
            h.agent.loadMessages("s1", &h.r.f.context,
                                 [&loaded](QList<ChatMessage> messages, std::optional<QString>) { loaded = messages; });
            QTRY_VERIFY(loaded.has_value());
            QCOMPARE(loaded->size(), 2);
            QCOMPARE(loaded->at(0).id, "a1");
            QVERIFY(loaded->at(0).metadata && loaded->at(0).metadata->contains("token_usage"));
        }
        // One request for both rounds together.
        QCOMPARE(h.r.requestCount("GET", "/api/v1/sessions/s1/messages"), size_t(1));
    }

    void renamingUpdatesTheListAndTheServer()
    {
        Holders h;
        h.r.seedSession("s1", "旧标题");
        h.r.db.saveSession({.id = "s1", .title = "旧标题", .synced = SyncStatus::synced});
        h.r.db.saveSession({.id = "s2", .title = "另一个"});
        // The rows were saved past the provider, which learns of them here.
        h.provider.refreshSessions();
        const QStringList before = idsOf(h.provider.sessions());

        h.provider.renameSession("missing", "无");
        // A rename that fails reports an error and leaves the list in the same order.
        QCOMPARE(h.provider.error(), "会话不存在");
        QCOMPARE(idsOf(h.provider.sessions()), before);

        h.provider.renameSession("s1", "新标题");
        // The successful rename also clears the error left by the failed one.
        QCOMPARE(h.provider.error(), std::nullopt);
        QCOMPARE(h.r.db.getSession("s1")->title, "新标题");
        QVERIFY(std::any_of(h.provider.sessions().begin(), h.provider.sessions().end(),
                            [](const ChatSession &s) { return s.title == "新标题"; }));
        // The row began as synced, so the mark alone proves little; the server's title in the next
        // check shows that the upload took place.
        QTRY_COMPARE(h.r.db.getSession("s1")->synced, SyncStatus::synced);
        QCOMPARE(h.r.serverSessions().at(0).value("title", ""), "新标题");
    }

    void aRenameOrASearchSaysWhatChangedAndLeavesTheMessagesAlone()
    {
        Holders h;
        h.r.db.saveSession({.id = "s1", .title = "旧标题"});
        h.provider.refreshSessions();
        // The spies are created after the refresh, so the first filling of the list is not
        // counted.
        QSignalSpy sessions(&h.provider, &ChatProvider::sessionsChanged);
        QSignalSpy current(&h.provider, &ChatProvider::currentSessionChanged);
        QSignalSpy messages(&h.provider, &ChatProvider::messagesChanged);
        QSignalSpy search(&h.provider, &ChatProvider::searchQueryChanged);
        QSignalSpy changed(&h.provider, &ChatProvider::changed);

        h.provider.renameSession("s1", "新标题");
        QCOMPARE(sessions.size(), 1);
        // This signal may come more than once for one action, so only its presence is checked.
        QVERIFY(!changed.isEmpty());
        h.provider.setSearchQuery("新");
        QCOMPARE(search.size(), 1);
        // Still the one from the rename: a search does not announce a new list of sessions.
        QCOMPARE(sessions.size(), 1);
        QCOMPARE(current.size(), 0);
        QCOMPARE(messages.size(), 0);
    }

    void aQuietTitleFailureIsOnlyLogged()
    {
        Holders h;
        LogCapture log;
        // The same failure as renaming a missing session, but the error shown to the user stays
        // empty.
        h.provider.setTitleQuietly("missing", "标题");
        QCOMPARE(h.provider.error(), std::nullopt);
        QVERIFY(log.contains("⚠️ [AutoTitle] 设置标题失败（忽略）: 会话不存在"));
    }

    // Only what this client created empty goes: an empty copy of a server
    // conversation may be one whose messages have not arrived.
    void startUpRemovesEmptySessionsCreatedHereButNotTheCurrentOne()
    {
        Holders h;
        LogCapture log;
        // No session is saved for this message; the check at the end relies on the store creating
        // the row along with it.
        h.r.db.saveMessage({.id = "m1", .content = "问", .sessionId = "talk"});
        h.r.db.saveSession({.id = "not-created-here", .title = "空"});
        // Both sessions are created here and have no messages. The second becomes the current one,
        // which is the only thing that protects it.
        const QString empty = h.agent.createSession(QStringLiteral("空"));
        const QString current = h.agent.createSession();

        QVERIFY(h.initialized());

        // Four sessions less the one removed.
        QCOMPARE(idsOf(h.provider.sessions()).size(), 3);
        QVERIFY(!h.r.db.getSession(empty));
        QVERIFY(h.r.db.getSession("not-created-here"));
        QVERIFY(h.r.db.getSession(current));
        QVERIFY(h.r.db.getSession("talk"));
        QVERIFY(log.contains("🧹 已清理 1 个空会话（0 条消息）"));
        QVERIFY(!h.provider.isLoading());
    }

    void aStoreThatCannotOpenLeavesAnEmptyList()
    {
        BackendFixture f;
        ManualClock clock;
        // An ordinary file stands at the path given to the store, and the log line checked below
        // shows that the store cannot open there.
        QFile blocker(f.dir.filePath("not-a-directory"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The services are built by hand because the store of Holders is one that opens.
        ChatDatabase db(clock, blocker.fileName());
        ChatSyncService sync(f.backend, db, clock);
        EngineServices engine(f, clock);
        AgentService agent(f.backend, db, sync, clock, engine.services());
        ChatProvider provider(agent, db, sync, f.backend, clock);
        LogCapture log;

        // There is no callback and no wait, so the failure has to be dealt with before this call
        // returns.
        provider.initialize();

        QVERIFY(log.contains("ChatProvider 初始化失败（本地数据库不可用）: "));
        QVERIFY(provider.sessions().isEmpty());
        QVERIFY(!provider.isLoading());
    }

    void anotherUsersLoginNeitherListsNorPushesThePreviousUsersConversations()
    {
        Holders h;
        QVERIFY(h.initialized("user-a"));
        // The sync is made to notice that it is offline first, so that the next message stays
        // waiting for upload when the user changes.
        h.r.offline->store(true);
        h.r.sync.checkOnline();
        QTRY_VERIFY(!h.r.sync.isOnline());
        h.r.db.saveMessage({.id = "a-m", .content = "A 的问题", .sessionId = "a-session"});
        h.provider.refreshSessions();
        QCOMPARE(idsOf(h.provider.sessions()), QStringList{"a-session"});

        h.r.offline->store(false);
        h.r.seedSession("b-session", "B 的会话");
        h.r.seedMessage("b-session", "b-m", "user", "B 的问题", h.r.clock.now());
        // The token changes before the reset, so that what the reset fetches is asked for in the
        // new user's name.
        h.r.f.backend.setToken(QStringLiteral("token-b"));
        bool backgroundDone = false;
        h.provider.resetForNewLogin("user-b", [&backgroundDone] { backgroundDone = true; });

        // Checked without a wait: the former user's conversations must be gone when the call
        // returns, before the new user's have arrived.
        QVERIFY(h.provider.sessions().isEmpty());
        QTRY_VERIFY(backgroundDone);
        // An upload may still run after the background work reports its end, so the server's side
        // is examined only once the sync is idle.
        QTRY_VERIFY(!h.r.sync.isSyncing());
        QCOMPARE(idsOf(h.provider.sessions()), QStringList{"b-session"});
        QCOMPARE(h.r.serverSessions().size(), size_t(1));
        // The waiting message of the first user must not be sent under the second user's login.
        QCOMPARE(h.r.requestCount("POST", "/api/v1/sessions/a-session/messages"), size_t(0));
    }

    void clearingTheChatStateEmptiesTheHolder()
    {
        Holders h;
        h.r.db.saveSession({.id = "s1", .title = "一"});
        h.provider.refreshSessions();
        // Fails on purpose, so that there is an error to clear as well as a list.
        h.provider.renameSession("missing", "无");
        // Connected after the setup, so only the clearing is counted.
        int notified = 0;
        connect(&h.provider, &ChatProvider::changed, [&notified] { ++notified; });

        h.provider.clearChatState();

        QVERIFY(h.provider.sessions().isEmpty());
        QVERIFY(h.provider.messages().isEmpty());
        QCOMPARE(h.provider.currentSession(), std::nullopt);
        QCOMPARE(h.provider.error(), std::nullopt);
        QCOMPARE(h.provider.streamingText(), QString());
        // The whole clearing is announced once, not once per emptied field.
        QCOMPARE(notified, 1);
    }
};

QTEST_GUILESS_MAIN(TestChatProvider)
#include "tst_chat_provider.moc"
