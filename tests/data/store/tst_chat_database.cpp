/*
 * Exercises the chat store through its own calls on a real SQLite file in a temporary directory:
 * sessions, messages, memories, agent state and sync marks. Before each test the directory, a
 * manual clock and the store are built in that order, and they are released in reverse afterwards,
 * so no row passes from one test to the next. Records mostly go in and come back through the
 * store; raw SQL on its connection sets up rows and times that its calls would not leave. Small
 * millisecond counts stand for times whose order matters, and the manual clock supplies the time
 * wherever a record has none.
 */
#include "core/clock.h"
#include "data/store/chat_database.h"
#include "data/store/sql_statement.h"
#include "data/store/store_error.h"
#include "log_capture.h"

#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <memory>

namespace {

// The offset is part of the text, so this instant (06:07:09 UTC) does not depend on the time zone
// in force when the constant is initialised, which is before initTestCase sets one. Shown in
// Shanghai time it reads 14:07, the time the generated session title must carry.
const QDateTime start = QDateTime::fromString("2024-03-05T14:07:09.000+08:00", Qt::ISODateWithMs);

// Makes times a few seconds after the epoch, far from the clock's 2024 start, so a time taken from
// a record cannot be mistaken for one filled in from the clock.
QDateTime at(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms);
}

// Keeps the order of the records, so one comparison with a list of ids checks which rows came
// back, their order and that there are no others.
QStringList idsOf(const auto &records)
{
    QStringList ids;
    for (const auto &record : records)
        ids << record.id;
    return ids;
}

}  // namespace

class TestChatDatabase : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // The store is built on a reference to this clock and sees later changes of it, so the clock
    // is declared before the store and must outlive it.
    std::unique_ptr<ManualClock> clock_;
    std::unique_ptr<ChatDatabase> store_;

    // Dereferences the current store, so it must not be called while store_ is empty, as it is for
    // a few steps in the test that switches the journal mode back.
    ChatDatabase &store() { return *store_; }
    qint64 now() const { return clock_->now().toMSecsSinceEpoch(); }

    // Goes through saveMessage, which creates a session that does not exist yet. Tests use this to
    // get a session row without saving one, and memories that name the session rely on that row
    // being there. It also moves the session's update time to the clock's time.
    void addMessage(const QString &id, const QString &session, MessageRole role, const QString &content, qint64 ms)
    {
        store().saveMessage({.id = id, .role = role, .content = content, .createdAt = at(ms), .sessionId = session});
    }

private slots:
    void initTestCase()
    {
        // The title of an automatically created session is formatted in local time, so the zone is
        // fixed before any test runs. tzset makes the C library read the changed variable.
        qputenv("TZ", "Asia/Shanghai");
        tzset();
    }

    void init()
    {
        // A new directory per test gives the store a new file, so each test starts with empty
        // tables. The clock starts at the same instant each time, which keeps filled-in times
        // predictable.
        dir_ = std::make_unique<QTemporaryDir>();
        clock_ = std::make_unique<ManualClock>(start);
        store_ = std::make_unique<ChatDatabase>(*clock_, dir_->path());
    }

    void cleanup()
    {
        // The store goes first because it refers to the clock and has its file open inside the
        // directory, which is deleted with the last reset.
        store_.reset();
        clock_.reset();
        dir_.reset();
    }

    // The listed time is derived from the messages while the stored one stays as saved. Here busy
    // was saved with 1000 but has a message at 4000, so it is listed before quiet with 3000 and
    // old with 500.
    void sessionsAreListedByTheirLatestActivity()
    {
        store().saveSession({.id = "quiet", .title = "无消息", .updatedAt = at(3000)});
        store().saveSession({.id = "busy", .title = "有消息", .updatedAt = at(1000)});
        store().saveSession({.id = "old", .title = "旧", .updatedAt = at(500)});
        // Inserted by SQL because saveMessage would set the session's own update time to the
        // clock's, hiding whether the listing used the message time. The newer message comes first
        // in the statement, so taking the last one stored would give 2000 instead of 4000.
        runSql(store().openDatabase(),
               "INSERT INTO chat_messages (id, session_id, role, content, created_at) VALUES "
               "('m1', 'busy', 'user', '问', 4000), ('m2', 'busy', 'assistant', '答', 2000)");

        const QList<ChatSession> sessions = store().listSessions();
        QCOMPARE(idsOf(sessions), QStringList({"busy", "quiet", "old"}));
        QCOMPARE(sessions[0].updatedAt, at(4000));
        QCOMPARE(sessions[1].updatedAt, at(3000));
        // A single session is read with its own column, still 1000, not with the 4000 shown in the
        // listing.
        QCOMPARE(store().getSession("busy")->updatedAt, at(1000));
        QVERIFY(!store().getSession("missing"));
    }

    // A session's activity is its newest message that has a time, else its
    // own update time; sessions of the same activity keep the order they were
    // stored in.
    void sessionsOfTheSameActivityKeepTheirStoredOrder()
    {
        // The ids are stored as b, c, a, so a tie broken by id would give another order than the
        // expected one.
        store().saveSession({.id = "b", .title = "b", .updatedAt = at(2000)});
        store().saveSession({.id = "c", .title = "c", .updatedAt = at(9000)});
        store().saveSession({.id = "a", .title = "a", .updatedAt = at(2000)});
        store().saveSession({.id = "untimed", .title = "u", .updatedAt = at(1000)});
        // Session c has an update time of its own of 9000, yet its timed message at 2000 decides
        // and brings it level with b and a; its message without a time is passed over. The session
        // untimed has no timed message at all, so it falls back to its own 1000 and comes last.
        runSql(store().openDatabase(),
               "INSERT INTO chat_messages (id, session_id, role, content, created_at) VALUES "
               "('m1', 'c', 'user', '问', 2000), ('m2', 'c', 'assistant', '答', NULL), "
               "('m3', 'untimed', 'user', '问', NULL)");

        const QList<ChatSession> sessions = store().listSessions();
        QCOMPARE(idsOf(sessions), QStringList({"b", "c", "a", "untimed"}));
        QCOMPARE(sessions[1].updatedAt, at(2000));
        QCOMPARE(sessions[3].updatedAt, at(1000));
        QCOMPARE(sessions[3].title, "u");
    }

    // Saving over an existing id must update the row in place. Deleting and reinserting it would
    // set off the cascade on session_id and take the message and the memory along.
    void savingAnExistingSessionKeepsItsMessagesAndMemories()
    {
        // This also creates session s1, with a generated title and the clock's times, which the
        // later saveSession overwrites.
        addMessage("m1", "s1", MessageRole::user, "问", 1000);
        store().saveMemory({.id = "k1", .type = MemoryType::working, .content = "c", .sessionId = "s1"});
        store().saveSession({.id = "s1", .title = "新标题", .createdAt = at(10), .updatedAt = at(20),
                             .isPinned = true, .synced = SyncStatus::synced});

        const auto session = store().getSession("s1");
        QCOMPARE(session->title, "新标题");
        QCOMPARE(session->createdAt, at(10));
        QVERIFY(session->isPinned);
        QCOMPARE(session->synced, SyncStatus::synced);
        QCOMPARE(store().getMessages("s1").size(), 1);
        QCOMPARE(store().activeWorkingMemories("s1").size(), 1);
    }

    // An update writes the given fields except the creation time: the passed 99 is ignored and 10
    // stays. A missing update time becomes the clock's time, while a given one is stored as it is.
    void updateSessionKeepsTheCreationTime()
    {
        store().saveSession({.id = "s1", .title = "旧", .createdAt = at(10), .updatedAt = at(20)});
        store().updateSession({.id = "s1", .title = "新", .createdAt = at(99), .isPinned = true,
                               .synced = SyncStatus::synced});
        auto session = store().getSession("s1");
        QCOMPARE(session->title, "新");
        QCOMPARE(session->createdAt, at(10));
        QCOMPARE(session->updatedAt, clock_->now());
        QVERIFY(session->isPinned);
        QCOMPARE(session->synced, SyncStatus::synced);

        // The record leaves synced at its default, and that default is written too, so a session
        // that was synced becomes unsynced again. A caller that wants to keep the mark has to pass
        // it.
        store().updateSession({.id = "s1", .title = "新", .updatedAt = at(30)});
        session = store().getSession("s1");
        QCOMPARE(session->updatedAt, at(30));
        QCOMPARE(session->synced, SyncStatus::notSynced);
    }

    void aMessageForAnUnknownSessionCreatesTheSessionFirst()
    {
        // The capture starts before the call, since the notice about the missing session is logged
        // while the message is being saved.
        LogCapture log;
        store().saveMessage({.id = "m1", .role = MessageRole::user, .content = "你好", .sessionId = "fresh"});
        QVERIFY(log.contains("会话不存在，先创建会话: fresh"));

        const auto session = store().getSession("fresh");
        QVERIFY(session);
        // Built from the clock as month-day and hour:minute in local time: 2024-03-05 14:07:09
        // gives 03-05 14:07, without the year and the seconds.
        QCOMPARE(session->title, "对话 03-05 14:07");
        QCOMPARE(session->createdAt, clock_->now());
        QCOMPARE(session->updatedAt, clock_->now());
        QVERIFY(!session->isPinned);
        QCOMPARE(session->synced, SyncStatus::notSynced);
        // The message was saved without a creation time, so it received the clock's time as well.
        QCOMPARE(store().getMessages("fresh").first().createdAt, clock_->now());
    }

    // For a session that already exists no creation is logged, the title stays, and the update
    // time moves from 10 to the clock's time, not to the message's own 500.
    void savingAMessageStoresItAndTouchesItsSession()
    {
        store().saveSession({.id = "s1", .title = "t", .createdAt = at(10), .updatedAt = at(10),
                             .synced = SyncStatus::synced});
        LogCapture log;
        const Json metadata = {{"token_usage", {{"total_tokens", 12}}}, {"charts", Json::array()}};
        store().saveMessage({.id = "m1", .role = MessageRole::assistant, .content = "答", .createdAt = at(500),
                             .sessionId = "s1", .metadata = metadata, .synced = SyncStatus::synced});
        QVERIFY(!log.contains("会话不存在"));

        const auto session = store().getSession("s1");
        QCOMPARE(session->updatedAt, clock_->now());
        QCOMPARE(session->title, "t");
        const ChatMessage message = store().getMessages("s1").first();
        QCOMPARE(message.role, MessageRole::assistant);
        QCOMPARE(message.createdAt, at(500));
        // Comparing the serialised bytes covers nested values, the empty array and the order of
        // the keys in one step.
        QCOMPARE(json::toBytes(*message.metadata), json::toBytes(metadata));
        QCOMPARE(message.synced, SyncStatus::synced);
    }

    // Quotes, a closing bracket and SQL words in an id, a session id or a content must reach the
    // tables as plain values. The final delete uses the same text as its key and has to find that
    // one session.
    void textFromDataIsStoredAsWritten()
    {
        const QString hostile = "x'); DROP TABLE chat_messages; --";
        addMessage(hostile, hostile, MessageRole::user, "' OR 1=1 --", 1000);
        QCOMPARE(store().getMessages(hostile).first().id, hostile);
        QCOMPARE(store().getMessages(hostile).first().content, "' OR 1=1 --");
        QCOMPARE(store().listSessions().size(), 1);
        store().deleteSession(hostile);
        QVERIFY(store().listSessions().isEmpty());
    }

    // The later message is stored first, so reading in stored order would give late, early. The
    // message of s2 lies between the two in time and must not appear.
    void messagesAreReadOldestFirst()
    {
        addMessage("late", "s1", MessageRole::assistant, "b", 3000);
        addMessage("early", "s1", MessageRole::user, "a", 1000);
        addMessage("elsewhere", "s2", MessageRole::user, "a", 2000);
        QCOMPARE(idsOf(store().getMessages("s1")), QStringList({"early", "late"}));
    }

    // A duplicate has the same session, role and content as an earlier message and lies at most
    // 5000 ms after the first of them. Measured from a0 at 0, a4 at 4000 and a5 at 5000 are
    // removed, while a6 at 6000 stays, although it is only 1000 ms after a5. b1 differs by role,
    // c1 by content and o1 by session.
    void duplicatesWithinFiveSecondsOfTheFirstAreRemoved()
    {
        addMessage("a0", "s1", MessageRole::user, "同一句", 0);
        addMessage("a4", "s1", MessageRole::user, "同一句", 4000);
        addMessage("a5", "s1", MessageRole::user, "同一句", 5000);
        addMessage("a6", "s1", MessageRole::user, "同一句", 6000);
        addMessage("b1", "s1", MessageRole::assistant, "同一句", 1000);
        addMessage("c1", "s1", MessageRole::user, "另一句", 1000);
        addMessage("o1", "s2", MessageRole::user, "同一句", 1000);

        LogCapture log;
        QCOMPARE(store().removeDuplicateMessages("s1"), 2);
        QVERIFY(log.contains("✅ 清理了 2 条同步重复消息（5秒内）"));
        // The messages b1 and c1 share the time 1000 and come in the order they were stored.
        QCOMPARE(idsOf(store().getMessages("s1")), QStringList({"a0", "b1", "c1", "a6"}));
        QCOMPARE(store().getMessages("s2").size(), 1);

        // Without clearing, the notice of the first run would still be found. The second run has
        // nothing left to remove, returns 0 and logs no notice.
        log.clear();
        QCOMPARE(store().removeDuplicateMessages("s1"), 0);
        QVERIFY(!log.contains("清理了"));
    }

    // Two sessions with like contents show that a delete reaches just the rows of the named one.
    // The memories were saved as unsynced, so unsyncedMemories serves here as a listing across
    // sessions.
    void deletingASessionRemovesItsMessagesAndMemories()
    {
        addMessage("m1", "s1", MessageRole::user, "a", 1000);
        addMessage("m2", "s2", MessageRole::user, "a", 1000);
        store().saveMemory({.id = "k1", .type = MemoryType::working, .content = "c", .sessionId = "s1"});
        store().saveMemory({.id = "k2", .type = MemoryType::working, .content = "c", .sessionId = "s2"});
        store().deleteSession("s1");
        QVERIFY(!store().getSession("s1"));
        QVERIFY(store().getMessages("s1").isEmpty());
        QCOMPARE(idsOf(store().unsyncedMemories()), QStringList({"k2"}));

        // Removing the memories of a session leaves its messages alone, unlike removing the
        // session.
        store().deleteSessionMemories("s2");
        QVERIFY(store().unsyncedMemories().isEmpty());
        QCOMPARE(store().getMessages("s2").size(), 1);
    }

    // A memory is active when it is of the working type, belongs to the session and either has no
    // expiry or one later than the clock's time.
    void onlyUnexpiredWorkingMemoriesOfTheSessionAreActive()
    {
        addMessage("m1", "s1", MessageRole::user, "a", 1000);
        addMessage("m2", "s2", MessageRole::user, "a", 1000);
        // Optional expiry in, optional time out: nullopt is passed on as no expiry, which is
        // different from an expiry at time zero.
        const auto memory = [&](const char *id, MemoryType type, const char *session, std::optional<qint64> expires,
                                qint64 created) {
            store().saveMemory({.id = id, .type = type, .content = "c", .sessionId = QString(session),
                                .createdAt = at(created),
                                .expiresAt = expires ? std::optional(at(*expires)) : std::nullopt});
        };
        memory("never", MemoryType::working, "s1", std::nullopt, 100);
        memory("later", MemoryType::working, "s1", now() + 1, 300);
        // The limit itself counts as expired: an expiry equal to the clock's time is left out,
        // while one a single millisecond later is still active.
        memory("now", MemoryType::working, "s1", now(), 200);
        memory("gone", MemoryType::working, "s1", now() - 1, 400);
        memory("semantic", MemoryType::semantic, "s1", std::nullopt, 500);
        memory("other", MemoryType::working, "s2", std::nullopt, 600);

        const QList<AgentMemory> active = store().activeWorkingMemories("s1");
        // The newest creation time comes first, so later with 300 precedes never with 100. The
        // second entry was saved without importance and access count and reads back with 0.5 and
        // 0.
        QCOMPARE(idsOf(active), QStringList({"later", "never"}));
        QCOMPARE(active[1].importance, 0.5);
        QCOMPARE(active[1].accessCount, 0);
    }

    void memoriesKeepEveryField()
    {
        addMessage("m1", "s1", MessageRole::user, "a", 1000);
        store().saveMemory({.id = "k1", .type = MemoryType::episodic, .content = "记住", .sessionId = "s1",
                            .expiresAt = at(9000), .importance = 0.9, .accessCount = 3, .lastAccessed = at(800),
                            .synced = SyncStatus::synced});
        store().saveMemory({.id = "k2", .type = MemoryType::semantic, .content = "无会话"});
        // k1 was saved as synced to fill that field too, but the listing below returns unsynced
        // rows, so SQL clears the mark without touching the other columns.
        runSql(store().openDatabase(), "UPDATE agent_memories SET is_synced = 0 WHERE id = 'k1'");
        const QList<AgentMemory> memories = store().unsyncedMemories();
        QCOMPARE(memories.size(), 2);
        // Both memories were created at the same clock time, so the test picks them by id instead
        // of relying on their order.
        const AgentMemory &k1 = memories[0].id == "k1" ? memories[0] : memories[1];
        QCOMPARE(k1.type, MemoryType::episodic);
        QCOMPARE(k1.sessionId, "s1");
        QCOMPARE(k1.createdAt, clock_->now());
        QCOMPARE(k1.expiresAt, at(9000));
        QCOMPARE(k1.importance, 0.9);
        QCOMPARE(k1.accessCount, 3);
        QCOMPARE(k1.lastAccessed, at(800));
        const AgentMemory &k2 = memories[0].id == "k2" ? memories[0] : memories[1];
        QVERIFY(!k2.sessionId);
    }

    // State is kept under a fixed id, so a second save overwrites the first row and the count
    // stays 1. The first save carries a time of its own; the second has none and takes the clock's
    // time.
    void theAgentStateRowRoundTrips()
    {
        QVERIFY(!store().getAgentState());
        const Json preferences = {{"tool_preferences", {{"qizheng", {{"house", "whole"}}}}}};
        store().saveAgentState({.id = defaultAgentStateId, .currentIntent = "bazi", .userPreferences = preferences,
                                .updatedAt = at(1)});
        // Moving the clock by a second shows that the store asks it at each save and does not keep
        // the time it was built with.
        clock_->advance(1000);
        store().saveAgentState({.id = defaultAgentStateId, .currentIntent = "liuyao", .userPreferences = preferences,
                                .conversationStage = "analysis"});
        const auto state = store().getAgentState();
        QVERIFY(state);
        QCOMPARE(state->currentIntent, "liuyao");
        QCOMPARE(json::toBytes(*state->userPreferences), json::toBytes(preferences));
        QCOMPARE(state->conversationStage, "analysis");
        QVERIFY(!state->contextSummary);
        QCOMPARE(state->updatedAt, clock_->now());
        QCOMPARE(firstValue(store().openDatabase(), "SELECT COUNT(*) FROM agent_state").toInt(), 1);
    }

    void unsyncedRowsAreListedUntilMarkedSynced()
    {
        store().saveSession({.id = "s-old", .title = "a", .updatedAt = at(100)});
        store().saveSession({.id = "s-new", .title = "b", .updatedAt = at(200)});
        store().saveSession({.id = "s-done", .title = "c", .updatedAt = at(300), .synced = SyncStatus::synced});
        // SQL moves the time alone and leaves the sync mark clear. Sessions come newest first, so
        // s-new with 250 stays ahead of s-old with 100, and s-done is absent.
        runSql(store().openDatabase(), "UPDATE chat_sessions SET updated_at = 250 WHERE id = 's-new'");
        QCOMPARE(idsOf(store().unsyncedSessions()), QStringList({"s-new", "s-old"}));

        addMessage("m2", "s-old", MessageRole::user, "b", 2000);
        addMessage("m1", "s-old", MessageRole::user, "a", 1000);
        store().saveMemory({.id = "k1", .type = MemoryType::working, .content = "c", .createdAt = at(5)});
        // Messages come oldest first, the opposite of the sessions: m2 was stored before m1 but
        // has the later time.
        QCOMPARE(idsOf(store().unsyncedMessages()), QStringList({"m1", "m2"}));

        // Each mark applies to the one row with the given id. Marking session s-old does not mark
        // its messages, so m2 is still listed.
        store().markSessionSynced("s-old");
        store().markMessageSynced("m1");
        store().markMemorySynced("k1");
        QCOMPARE(idsOf(store().unsyncedSessions()), QStringList({"s-new"}));
        QCOMPARE(idsOf(store().unsyncedMessages()), QStringList({"m2"}));
        QVERIFY(store().unsyncedMemories().isEmpty());
        QCOMPARE(store().getMessages("s-old").first().synced, SyncStatus::synced);
    }

    // A sync reads its unsynced rows a page at a time: a row synced
    // meanwhile is not read, a message saved again comes again at the end.
    void unsyncedRowsAreReadInPagesInTheOrderStored()
    {
        for (const char *id : {"s1", "s2", "s3", "s4"})
            store().saveSession({.id = id, .title = "t"});
        store().markSessionSynced("s2");
        // The cursor is advanced by the call, so the same variable fetches the next page. Starting
        // at 0 with a limit of 2 gives s1 and s3, as s2 is already synced; s4 is marked before the
        // second call, which then finds nothing.
        qint64 cursor = 0;
        QCOMPARE(idsOf(store().unsyncedSessionsAfter(cursor, 2)), QStringList({"s1", "s3"}));
        store().markSessionSynced("s4");
        QVERIFY(store().unsyncedSessionsAfter(cursor, 2).isEmpty());

        // The times run 3000, 1000, 2000, so a page sorted by time would start with m2. Pages
        // follow the stored order and start with m1.
        addMessage("m1", "s1", MessageRole::user, "a", 3000);
        addMessage("m2", "s1", MessageRole::user, "b", 1000);
        addMessage("m3", "s1", MessageRole::user, "c", 2000);
        // A cursor holds a place in one kind of row, so it returns to 0 before another kind is
        // read.
        cursor = 0;
        QCOMPARE(idsOf(store().unsyncedMessagesAfter(cursor, 1)), QStringList({"m1"}));
        // Saving m1 again after it was read puts it behind m3, so the same cursor meets it once
        // more with the longer content and the change is not lost. m2 was marked meanwhile and
        // drops out.
        addMessage("m1", "s1", MessageRole::user, "a, longer", 3000);
        store().markMessageSynced("m2");
        const QList<ChatMessage> rest = store().unsyncedMessagesAfter(cursor, 5);
        QCOMPARE(idsOf(rest), QStringList({"m3", "m1"}));
        QCOMPARE(rest.last().content, "a, longer");

        store().saveMemory({.id = "k1", .type = MemoryType::working, .content = "c"});
        store().saveMemory({.id = "k2", .type = MemoryType::working, .content = "d", .synced = SyncStatus::synced});
        cursor = 0;
        QCOMPARE(idsOf(store().unsyncedMemoriesAfter(cursor, 5)), QStringList({"k1"}));
    }

    // The result holds an entry for each requested session that exists: s-gone has no row and gets
    // none, and s2 exists but was not asked for. An empty request gives an empty result.
    void syncStatesAreReadForTheGivenSessionsOnly()
    {
        store().saveSession({.id = "s1", .title = "a", .updatedAt = at(100)});
        store().saveSession({.id = "s2", .title = "b", .updatedAt = at(200)});
        addMessage("m1", "s1", MessageRole::user, "a", 1000);
        addMessage("m2", "s1", MessageRole::assistant, "b", 3000);
        store().setSessionNote("s1", {{"created_here", true}});

        const QHash<QString, SessionSyncState> states = store().sessionSyncStates({"s1", "s-gone"});
        QCOMPARE(states.keys(), QStringList({"s1"}));
        // The newest of the two messages, 3000 rather than 1000, is the last message time.
        QCOMPARE(states["s1"].lastMessageAt, std::optional<QDateTime>(at(3000)));
        QVERIFY(states["s1"].note == Json({{"created_here", true}}));
        QCOMPARE(states["s1"].session.title, "a");
        QVERIFY(store().sessionSyncStates({}).isEmpty());
    }

    void aRowWithAnUnknownRoleOrTypeIsSkipped()
    {
        addMessage("good", "s1", MessageRole::user, "a", 1000);
        addMessage("after", "s1", MessageRole::assistant, "b", 3000);
        // These rows go in by SQL because the record types cannot express an unknown role or type.
        // The statements leave out the sync mark, which defaults to unsynced, so the odd rows also
        // reach the unsynced listings and have to be skipped there.
        const QSqlDatabase db = store().openDatabase();
        runSql(db, "INSERT INTO chat_messages (id, session_id, role, content, created_at) "
                   "VALUES ('odd', 's1', 'narrator', 'x', 2000)");
        runSql(db, "INSERT INTO agent_memories (id, type, content, session_id) VALUES "
                   "('k-odd', 'procedural', 'x', 's1'), ('k-good', 'working', 'y', 's1')");

        LogCapture log;
        QCOMPARE(idsOf(store().getMessages("s1")), QStringList({"good", "after"}));
        QVERIFY(log.contains("⚠️ [ChatDatabase] 跳过无法识别的行 (chat_messages): id=odd"));
        QCOMPARE(idsOf(store().unsyncedMessages()), QStringList({"good", "after"}));
        QCOMPARE(idsOf(store().unsyncedMemories()), QStringList({"k-good"}));
        QVERIFY(log.contains("⚠️ [ChatDatabase] 跳过无法识别的行 (agent_memories): id=k-odd"));
        // Looking for duplicates also works with the unreadable row in the session and removes
        // nothing.
        QCOMPARE(store().removeDuplicateMessages("s1"), 0);
    }

    // The journal mode belongs to the file, synchronous to each connection:
    // both are set again at every open, even on a file switched back.
    void everyOpenWritesAheadWithNormalSyncs()
    {
        // Asks the store for its handle at each call, since store_ holds another object by the
        // time of the second call. The 1 read for synchronous is SQLite's number for NORMAL.
        const auto settings = [this] {
            const QSqlDatabase db = store().openDatabase();
            return QStringList{firstValue(db, "PRAGMA journal_mode").toString(),
                               firstValue(db, "PRAGMA synchronous").toString()};
        };
        QCOMPARE(settings(), QStringList({"wal", "1"}));
        // The store's connection has to be closed first: SQLite can leave write-ahead mode only
        // when no other connection has the file open.
        store_.reset();
        {
            // The block ends the life of the handle before removeDatabase, which warns and leaves
            // queries unusable while a handle of that name still exists.
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "raw");
            raw.setDatabaseName(dir_->filePath("vantorel.db"));
            QVERIFY(raw.open());
            QCOMPARE(firstValue(raw, "PRAGMA journal_mode = DELETE").toString(), QString("delete"));
            raw.close();
        }
        QSqlDatabase::removeDatabase("raw");
        store_ = std::make_unique<ChatDatabase>(*clock_, dir_->path());
        QCOMPARE(settings(), QStringList({"wal", "1"}));
    }

    // The statements prepared on the store's connection belong to it: when a
    // holder of the handle closes it, the next call opens the file anew and
    // prepares them again.
    void aClosedHandleIsOpenedAgainWithFreshStatements()
    {
        // Each kind of call below is made once before the close, so that statements already in use
        // are the ones that must survive it.
        addMessage("m1", "s1", MessageRole::user, "a", 1000);
        QCOMPARE(idsOf(store().getMessages("s1")), QStringList({"m1"}));
        QCOMPARE(store().configValue("k"), std::nullopt);
        // Copies of a QSqlDatabase share one connection, so closing this temporary copy closes the
        // store's connection too.
        store().openDatabase().close();

        addMessage("m2", "s1", MessageRole::assistant, "b", 2000);
        QCOMPARE(idsOf(store().getMessages("s1")), QStringList({"m1", "m2"}));
        QCOMPARE(idsOf(store().listSessions()), QStringList({"s1"}));
        QCOMPARE(store().configValue("k"), std::nullopt);
        // This setting belongs to a connection and is not kept in the file, so reading 0 shows
        // that the new connection was set up like the first.
        QCOMPARE(firstValue(store().openDatabase(), "PRAGMA wal_autocheckpoint").toInt(), 0);
    }

    // A statement that fails is reported with the database's message, and
    // the same statement runs again at the next call.
    void aFailedStatementIsReportedAndRunsAtTheNextCall()
    {
        addMessage("m1", "s1", MessageRole::user, "a", 1000);
        // The trigger aborts an insert by its content, which makes one particular save fail inside
        // the database while the table and the statement stay valid.
        runSql(store().openDatabase(), "CREATE TRIGGER refuse BEFORE INSERT ON chat_messages "
                                       "WHEN NEW.content = 'refused' BEGIN SELECT RAISE(ABORT, 'refused here'); END");
        // A try block instead of the exception macro, because the text of the error is checked as
        // well. Reaching QFAIL means that no exception came.
        try {
            addMessage("m2", "s1", MessageRole::user, "refused", 2000);
            QFAIL("the refused message was stored");
        } catch (const StoreError &error) {
            QVERIFY2(error.message().contains("refused here"), qPrintable(error.message()));
        }
        // The same insert with another content must succeed right after the failure, and m2 must
        // have left no row.
        addMessage("m3", "s1", MessageRole::user, "c", 3000);
        QCOMPARE(idsOf(store().getMessages("s1")), QStringList({"m1", "m3"}));
    }

    void theHandleIsOpenedOnceAndShared()
    {
        // Two requests must yield the same connection name, which means one connection to the file
        // and not two.
        const QSqlDatabase first = store().openDatabase();
        const QSqlDatabase second = store().openDatabase();
        QCOMPARE(first.connectionName(), second.connectionName());
        QCOMPARE(first.databaseName(), store().filePath());
        QVERIFY(store().filePath().endsWith("/vantorel.db"));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated meta-object code is
// included below it.
QTEST_GUILESS_MAIN(TestChatDatabase)
#include "tst_chat_database.moc"
