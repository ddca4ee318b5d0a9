/*
 * Runs whole chat turns through ChatProvider while the test plays the engine. sendText starts a
 * turn, the test emits pieces on the engine's stream, and answer() or closing the stream ends it.
 * Until then the holder shows entries of its own, which give way to the stored messages at the
 * end. That change happens in the background, so the final state is checked after turnOver(). The
 * clock is moved by hand, which makes the timing of the pushes exact, and h.titles collects the
 * requests for automatic titles.
 */
#include "chat_holder_rig.h"

#include "assistant/agent_service.h"
#include "assistant/chat_provider.h"
#include "assistant/default_greeting.h"
#include "assistant/turn_stream.h"
#include "data/store/record_id.h"
#include "platform/wake_lock.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {

// Any role other than the user's is written as the assistant's, so the lists show the order and
// the side of each entry.
QStringList contentsOf(const QList<ChatMessage> &messages)
{
    QStringList contents;
    for (const ChatMessage &message : messages)
        contents << (message.role == MessageRole::user ? "user: " : "assistant: ") + message.content;
    return contents;
}

}  // namespace

class TestChatTurn : public QObject
{
    Q_OBJECT

private slots:
    void blankTextChangesNothing()
    {
        Holders h;
        QSignalSpy changed(&h.provider, &ChatProvider::changed);

        h.provider.sendText(QStringLiteral("  \n\t "));

        // Checked straight after the call: a blank text must not even announce a change that is
        // then taken back.
        QCOMPARE(changed.count(), 0);
        QVERIFY(h.provider.messages().isEmpty());
        QVERIFY(!h.provider.isSending());
        QVERIFY(h.engine.texts.isEmpty());
    }

    void aNewConversationShowsItsEntriesThenTheStoredOnesAndGetsItsTitle()
    {
        Holders h;
        // A greeting of spaces only counts as none, so the built-in one is expected.
        h.r.f.server.routeJson("GET", "/api/v1/config/greeting_message", {{"value", "   "}});
        h.provider.startNewChat();
        QTRY_COMPARE(h.provider.messages().size(), 1);
        QCOMPARE(h.provider.messages().front().content, defaultGreeting());
        // The prefix belongs to an entry that lives only in the holder and is not found in the
        // store.
        QVERIFY(h.provider.messages().front().id.startsWith("_greeting_"));

        h.provider.sendText(QStringLiteral("今天运势如何"));
        QVERIFY(h.provider.isSending());
        // The session the turn made carries the temporary title at once, so
        // that it keeps one when no automatic title follows.
        QCOMPARE(h.r.db.getSession(h.engine.sessionId)->title, QStringLiteral("今天运势如何"));
        // The greeting, the question and an empty reply that waits for its text.
        QCOMPARE(contentsOf(h.provider.messages()),
                 QStringList({"assistant: " + defaultGreeting(), "user: 今天运势如何", "assistant: "}));
        QVERIFY(h.provider.messages().last().id.endsWith("_assistant"));

        h.engine.stream->emitPiece(QStringLiteral("今天"));
        h.engine.stream->emitPiece(QStringLiteral("不错"));
        h.engine.answer(QStringLiteral("今天不错"));
        QVERIFY(h.turnOver());

        // The list now comes from the store. The greeting is gone because it was not stored.
        QCOMPARE(contentsOf(h.provider.messages()), QStringList({"user: 今天运势如何", "assistant: 今天不错"}));
        QCOMPARE(h.provider.currentSession()->id, h.engine.sessionId);
        QCOMPARE(h.provider.sessions().size(), 1);
        // The automatic title is asked for once, with the session, the question and the whole
        // answer.
        QCOMPARE(h.titles, QList<QStringList>({{h.engine.sessionId, "今天运势如何", "今天不错"}}));
        QVERIFY(h.provider.streamingText().isEmpty());
        QVERIFY(!h.provider.lastStreamUpdate());
    }

    void theFirstTextRenamesADefaultTitledSessionAtOnce_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("renamed");
        QTest::newRow("default") << "新对话 03-15 14:30" << "今天 运势 如何";
        QTest::newRow("english default") << "New Chat 1" << "今天 运势 如何";
        // Equal columns mean that the title is the user's own: it is kept and no automatic title
        // is asked for.
        QTest::newRow("own title") << "每日运势" << "每日运势";
    }
    void theFirstTextRenamesADefaultTitledSessionAtOnce()
    {
        QFETCH(QString, title);
        QFETCH(QString, renamed);
        Holders h;
        const QString id = h.openNew(title);

        h.provider.sendText(QStringLiteral("  今天\n\n运势  如何 "));

        // Looked at before the engine answers, since the temporary title must not depend on the
        // answer.
        QCOMPARE(h.r.db.getSession(id)->title, renamed);
        h.engine.answer(QStringLiteral("好"));
        QVERIFY(h.turnOver());
        QCOMPARE(h.titles.size(), title == renamed ? 0 : 1);
    }

    void titlesKeepTwentyFiveCodePoints_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // Eight characters three times. One more reaches the limit of 25, two more exceed it.
        const QString twentyFour = QString("一二三四五六七八").repeated(3);
        // A text with nothing to show falls back to the default title.
        QTest::newRow("blank") << " \n " << "新对话";
        // The full-width space, U+3000, is collapsed like an ordinary one.
        QTest::newRow("full-width space") << "今天\u3000\u3000运势" << "今天 运势";
        QTest::newRow("thirteen whole") << "一二三四五六七八九十一二三" << "一二三四五六七八九十一二三";
        QTest::newRow("twenty-five whole") << twentyFour + "九" << twentyFour + "九";
        // 26 characters are over the limit, so 24 stay and the ellipsis makes 25.
        QTest::newRow("twenty-six cut to twenty-four") << twentyFour + "九十" << twentyFour + "…";
        // Each tile takes two UTF-16 units, 50 in all, yet the title stays whole because the limit
        // counts code points.
        QTest::newRow("astral characters count once")
            << QString("🀄").repeated(25) << QString("🀄").repeated(25);
        // 24 whole tiles and the ellipsis; a cut by units could leave half a tile.
        QTest::newRow("astral cut whole") << QString("🀄").repeated(26) << QString("🀄").repeated(24) + "…";
    }
    void titlesKeepTwentyFiveCodePoints()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QCOMPARE(titleFromText(text), title);
    }

    // Pieces closer than 100 ms apart wait for the interval; a trailing push
    // shows them after a pause, and the end always pushes the whole text.
    void streamedTextIsPushedAtMostEveryHundredMillisecondsWithATrailingPush()
    {
        Holders h;
        h.openNew(QStringLiteral("新对话"));
        QStringList pushed;
        // Records the whole text at each signal, so the list shows both how often it was pushed
        // and what was visible.
        connect(&h.provider, &ChatProvider::streamingTextChanged, this,
                [&] { pushed << h.provider.streamingText(); });
        h.provider.sendText(QStringLiteral("问"));

        // The pieces come at 0, 5 and so on up to 45 ms. The first is shown at once and the other
        // nine wait.
        for (int i = 0; i < 10; ++i) {
            h.engine.stream->emitPiece(QString::number(i));
            h.r.clock.advance(5);
        }
        QCOMPARE(pushed, QStringList({"0"}));
        // The clock goes from 50 to 110 ms, past the interval, and the nine waiting pieces appear
        // in one push.
        h.r.clock.advance(60);
        QCOMPARE(pushed, QStringList({"0", "0123456789"}));

        // After this pause the next piece is shown at once, while the one right behind it has to
        // wait again.
        h.r.clock.advance(200);
        h.engine.stream->emitPiece(QStringLiteral("!"));
        h.engine.stream->emitPiece(QStringLiteral("?"));
        h.engine.answer(QStringLiteral("0123456789!?"));
        // The end pushes the text with the waiting piece, and the empty string is the reset after
        // it.
        QCOMPARE(pushed, QStringList({"0", "0123456789", "0123456789!", "0123456789!?", ""}));
        QVERIFY(h.turnOver());
        QVERIFY(!h.provider.lastStreamUpdate());
        // A timer left over could push old text into a later turn.
        QCOMPARE(h.r.clock.pendingTimers(), 0);
    }

    // The store breaking during the turn: the in-flight entry goes, the user
    // entry stays, and nothing of the failed text is left for the next turn.
    void aFailedTurnRemovesTheInFlightEntryAndResetsTheStreamedText()
    {
        Holders h;
        h.openNew(QStringLiteral("新对话"));
        h.provider.sendText(QStringLiteral("问"));
        h.engine.stream->emitPiece(QStringLiteral("一半"));
        {
            // A second connection to the same database file. The inner block ends its life before
            // removeDatabase, which requires that no connection object is still in use.
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "breaker");
            raw.setDatabaseName(h.r.db.filePath());
            QVERIFY(raw.open());
            // Without this table the holder cannot finish the turn from the store.
            QVERIFY(QSqlQuery(raw).exec("DROP TABLE chat_sessions"));
        }
        QSqlDatabase::removeDatabase("breaker");
        h.engine.stream->close();
        QVERIFY(h.turnOver());

        // Only the beginning is fixed, as the rest is the reason given by the failure.
        QVERIFY(h.provider.error()->startsWith("发送消息失败: "));
        QCOMPARE(contentsOf(h.provider.messages()), QStringList({"user: 问"}));
        QVERIFY(h.provider.streamingText().isEmpty());
        QVERIFY(!h.provider.lastStreamUpdate());

        // A background title afterwards leaves the error shown.
        h.provider.setTitleQuietly(h.provider.currentSession()->id, QStringLiteral("标题"));
        QVERIFY(h.provider.error());
    }

    void aRetrySendsTheLastTextAgainAndDoesNothingDuringATurn()
    {
        Holders h;
        h.openNew(QStringLiteral("新对话"));
        h.provider.sendText(QStringLiteral("问一"));
        // The engine gives this apology as an ordinary answer, so it is stored like one.
        h.engine.answer(QStringLiteral("抱歉，网络连接中断，请稍后重试"));
        QVERIFY(h.turnOver());
        // The manual clock does not run by itself; this puts the second turn at a later time than
        // the first.
        h.r.clock.advance(10);

        h.provider.retryLastTurn();
        QCOMPARE(h.engine.texts, QStringList({"问一", "问一"}));
        // While the retry runs, the question appears once and the earlier apology is not shown.
        QCOMPARE(contentsOf(h.provider.messages()), QStringList({"user: 问一", "assistant: "}));
        h.provider.retryLastTurn();
        // The second retry came during the turn and sent nothing.
        QCOMPARE(h.engine.texts.size(), 2);

        h.engine.answer(QStringLiteral("答"));
        QVERIFY(h.turnOver());
        // At the end the stored messages return, so both turns are listed: a retry adds to the
        // conversation and deletes nothing from it.
        QCOMPARE(contentsOf(h.provider.messages()),
                 QStringList({"user: 问一", "assistant: 抱歉，网络连接中断，请稍后重试", "user: 问一", "assistant: 答"}));
    }

    void deletingTheTurnsConversationStopsTheTurnAndKeepsItDeleted()
    {
        Holders h;
        const QString id = h.openNew(QStringLiteral("新对话"));
        h.provider.sendText(QStringLiteral("问"));
        h.engine.stream->emitPiece(QStringLiteral("答"));
        // Goes null if the deletion destroys the stream, which the check below accepts as well as
        // a cancelled one.
        QPointer<TurnStream> stream = h.engine.stream;

        h.provider.deleteSession(id);

        QVERIFY(!stream || stream->isCancelled());
        // There is no wait: the turn must be over for the user when deleteSession returns.
        QVERIFY(!h.provider.isSending());
        QVERIFY(h.provider.messages().isEmpty());
        QVERIFY(!h.provider.currentSession());
        QVERIFY(h.provider.sessions().isEmpty());
        QVERIFY(h.provider.streamingText().isEmpty());
        // Stopping the turn must not store the conversation again, and no title is asked for one
        // that is gone.
        QVERIFY(!h.r.db.getSession(id));
        QVERIFY(h.titles.isEmpty());
    }

    void deletingAnotherConversationLeavesTheOpenOne()
    {
        Holders h;
        const QString other = h.openNew(QStringLiteral("别的"));
        // The session opened last is the open one, so the first can be deleted from beside it.
        const QString open = h.openNew(QStringLiteral("打开的"));
        h.provider.deleteSession(other);
        QCOMPARE(h.provider.currentSession()->id, open);
        QCOMPARE(h.provider.sessions().size(), 1);
    }

    void openingAnotherConversationDuringATurnKeepsTheReplyOutOfIt()
    {
        Holders h;
        const QString other = h.openNew(QStringLiteral("别的"));
        h.openNew(QStringLiteral("新对话"));
        h.provider.sendText(QStringLiteral("问"));
        h.engine.stream->emitPiece(QStringLiteral("答"));
        bool opened = false;
        // Opening is reported through a callback, and the turn in the former conversation goes on
        // meanwhile.
        h.provider.openSession(other, [&opened] { opened = true; });
        QTRY_VERIFY(opened);
        // The text streamed so far belongs to the other conversation and leaves the view with it.
        QVERIFY(h.provider.streamingText().isEmpty());

        h.engine.stream->emitPiece(QStringLiteral("更多"));
        h.engine.answer(QStringLiteral("答更多"));
        QVERIFY(h.turnOver());

        QCOMPARE(h.provider.currentSession()->id, other);
        // This conversation has no messages of its own, so any entry here would have come from the
        // turn.
        QVERIFY(h.provider.messages().isEmpty());
        QVERIFY(h.provider.streamingText().isEmpty());
        QVERIFY(!h.provider.error());
    }

    void reopeningTheTurnsConversationShowsTheStoredReplyAtTheEnd()
    {
        Holders h;
        const QString id = h.openNew(QStringLiteral("新对话"));
        h.provider.sendText(QStringLiteral("问"));
        bool opened = false;
        h.provider.openSession(id, [&opened] { opened = true; });
        QTRY_VERIFY(opened);
        // Reopening reads the store, which holds the question but no reply yet, so the empty entry
        // for the reply is gone.
        QCOMPARE(contentsOf(h.provider.messages()), QStringList({"user: 问"}));

        h.engine.answer(QStringLiteral("答"));
        QVERIFY(h.turnOver());
        // The turn's end reads the conversation again because it is the open one, even though its
        // own entries were lost on reopening.
        QCOMPARE(contentsOf(h.provider.messages()), QStringList({"user: 问", "assistant: 答"}));
    }

    void aNewChatGreetsWithTheServersTextOrTheBuiltInOne_data()
    {
        // False replaces the route with a 404; true leaves the greeting that the rig's server
        // already gives.
        QTest::addColumn<bool>("configured");
        QTest::addColumn<QString>("greeting");
        QTest::newRow("server value") << true << "你好，我是 Orvessa 的命理助手。请告诉我你想了解什么。";
        QTest::newRow("missing value") << false << defaultGreeting();
    }
    void aNewChatGreetsWithTheServersTextOrTheBuiltInOne()
    {
        QFETCH(bool, configured);
        QFETCH(QString, greeting);
        Holders h;
        if (!configured)
            h.r.f.server.routeJson("GET", "/api/v1/config/greeting_message", {{"detail", "配置不存在"}}, 404);

        h.provider.startNewChat(QStringLiteral("每日运势"));

        // The greeting is fetched from the server, so it appears some time after the call.
        QTRY_COMPARE(h.provider.messages().size(), 1);
        QCOMPARE(h.provider.messages().front().content, greeting);
        QCOMPARE(h.provider.currentSession()->title, QStringLiteral("每日运势"));
        QCOMPARE(h.provider.messages().front().sessionId, h.provider.currentSession()->id);
        // The greeting carries the session's id but is not written to the store.
        QVERIFY(h.r.db.getMessages(h.provider.currentSession()->id).isEmpty());
    }

    void theComposerRecordsTheSendAndHoldsTheWakeLockForTheTurn()
    {
        Holders h;
        CountingWakeLock wakeLock;
        // Without these services a turn started by sendText needs neither a lock nor an event, as
        // the tests above show.
        h.provider.setComposerServices({h.a.engine.events, wakeLock, [] { return true; }});
        const QString id = h.openNew(QStringLiteral("新对话"));

        h.provider.sendFromComposer(QStringLiteral("问🀄"));
        // The lock is taken during the call, before there is any answer.
        QCOMPARE(wakeLock.calls, QList<bool>({true}));
        h.engine.answer(QStringLiteral("答"));
        QVERIFY(h.turnOver());
        // Released once at the end, so takes and releases balance.
        QCOMPARE(wakeLock.calls, QList<bool>({true, false}));
        // The event is sent in the background, and exactly one is expected for the send.
        QTRY_COMPARE(h.r.f.server.requestsTo("/api/v1/events/track").size(), size_t(1));
        const Json event = h.r.f.server.requestsTo("/api/v1/events/track").front().json().at("events").at(0);
        QCOMPARE(json::textForm(event.at("event_type")), QStringLiteral("chat_send"));
        QCOMPARE(json::textForm(event.at("properties").at("session_id")), id);
        // The length counts UTF-16 units: one for the first character and two for the tile make 3,
        // although the user sees two characters.
        QCOMPARE(event.at("properties").at("message_length").get<int>(), 3);
    }
};

QTEST_GUILESS_MAIN(TestChatTurn)
#include "tst_chat_turn.moc"
