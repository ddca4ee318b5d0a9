/*
 * Runs the chat sync service against a scripted HTTP server and a local database, then compares
 * what the two sides hold. Each test builds its own rig, puts rows on one or both sides, overrides
 * single routes to fail, delay or forge an answer, and starts a push, merge, upload or sign-in.
 * Network answers arrive through the event loop, so results are awaited with the QTRY macros or
 * with finishes(), while retry waits and periodic checks pass only when the rig's clock is
 * advanced. A route has to be in place before the call that will request it.
 */
#include "chat_holder_rig.h"
#include "conversation_rig.h"
#include "log_capture.h"

#include "data/store/aside_rows.h"
#include "data/store/sql_statement.h"

#include <QFileInfo>
#include <QTest>

namespace {

// Keeps the order of the answer, so comparing with a one-element list checks the number of
// sessions as well as the title.
QStringList titlesOf(const Json &sessions)
{
    QStringList titles;
    for (const Json &session : sessions)
        titles << json::textForm(session["title"]);
    return titles;
}

// Counts equal texts whatever their ids, which shows whether a merge doubled a message or
// swallowed one.
int countOf(const QList<ChatMessage> &messages, const QString &content)
{
    return int(std::count_if(messages.begin(), messages.end(),
                             [&content](const ChatMessage &m) { return m.content == content; }));
}

// Returns an empty optional for an unknown id, so a test can also assert that a server row was not
// imported.
std::optional<ChatMessage> messageWithId(const QList<ChatMessage> &messages, const QString &id)
{
    for (const ChatMessage &message : messages) {
        if (message.id == id)
            return message;
    }
    return std::nullopt;
}

// Builds one entry of the session list as the server would send it. Creation and update share one
// time, and the milliseconds are kept so that comparing it with a local time loses nothing.
Json serverSession(const QString &id, const QString &title, const QDateTime &updatedAt)
{
    const std::string time = json::toStd(updatedAt.toString(Qt::ISODateWithMs));
    return {{"id", json::toStd(id)}, {"title", json::toStd(title)}, {"created_at", time},
            {"updated_at", time}, {"is_pinned", false}};
}

// Three synced conversations, each with two synced messages and a memory.
void seedSyncedConversations(ConversationRig &r)
{
    // The rows are three days old, and their ids derive from the session: c1 gets the messages
    // c1-m0 and c1-m1, one second apart, and the memory c1-k. Everything is marked synced, so a
    // merge that finds a session missing from the list has to decide between deletion and a new
    // upload.
    const QDateTime t = r.clock.now().addDays(-3);
    for (const char *id : {"c1", "c2", "c3"}) {
        const QString session = QString::fromLatin1(id);
        r.db.saveSession({.id = session, .title = "对话 " + session, .createdAt = t, .updatedAt = t,
                          .synced = SyncStatus::synced});
        for (int n = 0; n < 2; ++n)
            r.db.saveMessage({.id = session + "-m" + QString::number(n), .content = "内容 " + QString::number(n),
                              .createdAt = t.addSecs(n),
                              .sessionId = session, .synced = SyncStatus::synced});
        r.db.saveMemory({.id = session + "-k", .content = "记忆", .sessionId = session, .synced = SyncStatus::synced});
    }
}

// Counts DELETE requests to any path. Comparing with zero proves that the service never tried to
// delete, which the server's final content alone would not show.
size_t deleteRequests(const ConversationRig &r)
{
    size_t count = 0;
    for (const RecordedRequest &request : r.f.server.requests())
        count += request.method == "DELETE" ? 1 : 0;
    return count;
}

}  // namespace

class TestChatSyncService : public QObject
{
    Q_OBJECT

private slots:
    // A push has three tries in all. Two failures leave the third to succeed, three use them up,
    // so the two counts sit on either side of the limit.
    void aFailedPushIsRetriedAfterOneAndThenTwoSeconds_data()
    {
        QTest::addColumn<bool>("message");
        QTest::addColumn<int>("failures");
        QTest::addColumn<bool>("synced");
        QTest::newRow("session, fails twice") << false << 2 << true;
        QTest::newRow("session, fails three times") << false << 3 << false;
        QTest::newRow("message, fails twice") << true << 2 << true;
        QTest::newRow("message, fails three times") << true << 3 << false;
    }

    // Follows one push through its retries. The clock stands still until the test moves it, so the
    // waits of one and two seconds can be checked to the millisecond without waiting for them.
    void aFailedPushIsRetriedAfterOneAndThenTwoSeconds()
    {
        QFETCH(bool, message);
        QFETCH(int, failures);
        QFETCH(bool, synced);
        ConversationRig r;
        LogCapture log;
        const ChatSession session{.id = "s1", .title = "八字"};
        const ChatMessage chat{.id = "m1", .role = MessageRole::user, .content = "你好", .sessionId = "s1"};
        r.db.saveSession(session);
        if (message) {
            // The message is posted under its session's path, so the session is put on the server
            // too before the push that is to succeed.
            r.seedSession("s1", "八字");
            r.db.saveMessage(chat);
        }
        auto tries = std::make_shared<std::atomic<int>>(0);
        r.f.server.route("POST", message ? "/api/v1/sessions/s1/messages" : "/api/v1/sessions",
                         [tries, failures](const RecordedRequest &) {
                             // The counter goes up before it is compared. With two failures, tries
                             // 1 and 2 get a 503 and try 3 is passed on; with three, no try gets
                             // through.
                             return ++*tries <= failures ? FixtureResponse::json({{"detail", "忙"}}, 503)
                                                         : FixtureResponse::passOn();
                         });

        // The outer optional tells whether the callback ran at all, the inner one holds the
        // failure and is empty on success. A plain optional could not tell success from a callback
        // that never came.
        std::optional<std::optional<QString>> outcome;
        auto done = [&outcome](std::optional<QString> failure) { outcome = failure; };
        if (message)
            r.sync.syncMessage(chat, done);
        else
            r.sync.pushSession(session, false, done);

        // The label names the role and the length of the text, two characters here. A session push
        // is matched only by the part of the log entry before its label.
        const QString label = message ? "sync-message(user,2c)" : "";
        for (int wait = 1; wait <= 2; ++wait) {
            // The log entry is awaited first, because the failed answer has to arrive before the
            // retry timer exists. Advancing the clock earlier would pass no wait at all.
            QTRY_VERIFY(log.contains(QStringLiteral("⚠️ 同步重试 (%1/3): %2").arg(wait).arg(label)));
            QCOMPARE(r.clock.pendingTimers(), 1);
            // Stops one millisecond short of the wait, at 999 and then at 1999, where the timer
            // must still be pending. The last millisecond then has to fire it.
            r.clock.advance(wait * 1000 - 1);
            QCOMPARE(r.clock.pendingTimers(), 1);
            r.clock.advance(1);
            QCOMPARE(r.clock.pendingTimers(), 0);
        }
        QTRY_VERIFY(outcome.has_value());
        QCOMPARE(tries->load(), 3);
        QCOMPARE(!outcome->has_value(), synced);
        const SyncStatus status =
            message ? r.db.getMessages("s1").at(0).synced : r.db.getSession("s1")->synced;
        // The stored status must agree with the callback: a push that gave up leaves the row
        // unsynced, so that a later sync can still find it.
        QCOMPARE(status, synced ? SyncStatus::synced : SyncStatus::notSynced);
        QCOMPARE(log.contains("❌ 同步失败 (已重试 3 次)"), !synced);
        // The entry about a lost message is expected only for messages. A session that runs out of
        // tries must not write it.
        QCOMPARE(log.contains("⚠️ 消息同步失败 (重试耗尽): id=m1 role=user len=2"), message && !synced);
        if (!message && synced)
            QCOMPARE(titlesOf(r.serverSessions()), QStringList{"八字"});
    }

    // Sets up one session for each case of the merge: "remote" is only on the server, "kept" is on
    // both sides, "gone" was synced but is no longer listed, and "fresh" was never uploaded. Only
    // "gone" may be deleted, since a missing session counts as deleted on the server only if it
    // had been there. "kept" matters for this too: a list that names none of the synced sessions
    // leads to a new upload instead.
    void theMergeImportsServerSessionsAndDropsOnlyThoseTheServerDeleted()
    {
        ConversationRig r;
        LogCapture log;
        const QDateTime earlier = r.clock.now().addSecs(-60);
        r.seedSession("remote", "服务器会话");
        r.seedMessage("remote", "r1", "user", "问", earlier);
        // A role the client does not know must not cost the message. It is imported as a user
        // message, so the conversation keeps both of its entries.
        r.seedMessage("remote", "r2", "oracle", "答", earlier.addSecs(10));
        r.seedSession("kept", "两边都有");
        r.db.saveSession({.id = "kept", .title = "两边都有", .synced = SyncStatus::synced});
        r.db.saveSession({.id = "gone", .title = "已在服务器删除", .synced = SyncStatus::synced});
        r.db.saveMessage({.id = "g1", .content = "旧", .sessionId = "gone", .synced = SyncStatus::synced});
        r.db.saveSession({.id = "fresh", .title = "未上传"});

        QVERIFY(r.finishes([&](auto done) { r.sync.loadAndMerge(done); }));

        QVERIFY(!r.sync.isSyncing());
        QVERIFY(!r.db.getSession("gone"));
        QVERIFY(r.db.getMessages("gone").isEmpty());
        QVERIFY(r.db.getSession("kept"));
        QVERIFY(log.contains("删除本地会话（后端已删除）: gone"));
        QCOMPARE(r.db.getSession("fresh")->synced, SyncStatus::notSynced);
        const auto remote = r.db.getSession("remote");
        QVERIFY(remote);
        QCOMPARE(remote->title, "服务器会话");
        QCOMPARE(remote->synced, SyncStatus::synced);
        const QList<ChatMessage> messages = r.db.getMessages("remote");
        QCOMPARE(messages.size(), 2);
        // The imported message carries the server's time and not the time of the import; otherwise
        // the order within the conversation would depend on when it was fetched.
        QCOMPARE(messages[0].createdAt, earlier);
        QCOMPARE(messages[1].role, MessageRole::user);  // unknown role
        QCOMPARE(messages[1].synced, SyncStatus::synced);
    }

    // A server session whose messages cannot be fetched is not taken yet: an
    // empty copy would be cleaned up as an empty conversation, on the server too.
    void aServerSessionIsImportedOnlyWithItsMessages()
    {
        ConversationRig r;
        r.seedSession("remote", "服务器会话");
        r.seedMessage("remote", "r1", "user", "问", r.clock.now().addSecs(-60));
        auto failing = std::make_shared<std::atomic<bool>>(true);
        // The flag is shared with the handler, so the test can turn the same route from failing to
        // working between the two merges.
        r.f.server.route("GET", "/api/v1/sessions/remote/messages", [failing](const RecordedRequest &) {
            return *failing ? FixtureResponse::text("busy", 503) : FixtureResponse::passOn();
        });
        QVERIFY(r.finishes([&](auto done) { r.sync.loadAndMerge(done); }));
        // The merge still calls back after the failed fetch, but leaves the session out, so the
        // next merge meets it as new and can take it whole.
        QVERIFY(!r.db.getSession("remote"));

        *failing = false;
        QVERIFY(r.finishes([&](auto done) { r.sync.loadAndMerge(done); }));
        QVERIFY(r.db.getSession("remote"));
        QCOMPARE(r.db.getMessages("remote").size(), 1);
    }

    // A session pushed while the list was on its way is not in the answer;
    // it must not be taken for one the server deleted.
    void aSessionSyncedWhileTheListIsFetchedIsKept()
    {
        ConversationRig r;
        r.db.saveSession({.id = "new", .title = "刚创建"});
        // The empty answer stands for the server's state before the push. The delay of 200 ms
        // leaves time to mark the session synced while the list is still on its way.
        r.f.server.route("GET", "/api/v1/sessions", [&r](const RecordedRequest &) {
            FixtureResponse answer = FixtureResponse::json(Json::array());
            answer.delayMs = 200;
            return answer;
        });
        // The callback is handled by hand here, since the session has to change between the start
        // of the merge and its end. When the list arrives, "new" is synced and not listed, just as
        // a deleted session would be.
        bool merged = false;
        r.sync.loadAndMerge([&] { merged = true; });
        r.db.markSessionSynced("new");
        QTRY_VERIFY(merged);
        QVERIFY(r.db.getSession("new"));
    }

    void withoutASignInOrAnAnswerTheMergeDeletesNothing_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("listFails");
        QTest::newRow("not signed in") << false << false;
        QTest::newRow("list request fails") << true << true;
    }

    // In both cases there is no list to compare with, while "kept" is synced and would count as
    // deleted if the missing answer were read as an empty one. The merge must also call back, or a
    // caller waiting for it would hang.
    void withoutASignInOrAnAnswerTheMergeDeletesNothing()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, listFails);
        ConversationRig r;
        if (!signedIn)
            r.f.backend.setToken(std::nullopt);
        if (listFails)
            r.f.server.routeJson("GET", "/api/v1/sessions", {{"detail", "内部错误"}}, 500);
        r.db.saveSession({.id = "kept", .title = "本地", .synced = SyncStatus::synced});

        QVERIFY(r.finishes([&](auto done) { r.sync.loadAndMerge(done); }));
        QVERIFY(r.db.getSession("kept"));
    }

    // The offset places the server's time 60 seconds after or before the local one. The last two
    // columns hold the title expected on each side afterwards, and they are equal because the
    // sides must agree once the merge is done.
    void theNewerSideWinsTheMerge_data()
    {
        QTest::addColumn<int>("serverOffsetSeconds");
        QTest::addColumn<QString>("localTitle");
        QTest::addColumn<QString>("serverTitle");
        QTest::newRow("server newer") << 60 << "服务器标题" << "服务器标题";
        QTest::newRow("local newer") << -60 << "本地标题" << "本地标题";
    }

    void theNewerSideWinsTheMerge()
    {
        QFETCH(int, serverOffsetSeconds);
        QFETCH(QString, localTitle);
        QFETCH(QString, serverTitle);
        ConversationRig r;
        r.seedSession("s1", "服务器标题");
        const QDateTime now = r.clock.now();
        const QDateTime serverTime = now.addSecs(serverOffsetSeconds);
        // The listing shows the server's title with a scripted time.
        auto listed = std::make_shared<std::string>("服务器标题");
        // Records the title the client uploads, so the check at the end sees what reached the
        // server. With the local side newer this is the local title; with the server newer no
        // upload should replace the server's title.
        r.f.server.route("PUT", "/api/v1/sessions/s1", [listed](const RecordedRequest &request) {
            *listed = request.json().value("title", "");
            return FixtureResponse::passOn();
        });
        r.f.server.route("GET", "/api/v1/sessions", [serverTime, listed](const RecordedRequest &) {
            return FixtureResponse::json(Json::array({serverSession("s1", json::toQString(*listed), serverTime)}));
        });
        r.db.saveSession({.id = "s1", .title = "本地标题", .createdAt = now, .updatedAt = now,
                          .synced = SyncStatus::synced});

        QVERIFY(r.finishes([&](auto done) { r.sync.loadAndMerge(done); }));

        QCOMPARE(r.db.getSession("s1")->title, localTitle);
        QCOMPARE(r.db.getSession("s1")->synced, SyncStatus::synced);
        QCOMPARE(json::toQString(*listed), serverTitle);
        // The single POST is the one that seeded the session. A local change to a session the
        // server already has must go out as a PUT.
        QCOMPARE(r.requestCount("POST", "/api/v1/sessions"), size_t(1));  // never created again
    }

    void aRenameIsNotUndoneByTheNextMerge()
    {
        ConversationRig r;
        LogCapture log;
        r.seedSession("s1", "旧标题");
        r.seedMessage("s1", "m1", "user", "问", r.clock.now());
        QVERIFY(r.finishes([&](auto done) { r.sync.loadAndMerge(done); }));
        QCOMPARE(r.db.getSession("s1")->synced, SyncStatus::synced);

        // Renamed while the server is away: the change stays unsynced.
        r.offline->store(true);
        // Moves the clock on so that the rename is five seconds younger than the state just
        // merged. With equal times the merge could not tell which title is the newer one.
        r.clock.advance(5000);
        ChatSession renamed = *r.db.getSession("s1");
        renamed.title = "新标题";
        r.sync.updateSession(renamed);
        // Checked straight after the call, before any answer can arrive: the local row takes the
        // new time and becomes unsynced at once, so the rename survives even if the push never
        // succeeds.
        QCOMPARE(r.db.getSession("s1")->synced, SyncStatus::notSynced);
        QCOMPARE(r.db.getSession("s1")->updatedAt, r.clock.now());
        // Lets the push use up its retries and waits for it to give up before the server returns.
        // What carries the rename up afterwards is then the merge and not a late retry.
        r.passRetryWaits();
        QTRY_VERIFY(log.contains("❌ 同步失败 (已重试 3 次)"));

        r.offline->store(false);
        QVERIFY(r.finishes([&](auto done) { r.sync.loadAndMerge(done); }));
        QCOMPARE(r.db.getSession("s1")->title, "新标题");
        QCOMPARE(titlesOf(r.serverSessions()), QStringList{"新标题"});
        QCOMPARE(r.db.getSession("s1")->synced, SyncStatus::synced);
    }

    // The unsynced loc-ok, written at t+1, stands for srv-a at t, so srv-a is not added and loc-ok
    // becomes synced. It is then used up, and srv-b with the same text is imported, which makes
    // two. loc-go is already synced and cannot stand for srv-c, so that text also ends up twice.
    void eachServerMessageStandsForAtMostOneUnsyncedLocalMessage()
    {
        ConversationRig r;
        const QDateTime t = r.clock.now().addSecs(-600);
        r.seedSession("s1", "会话");
        r.seedMessage("s1", "srv-a", "user", "好的", t);
        r.seedMessage("s1", "srv-b", "user", "好的", t.addSecs(60));
        r.seedMessage("s1", "srv-c", "user", "继续", t.addSecs(120));
        r.db.saveSession({.id = "s1", .title = "会话", .createdAt = t, .updatedAt = t, .synced = SyncStatus::synced});
        r.db.saveMessage({.id = "loc-ok", .content = "好的", .createdAt = t.addSecs(1), .sessionId = "s1"});
        r.db.saveMessage({.id = "loc-go", .content = "继续", .createdAt = t.addSecs(200), .sessionId = "s1",
                          .synced = SyncStatus::synced});
        // The times are written straight into the tables after the rows were saved, so the merge
        // reads exactly these values whatever the saving methods set.
        runSql(r.db.openDatabase(), "UPDATE chat_sessions SET updated_at = ? WHERE id = 's1'",
               {t.toMSecsSinceEpoch()});
        runSql(r.db.openDatabase(), "UPDATE chat_messages SET created_at = ? WHERE id = 'loc-go'",
               {t.addSecs(-1).toMSecsSinceEpoch()});

        QVERIFY(r.finishes([&](auto done) { r.sync.loadAndMerge(done); }));

        const QList<ChatMessage> messages = r.db.getMessages("s1");
        QCOMPARE(countOf(messages, "好的"), 2);
        QCOMPARE(countOf(messages, "继续"), 2);
        QCOMPARE(messageWithId(messages, "loc-ok")->synced, SyncStatus::synced);
        QVERIFY(!messageWithId(messages, "srv-a"));
        QVERIFY(messageWithId(messages, "srv-b"));
        QVERIFY(messageWithId(messages, "srv-c"));
    }

    // Lists the merge once read as "the server deleted everything".
    void aListThatDoesNotReadWholeChangesNothingLocal_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("list of lists") << QByteArray(R"([["c1","c2"]])");
        QTest::newRow("null id") << QByteArray(R"([{"id":null,"title":"x"}])");
        QTest::newRow("number id") << QByteArray(R"([{"id":1e30,"title":"x"}])");
        // If only the item without an id were skipped, c2 and c3 would look deleted and "new"
        // would be imported. One unreadable entry therefore has to void the whole list.
        QTest::newRow("one bad item among good ones")
            << QByteArray(R"([{"id":"c1","title":"对话 c1"},{"title":"无 id"},{"id":"new","title":"新"}])");
        // Long enough to be decoded aside and merged in many slices.
        Json long_ = Json::array();
        for (int i = 0; i < 600; ++i)
            long_.push_back({{"id", i == 0 ? "c1" : "new-" + std::to_string(i)}, {"title", "很长的列表中的一项"}});
        // The bad item comes last, after 600 good ones. A merge that applied the first slices
        // before reading to the end would already have imported new sessions and deleted c2 and
        // c3.
        long_.push_back({{"id", Json()}, {"title", "最后一项没有 id"}});
        QTest::newRow("a bad item at the end of a long list") << json::toBytes(long_);
    }

    void aListThatDoesNotReadWholeChangesNothingLocal()
    {
        QFETCH(QByteArray, body);
        ConversationRig r;
        LogCapture log;
        seedSyncedConversations(r);
        r.f.server.route("GET", "/api/v1/sessions", [body](const RecordedRequest &) {
            return FixtureResponse::text(body.toStdString());
        });

        // The merge ends normally although it rejects the list, so callers are not left waiting.
        QVERIFY(r.finishes([&](auto done) { r.sync.loadAndMerge(done); }));

        QCOMPARE(r.db.listSessions().size(), 3);
        // Messages and status are checked along with the sessions. The status must stay synced as
        // well, for an unreadable list is no reason to upload everything again.
        for (const char *id : {"c1", "c2", "c3"}) {
            QCOMPARE(r.db.getMessages(QString::fromLatin1(id)).size(), 2);
            QCOMPARE(r.db.getSession(QString::fromLatin1(id))->synced, SyncStatus::synced);
        }
        QVERIFY(!r.db.getSession("new"));
        QVERIFY(log.contains("⚠️ 会话列表无法完整读取，本轮不改动本地会话"));
        QVERIFY(!log.contains("删除本地会话"));
    }

    // The list is read whole once, the local rows slice by slice: every
    // slice is merged, and only what the server deleted goes.
    void aLongListIsMergedInEverySlice()
    {
        // The local rows are s0 to s599, all listed with the same time except where changed below.
        // "gone" is deleted and "remote" is added, so 600 rows become 601.
        ConversationRig r;
        LogCapture log;
        const QDateTime t = r.clock.now().addDays(-1);
        Json listed = Json::array();
        for (int i = 0; i < 600; ++i) {
            const QString id = QStringLiteral("s%1").arg(i);
            listed.push_back(serverSession(id, "服务器标题", t));
            // s0 is synced and listed, so the list names at least one synced session. Without it
            // "gone" would be the only synced one, and its absence would call for a new upload
            // instead of a deletion.
            r.db.saveSession({.id = id, .title = "本地标题", .createdAt = t, .updatedAt = t,
                              .synced = i == 0 ? SyncStatus::synced : SyncStatus::notSynced});
        }
        // Saves s550 again with a time 60 seconds after the server's. It is far from the first
        // rows, so its PUT shows that the later slices are compared too.
        r.db.saveSession({.id = "s550", .title = "本地改过", .createdAt = t, .updatedAt = t.addSecs(60)});
        r.db.saveSession({.id = "gone", .title = "服务器已删除", .synced = SyncStatus::synced});
        // Replaces the entry of s450. That removes s450 from the list and adds a session the
        // client has never seen, both deep inside the list.
        listed[450] = serverSession("remote", "只在服务器", t);
        r.f.server.routeJson("GET", "/api/v1/sessions", listed);
        r.f.server.routeJson("GET", "/api/v1/sessions/remote/messages",
                             Json::array({{{"id", "r1"}, {"role", "user"}, {"content", "问"}}}));
        // The list is scripted and s550 was never created on the rig's server, so the answer to
        // its update has to be scripted as well.
        r.f.server.routeJson("PUT", "/api/v1/sessions/s550", {{"id", "s550"}, {"title", "本地改过"}});

        QVERIFY(r.finishes([&](auto done) { r.sync.loadAndMerge(done); }));

        QVERIFY(!r.db.getSession("gone"));
        QVERIFY(log.contains("删除本地会话（后端已删除）: gone"));
        QCOMPARE(r.db.getSession("remote")->title, "只在服务器");
        QCOMPARE(r.db.getMessages("remote").size(), 1);
        QCOMPARE(r.db.getSession("s450")->synced, SyncStatus::notSynced);  // not listed, never synced: kept
        // The one session left unsynced is s450. The others that began unsynced are listed, so the
        // merge settles them and they need no creation.
        QCOMPARE(r.db.unsyncedSessions().size(), 1);
        QCOMPARE(r.db.getSession("s599")->title, "本地标题");
        QCOMPARE(r.requestCount("PUT", "/api/v1/sessions/s550"), size_t(1));
        QCOMPARE(r.db.listSessions().size(), 601);
    }

    // Many pages of unsynced rows: each goes up once, and a row deleted
    // while the upload runs is not sent after its deletion.
    void anUploadOfManyPagesPushesEveryRowOnce()
    {
        ConversationRig r;
        LogCapture log;
        for (const char *path : {"/api/v1/sessions", "/api/v1/sessions/[^/]+/messages"}) {
            // Echoes the posted body as the created object. The 10 ms per answer keep the upload
            // running long enough for a row to be deleted in the middle of it.
            r.f.server.route("POST", path, [](const RecordedRequest &request) {
                FixtureResponse answer = FixtureResponse::json(request.json());
                answer.delayMs = 10;
                return answer;
            });
        }
        const QDateTime t = r.clock.now().addDays(-1);
        for (int i = 0; i < 120; ++i) {
            const QString id = QStringLiteral("s%1").arg(i);
            // Each session is one second older than the one before, which makes s119 the oldest.
            // The test relies on s119 not having been sent yet when it is deleted.
            r.db.saveSession({.id = id, .title = "离线", .createdAt = t, .updatedAt = t.addSecs(-i)});
            r.db.saveMessage({.id = id + "-m", .content = "离线写下的问题", .createdAt = t.addSecs(-i),
                              .sessionId = id});
        }
        // checkOnline() passes its result to the callback while finishes() offers one without
        // arguments, hence the wrapper. The service has to know that the server is reachable
        // before the background sync.
        QVERIFY(r.finishes([&](auto done) { r.sync.checkOnline([done](bool) { done(); }); }));

        bool ended = false;
        r.sync.backgroundSync([&ended] { ended = true; });
        // Waiting for the first POST makes sure the upload has begun, so s119 is removed from
        // under a running sync and not before it.
        QTRY_VERIFY(r.requestCount("POST", "/api/v1/sessions") > 0);
        r.db.deleteSession("s119");
        // Sent one after another, 119 sessions and 119 messages at 10 ms each take about 2.4
        // seconds before any other cost. The macro's usual five seconds would be tight on a slow
        // machine.
        QTRY_VERIFY_WITH_TIMEOUT(ended, 20'000);

        // The totals count what was sent, so the deleted session and its message are missing from
        // both: 120 less one is 119.
        QVERIFY(log.contains("后台同步完成: 119 个会话, 119 条消息, 0 条记忆"));
        QCOMPARE(r.requestCount("POST", "/api/v1/sessions"), size_t(119));
        QCOMPARE(r.requestCount("POST", "/api/v1/sessions/s0/messages"), size_t(1));
        QCOMPARE(r.requestCount("POST", "/api/v1/sessions/s119/messages"), size_t(0));
        QVERIFY(r.db.unsyncedSessions().isEmpty());
        QVERIFY(r.db.unsyncedMessages().isEmpty());
    }

    // An empty list, a reset account or another server: the synced rows go
    // up again instead of being deleted.
    void aListNamingNoneOfTheSyncedConversationsUploadsThemAgain_data()
    {
        QTest::addColumn<bool>("serverHoldsOthers");
        QTest::newRow("empty list") << false;
        QTest::newRow("reset account with other conversations") << true;
    }

    void aListNamingNoneOfTheSyncedConversationsUploadsThemAgain()
    {
        QFETCH(bool, serverHoldsOthers);
        ConversationRig r;
        seedSyncedConversations(r);
        // Makes the list non-empty while it still names none of c1, c2 and c3. The decision must
        // not rest on the list being empty.
        if (serverHoldsOthers) {
            r.seedSession("other", "服务器上的");
            r.seedMessage("other", "o1", "user", "问", r.clock.now().addSecs(-60));
        }

        QVERIFY(r.finishes([&](auto done) { r.sync.start(done); }));
        // The upload may still run when start() calls back, so the test also waits for the service
        // to become idle before it looks at the server.
        QTRY_VERIFY(!r.sync.isSyncing());

        // The three local sessions stay in both cases, and "other" is imported as the fourth when
        // the server holds it.
        QCOMPARE(r.db.listSessions().size(), serverHoldsOthers ? 4 : 3);
        for (const char *id : {"c1", "c2", "c3"}) {
            const QString session = QString::fromLatin1(id);
            QCOMPARE(r.db.getMessages(session).size(), 2);
            QCOMPARE(r.serverMessages(session).size(), size_t(2));
        }
        QCOMPARE(r.serverSessions().size(), size_t(serverHoldsOthers ? 4 : 3));
        QVERIFY(r.db.unsyncedSessions().isEmpty());
        QVERIFY(r.db.unsyncedMessages().isEmpty());
        QVERIFY(r.db.unsyncedMemories().isEmpty());
        QCOMPARE(deleteRequests(r), size_t(0));
    }

    // The server lists the conversation, so nothing looks missing, but the
    // rows were synced with another address and this server lacks them.
    void rowsSyncedWithAnotherServerAreUploadedToThisOne()
    {
        ConversationRig r;
        seedSyncedConversations(r);
        for (const char *id : {"c1", "c2", "c3"})
            r.seedSession(QString::fromLatin1(id), QStringLiteral("对话"));
        // The stored address differs from the one the client now uses. That difference is the only
        // sign that the synced marks were earned elsewhere, since all three sessions are listed
        // here.
        r.db.setConfigValue("synced_server_address", "https://elsewhere.example/api/v1");

        QVERIFY(r.finishes([&](auto done) { r.sync.start(done); }));
        QTRY_VERIFY(!r.sync.isSyncing());

        QCOMPARE(r.serverMessages("c2").size(), size_t(2));
        // The current address is stored after the upload, so the next start finds it equal and has
        // no reason to send the rows again.
        QCOMPARE(r.db.configValue("synced_server_address"), r.f.backend.apiClient().baseUrl());
        QVERIFY(r.db.unsyncedMessages().isEmpty());
    }

    // A first upload is stamped by the server with its own times and no pin;
    // the merge after it keeps the local ones, and takes the server's pin
    // only once the server changed it.
    void aFirstUploadKeepsTheLocalDatesAndPin_data()
    {
        QTest::addColumn<bool>("localPin");
        QTest::addColumn<bool>("serverPinsLater");
        QTest::addColumn<bool>("pinned");
        QTest::newRow("pinned offline, server unchanged") << true << false << true;
        QTest::newRow("unpinned, server pins later") << false << true << true;
        QTest::newRow("unpinned, server unchanged") << false << false << false;
    }

    void aFirstUploadKeepsTheLocalDatesAndPin()
    {
        QFETCH(bool, localPin);
        QFETCH(bool, serverPinsLater);
        QFETCH(bool, pinned);
        ConversationRig r;
        // The session is a week old while the server stamps the upload with its own time, so a
        // merge that simply took the newer side would move it to the top of the list.
        const QDateTime t = r.clock.now().addDays(-7);
        r.db.saveSession({.id = "s1", .title = "离线", .createdAt = t, .updatedAt = t, .isPinned = localPin});
        r.db.saveMessage({.id = "m1", .content = "问", .createdAt = t, .sessionId = "s1"});
        runSql(r.db.openDatabase(), "UPDATE chat_sessions SET updated_at = ? WHERE id = 's1'", {t.toMSecsSinceEpoch()});
        r.sync.checkOnline();
        QTRY_VERIFY(r.sync.isOnline());
        QVERIFY(r.finishes([&](auto done) { r.sync.backgroundSync(done); }));
        QCOMPARE(r.serverMessages("s1").size(), size_t(1));

        if (serverPinsLater) {
            // Forges the listing from the uploaded session, pinned and dated one hour ahead, as if
            // it had been changed on another device after the upload.
            Json listed = r.serverSessions();
            listed[0]["is_pinned"] = true;
            listed[0]["updated_at"] = r.clock.now().addSecs(3600).toUTC().toString(Qt::ISODateWithMs).toStdString();
            r.f.server.routeJson("GET", "/api/v1/sessions", listed);
        }
        QVERIFY(r.finishes([&](auto done) { r.sync.loadAndMerge(done); }));

        const ChatSession stored = *r.db.getSession("s1");
        QCOMPARE(stored.createdAt, t);
        QCOMPARE(stored.isPinned, pinned);
        // Holds for the row with the later pin too: the pin is taken over although the server's
        // time is an hour ahead, but the local date stays at t.
        QCOMPARE(r.db.listSessions().at(0).updatedAt, t);
    }

    // A messages list with no readable item once saved the conversation
    // empty, and the clean-up then deleted it on the server.
    void aServerConversationIsStoredOnlyWithItsMessagesReadWhole_data()
    {
        QTest::addColumn<QByteArray>("messages");
        QTest::addColumn<bool>("imported");
        QTest::newRow("list of lists") << QByteArray(R"([["问"]])") << false;
        QTest::newRow("items without ids") << QByteArray(R"([{"role":"user","content":"问"}])") << false;
        QTest::newRow("really empty") << QByteArray("[]") << true;
    }

    void aServerConversationIsStoredOnlyWithItsMessagesReadWhole()
    {
        QFETCH(QByteArray, messages);
        QFETCH(bool, imported);
        // Uses the holders and not the service alone, because the clean-up of empty conversations
        // runs when the provider is initialized.
        Holders h;
        h.r.seedSession("remote", "服务器会话");
        h.r.f.server.route("GET", "/api/v1/sessions/remote/messages", [messages](const RecordedRequest &) {
            return FixtureResponse::text(messages.toStdString());
        });

        bool done = false;
        h.provider.initialize([&done] { done = true; });
        QTRY_VERIFY(done);
        QTRY_VERIFY(!h.r.sync.isSyncing());

        QCOMPARE(h.r.db.getSession("remote").has_value(), imported);
        // The session must still be on the server in all three cases, even when it was imported as
        // truly empty, and no DELETE may have been tried.
        QCOMPARE(h.r.serverSessions().size(), size_t(1));
        QCOMPARE(deleteRequests(h.r), size_t(0));
    }

    void anEmptyConversationCreatedHereIsStillCleanedUpOnTheServer()
    {
        Holders h;
        const QString id = h.agent.createSession(QStringLiteral("空"));
        h.agent.resetSession();
        // Waits for the new session to reach the server first. Otherwise the later count of zero
        // could mean that it never arrived, and not that the clean-up removed it.
        QTRY_COMPARE(h.r.serverSessions().size(), size_t(1));

        bool done = false;
        h.provider.initialize([&done] { done = true; });
        QTRY_VERIFY(done);
        QVERIFY(!h.r.db.getSession(id));
        QTRY_COMPARE(h.r.serverSessions().size(), size_t(0));
    }

    // A writes offline and signs out; B signs in and sees nothing of A; A
    // signs in again and the conversation reaches the server.
    void anotherAccountsSignInLosesNothingOfThePreviousOne()
    {
        Holders h;
        ConversationRig &r = h.r;
        bool ready = false;
        h.provider.resetForNewLogin("user-a", [&ready] { ready = true; });
        QTRY_VERIFY(ready);
        QTRY_VERIFY(!r.sync.isSyncing());
        r.offline->store(true);
        // The service learns that the server is away only by checking. With this awaited, the rows
        // below are written while it knows it is offline, so they stay unsynced.
        r.sync.checkOnline();
        QTRY_VERIFY(!r.sync.isOnline());
        const QDateTime t = r.clock.now();
        r.db.saveSession({.id = "a1", .title = "A 的离线会话", .createdAt = t, .updatedAt = t});
        r.db.saveMessage({.id = "a1-m", .content = "A 的问题", .createdAt = t, .sessionId = "a1"});
        r.db.saveMemory({.id = "a1-k", .content = "会话开始: A", .sessionId = QString("a1")});
        bool signedOut = false;
        // The server is away and the clock stands still, so the sign-out has to end of its own
        // accord and not through the limit of 3000 ms.
        h.provider.syncBeforeSignOut(3000, [&signedOut] { signedOut = true; });
        QTRY_VERIFY(signedOut);
        r.f.backend.setToken(std::nullopt);

        r.offline->store(false);
        r.f.backend.setToken(QStringLiteral("token-b"));
        ready = false;
        h.provider.resetForNewLogin("user-b", [&ready] { ready = true; });
        QTRY_VERIFY(ready);
        QVERIFY(h.provider.sessions().isEmpty());
        QVERIFY(r.db.listSessions().isEmpty());
        QVERIFY(r.db.unsyncedMemories().isEmpty());
        // The server is reachable again and B is signed in, so an upload of A's rows would show
        // here. They must neither appear locally nor go out under B's account.
        QVERIFY(r.serverSessions().empty());
        // A's unsent rows wait in a file of their own while B uses the store.
        const QString side = asideFilePath(r.db, "user-a");
        QVERIFY(QFileInfo::exists(side));
        // Masks out the read and write bits of the owner, which Qt lists both as owner and as
        // user. Nothing may remain, so group and others have no access to the conversations set
        // aside.
        QCOMPARE(QFile::permissions(side) &
                     ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
                 QFile::Permissions());

        r.f.backend.setToken(QStringLiteral("token-a"));
        ready = false;
        h.provider.resetForNewLogin("user-a", [&ready] { ready = true; });
        QTRY_VERIFY(ready);
        QTRY_VERIFY(!r.sync.isSyncing());
        QCOMPARE(h.provider.sessions().size(), 1);
        QCOMPARE(r.serverMessages("a1").size(), size_t(1));
        QVERIFY(r.db.unsyncedMessages().isEmpty());
        QVERIFY(r.db.unsyncedMemories().isEmpty());
        // The file is gone once its rows are back in the store and uploaded, so they cannot be
        // restored a second time.
        QVERIFY(!QFileInfo::exists(side));
        for (const RecordedRequest &request : r.f.server.requestsTo("/api/v1/sessions/a1/messages")) {
            // Only uploads are looked at. The conversation belongs to A, so even a single POST
            // under B's token would have put it into the wrong account.
            if (request.method == "POST")
                QCOMPARE(request.header("Authorization"), "Bearer token-a");
        }
    }

    void aSessionDeletedOfflineIsDeletedOnTheServerLaterAndNotReimported()
    {
        ConversationRig r;
        r.seedSession("s1", "要删除");
        QVERIFY(r.finishes([&](auto done) { r.sync.start(done); }));
        QVERIFY(r.db.getSession("s1"));

        QTRY_VERIFY(!r.sync.isSyncing());
        r.offline->store(true);
        r.sync.checkOnline();
        QTRY_VERIFY(!r.sync.isOnline());
        r.sync.deleteSession("s1");
        // The local row disappears at once, without waiting for the server. The deletion is
        // remembered in a preference until the DELETE succeeds.
        QVERIFY(!r.db.getSession("s1"));
        QVERIFY(r.f.server.requestsTo("/api/v1/sessions/s1").empty());

        // The server is back, but the merge runs before the DELETE could go.
        auto refuse = std::make_shared<std::atomic<bool>>(true);
        // The DELETE is refused at first, so the merge sees a list that still names s1 although it
        // was deleted here.
        r.f.server.route("DELETE", "/api/v1/sessions/s1", [refuse](const RecordedRequest &) {
            return *refuse ? FixtureResponse::json({{"detail", "稍后再试"}}, 503) : FixtureResponse::passOn();
        });
        r.offline->store(false);
        bool merged = false;
        r.sync.loadAndMerge([&merged] { merged = true; });
        r.passRetryWaits(1);  // beside the 300 s timer
        QTRY_VERIFY(merged);
        // The server still lists s1, yet it does not come back: a remembered deletion outweighs an
        // entry in the list.
        QVERIFY(!r.db.getSession("s1"));
        QCOMPARE(r.serverSessions().size(), size_t(1));

        refuse->store(false);
        // Fires the periodic check, which sends the remembered DELETE again now that it is
        // accepted.
        r.clock.advance(300'000);
        QTRY_COMPARE(r.serverSessions().size(), size_t(0));
        QTRY_VERIFY(!r.sync.isSyncing());
        // The remembered deletions are cleared after success; kept, they would send the same
        // DELETE at each later sync.
        QVERIFY(!r.f.backend.prefsGetString("pending_session_deletions"));
    }

    void aSecondSyncDoesNotStartWhileOneRuns()
    {
        ConversationRig r;
        r.db.saveSession({.id = "s1", .title = "一"});
        r.sync.checkOnline();
        QTRY_VERIFY(r.sync.isOnline());
        bool first = false;
        bool second = false;
        r.sync.backgroundSync([&first] { first = true; });
        // The service counts as syncing as soon as the call returns, before any answer. That is
        // what lets it turn the second call away.
        QVERIFY(r.sync.isSyncing());
        r.sync.backgroundSync([&second] { second = true; });
        // Checked without waiting: a refused sync calls back immediately, so its caller is not
        // held up by the running one.
        QVERIFY(second);
        QTRY_VERIFY(first);
        QVERIFY(!r.sync.isSyncing());
        QCOMPARE(r.f.server.requestsTo("/api/v1/sessions").size(), size_t(2));  // one list, one push
    }

    void aConversationWrittenOfflineReachesTheServerOnceItIsBack()
    {
        ConversationRig r;
        LogCapture log;
        r.offline->store(true);
        // start() calls back even though the server is away, so the application can begin offline.
        QVERIFY(r.finishes([&](auto done) { r.sync.start(done); }));
        QVERIFY(!r.sync.isOnline());
        const QDateTime t = r.clock.now();
        r.db.saveSession({.id = "s1", .title = "离线", .createdAt = t, .updatedAt = t});
        r.db.saveMessage({.id = "m1", .content = "好的", .createdAt = t, .sessionId = "s1"});
        // Has the same text as m1 but another role. Both must be uploaded and neither may be taken
        // for the other.
        r.db.saveMessage({.id = "m2", .role = MessageRole::assistant, .content = "好的", .createdAt = t.addSecs(1),
                          .sessionId = "s1"});
        r.db.saveMemory({.id = "k1", .content = "会话开始: 离线", .sessionId = QString("s1")});

        r.offline->store(false);
        // The periodic check after 300 seconds notices that the server is back and starts the
        // upload without any further call.
        r.clock.advance(300'000);
        QTRY_VERIFY(log.contains("后台同步完成: 1 个会话, 2 条消息, 1 条记忆"));
        QTRY_VERIFY(!r.sync.isSyncing());
        QCOMPARE(r.serverMessages("s1").size(), size_t(2));
        QVERIFY(r.db.unsyncedSessions().isEmpty());
        QVERIFY(r.db.unsyncedMessages().isEmpty());
        QVERIFY(r.db.unsyncedMemories().isEmpty());

        r.clock.advance(300'000);
        // Three health checks in all: one from start() and one for each advance of 300 seconds.
        QTRY_COMPARE(r.f.server.requestsTo("/health").size(), size_t(3));
        QTRY_VERIFY(!r.sync.isSyncing());
        // A merge after the upload must recognise its own rows. One session and two messages on
        // each side show that nothing was doubled.
        QVERIFY(r.finishes([&](auto done) { r.sync.loadAndMerge(done); }));
        QCOMPARE(r.serverSessions().size(), size_t(1));
        QCOMPARE(r.serverMessages("s1").size(), size_t(2));
        QCOMPARE(r.db.getMessages("s1").size(), 2);
    }

    void tokenUsageMissingLocallyIsFilledInFromTheServer()
    {
        ConversationRig r;
        r.seedSession("s1", "会话");
        QVERIFY(r.call("POST", "/sessions/s1/messages",
                       Json{{"id", "a1"}, {"role", "assistant"}, {"content", "答"},
                            {"metadata", {{"token_usage", {{"total_tokens", 42}}}}}})
                    .ok());
        // The local copy has metadata but no token usage. The server's value has to be added
        // beside the charts and must not replace the whole object.
        r.db.saveMessage({.id = "a1", .role = MessageRole::assistant, .content = "答", .sessionId = "s1",
                          .metadata = Json{{"charts", Json::array()}}});

        std::optional<bool> saved;
        r.sync.backfillTokenUsage("s1", [&saved](bool answer) { saved = answer; });
        QTRY_VERIFY(saved.has_value());
        QVERIFY(*saved);
        const ChatMessage message = r.db.getMessages("s1").at(0);
        QCOMPARE(message.metadata->dump(), R"({"charts":[],"token_usage":{"total_tokens":42}})");
        QCOMPARE(message.synced, SyncStatus::synced);

        saved.reset();
        // The second call finds the usage already there and answers false, so the callback tells
        // whether something was saved and not whether the request succeeded.
        r.sync.backfillTokenUsage("s1", [&saved](bool answer) { saved = answer; });
        QTRY_VERIFY(saved.has_value());
        QVERIFY(!*saved);
    }

    void signOutWaitsForTheSyncAtMostTheGivenTime()
    {
        ConversationRig r;
        r.db.saveSession({.id = "s1", .title = "一"});
        bool done = false;
        r.sync.syncBeforeSignOut(3000, [&done] { done = true; });
        // The sync is quick enough here: the clock never moves, so the callback comes from the
        // finished upload and not from the time limit.
        QTRY_VERIFY(done);
        QCOMPARE(r.db.getSession("s1")->synced, SyncStatus::synced);

        // The list request now gets no answer, so the second sync can end only through the limit.
        r.f.server.route("GET", "/api/v1/sessions", [](const RecordedRequest &) {
            return FixtureResponse::fail(FixtureResponse::Fault::Stall);
        });
        done = false;
        r.sync.syncBeforeSignOut(3000, [&done] { done = true; });
        QTRY_VERIFY(r.sync.isSyncing());
        // The sync is running and the caller is still being held. Advancing by exactly 3000 ms
        // must then release it within the same call.
        QVERIFY(!done);
        r.clock.advance(3000);
        QVERIFY(done);
    }

    void anotherUsersSignInRemovesThePreviousUsersConversations()
    {
        ConversationRig r;
        r.sync.adoptSignedInUser("user-a");
        r.db.saveSession({.id = "a1", .title = "A 的会话"});
        r.db.saveMessage({.id = "m1", .content = "A", .sessionId = "a1"});
        r.db.saveAgentState({.id = defaultAgentStateId, .userPreferences = Json{{"name", "A"}}});
        // Leaves a remembered deletion behind. It has to go when another user signs in, since it
        // would otherwise be carried out with that user's account.
        r.sync.deleteSession("a1");
        r.db.saveSession({.id = "a2", .title = "A 的会话"});
        r.db.saveMemory({.id = "k1", .content = "A", .sessionId = QString("a2")});

        // Adopting the same user again changes nothing: a1 was deleted above, so a2 is the one
        // session that remains.
        r.sync.adoptSignedInUser("user-a");
        QCOMPARE(r.db.listSessions().size(), 1);

        r.sync.adoptSignedInUser("user-b");
        QVERIFY(r.db.listSessions().isEmpty());
        QVERIFY(r.db.unsyncedMemories().isEmpty());
        // Beside the conversations, the agent's state with the user's preferences and the
        // remembered deletions are removed too, and the store is recorded as belonging to the new
        // user.
        QVERIFY(!r.db.getAgentState());
        QVERIFY(!r.f.backend.prefsGetString("pending_session_deletions"));
        QCOMPARE(r.f.backend.prefsGetString("store_owner_user_id"), "user-b");
    }

    void workInFlightIsDroppedWhenAnotherUserSignsIn()
    {
        ConversationRig r;
        r.sync.adoptSignedInUser("user-a");
        const ChatSession session{.id = "a1", .title = "A 的会话"};
        r.db.saveSession(session);
        r.f.server.routeJson("POST", "/api/v1/sessions", {{"detail", "忙"}}, 503);
        r.sync.pushSession(session, false);
        // The pending timer is the wait before the retry, so the other user signs in exactly
        // between two tries of the push.
        QTRY_COMPARE(r.clock.pendingTimers(), 1);

        r.sync.adoptSignedInUser("user-b");
        // Lets POST requests through from now on, so a retry that wrongly survived would create
        // A's session on the server and be seen.
        r.f.server.route("POST", "/api/v1/sessions", [](const RecordedRequest &) { return FixtureResponse::passOn(); });
        // Ten seconds exceed the waits of one and two seconds together, so a retry that was still
        // planned would have run by now.
        r.clock.advance(10'000);
        QVERIFY(r.finishes([&](auto done) { r.sync.loadAndMerge(done); }));
        QCOMPARE(r.f.server.requestsTo("/api/v1/sessions").size(), size_t(2));  // the failed try and the list
        QVERIFY(r.serverSessions().empty());
    }

    // Only the token changes here, without the service being told of another user. The push has to
    // notice by itself that the sign-in it began under is over.
    void aPushStartedUnderOneSignInIsNeverSentWithAnothersToken()
    {
        ConversationRig r;
        const ChatSession session{.id = "a1", .title = "A 的会话"};
        r.db.saveSession(session);
        auto refuse = std::make_shared<std::atomic<bool>>(true);
        r.f.server.route("POST", "/api/v1/sessions", [refuse](const RecordedRequest &) {
            return *refuse ? FixtureResponse::json({{"detail", "忙"}}, 503) : FixtureResponse::passOn();
        });
        std::optional<std::optional<QString>> outcome;
        r.sync.pushSession(session, false, [&outcome](std::optional<QString> failure) { outcome = failure; });
        QTRY_COMPARE(r.clock.pendingTimers(), 1);

        r.f.backend.setToken(QStringLiteral("token-b"));
        // The server would accept the session from now on, so only the service itself can keep the
        // retry from being sent.
        refuse->store(false);
        r.clock.advance(1000);
        r.clock.advance(2000);
        QTRY_VERIFY(outcome.has_value());
        // The caller is told of a failure and not left without an answer, and the row stays
        // unsynced so that it can go up under the right sign-in later.
        QVERIFY(outcome->has_value());
        QCOMPARE(r.requestCount("POST", "/api/v1/sessions"), size_t(1));
        QCOMPARE(r.db.getSession("a1")->synced, SyncStatus::notSynced);
    }
};

// The guiless main creates a core application only, so the tests have an event loop but need no
// display. The moc output is included below because the class with Q_OBJECT is declared in a
// source file and not in a header.
QTEST_GUILESS_MAIN(TestChatSyncService)
#include "tst_chat_sync_service.moc"
