/*
 * Tests the message list: which entries get a view, when views are kept or replaced, and when the
 * list scrolls to its end. The list reads messages, streamed text and the sending flag through
 * callbacks, so a test changes the Setup's fields and then calls sync() or stream() to make the
 * list look again. Recording views of a fixed height stand in for the real ones, which keeps pixel
 * distances exact and shows what each view was given. Delayed jumps run on a manual clock.
 */
#include "auth_fixture.h"
#include "backend_fixture.h"
#include "ui/chat/message_list.h"
#include "ui/chat/message_item_view.h"
#include "ui/chat/report_actions.h"

#include <QPointer>
#include <QScrollBar>
#include <QTest>

namespace {

// Ids follow the index, "m0", "m1" and so on, so the tests can name entries in their expectations.
ChatMessage entry(int i, MessageRole role, const QString &content)
{
    ChatMessage message;
    message.id = QStringLiteral("m%1").arg(i);
    message.role = role;
    message.content = content;
    message.sessionId = QStringLiteral("s");
    return message;
}

// Records the items the list asks for.
struct RecordingView : MessageItemView
{
    RecordingView(const ChatMessageInputs &item, QWidget *parent) : MessageItemView(parent), item(item)
    {
        // A fixed height makes twenty entries at least 2400 pixels tall in a 600 pixel window, and
        // keeps streamed text from changing the scroll range.
        setFixedHeight(120);
    }
    void setStreamedText(const QString &text) override { streamed << text; }
    ChatMessageInputs item;
    QStringList streamed;
};

}  // namespace

class TestMessageList : public QObject
{
    Q_OBJECT

    struct Setup
    {
        // The list comes last because its callbacks read the members above it. It is also
        // destroyed before its parent widget, which therefore does not try to delete it.
        BackendFixture f;
        ManualClock clock;
        QWidget screen;
        ReportActions reports{f.backend, clock, &screen};
        QList<ChatMessage> messages;
        QString streaming;
        bool sending = false;
        int retries = 0;
        MessageViewFactory realViews;  // when set, the views built from now on
        // In the order they were built, not their order in the list. A pointer turns null when its
        // view is deleted.
        QList<QPointer<RecordingView>> views;
        MessageList list{MessageList::Dependencies{
                             [this] { return messages; },
                             [this] { return streaming; },
                             clock,
                             reports,
                             [this] { return sending; },
                             [this] { ++retries; },
                             [this](const ChatMessageInputs &item, QWidget *parent) -> MessageItemView * {
                                 if (realViews)
                                     return realViews(item, parent);
                                 auto *view = new RecordingView(item, parent);
                                 views << view;
                                 return view;
                             },
                         },
                         &screen};

        Setup(int count = 20)
        {
            // Even entries are the user's, odd ones the assistant's, so an even count ends with a
            // reply.
            for (int i = 0; i < count; ++i)
                messages << entry(i, i % 2 ? MessageRole::assistant : MessageRole::user, QStringLiteral("text"));
            screen.resize(500, 600);
            list.resize(500, 600);
            screen.show();
            sync();
        }
        void sync()
        {
            list.sync();
            // Lets pending layout and scroll events run before a test reads positions.
            QCoreApplication::processEvents();
        }
        QScrollBar *bar() { return list.scrollBar(); }
        // The message ids of the views built from the first on that are
        // still in the list.
        QStringList liveIds(qsizetype first = 0) const
        {
            QStringList ids;
            for (qsizetype i = first; i < views.size(); ++i) {
                // A view taken out of the list may still exist while it waits for deletion, so it
                // must also have a parent to count. Passing the number of views built before a
                // change as the first index leaves just those built since.
                if (views[i] && views[i]->parentWidget())
                    ids << views[i]->item.message.id;
            }
            return ids;
        }
        int distanceToEnd() { return bar()->maximum() - bar()->value(); }
        void stream(const QString &text)
        {
            // The text is stored before the signal, because the list fetches it through its
            // callback.
            streaming = text;
            list.onStreamingTextChanged();
            QCoreApplication::processEvents();
        }
    };

private slots:
    void moreMessagesJumpToTheEnd()
    {
        Setup s;
        QVERIFY(s.bar()->maximum() > 0);
        QCOMPARE(s.distanceToEnd(), 0);
        // Scrolled to the very top, far outside the follow distance: a new message jumps to the
        // end from anywhere, unlike streamed text.
        s.bar()->setValue(0);
        s.messages << entry(20, MessageRole::user, QStringLiteral("new"));
        s.sync();
        QCOMPARE(s.distanceToEnd(), 0);
    }

    void theStreamIsFollowedUpToExactly150PixelsFromTheEnd_data()
    {
        QTest::addColumn<int>("above");
        QTest::addColumn<bool>("follows");
        QTest::newRow("149") << 149 << true;
        QTest::newRow("150") << 150 << true;
        QTest::newRow("151") << 151 << false;
        QTest::newRow("400") << 400 << false;
    }

    void theStreamIsFollowedUpToExactly150PixelsFromTheEnd()
    {
        QFETCH(int, above);
        QFETCH(bool, follows);
        Setup s;
        s.sending = true;
        // An empty assistant entry at the end while sending is the reply in flight.
        s.messages << entry(20, MessageRole::assistant, QString());
        s.sync();
        s.bar()->setValue(s.bar()->maximum() - above);
        s.stream(QStringLiteral("部分回答"));
        // The limit is inclusive: from 150 pixels the list goes to the end, from 151 it stays
        // where it is and offers the button instead.
        QCOMPARE(s.distanceToEnd(), follows ? 0 : above);
        QCOMPARE(s.list.showToBottom(), !follows);
    }

    // A push that makes the reply taller by more than the follow distance at
    // once keeps the end in view: the jump waits for the new height to come
    // up through the reply's own layouts. It once jumped to the old end, and
    // the next push found itself too far away to follow.
    void aPushTallerThanTheFollowDistanceIsFollowed()
    {
        Setup s;
        AuthFixture account;
        // Real views are needed because a recording view never grows. They are switched on after
        // the first twenty entries were built, in time for the reply added below.
        s.realViews = chatMessageViews(account.signIn("user", s.clock), s.clock);
        s.sending = true;
        s.messages << entry(20, MessageRole::assistant, QString());
        s.sync();
        QCOMPARE(s.distanceToEnd(), 0);
        for (const int lines : {2, 30, 60}) {
            // Blank lines make each line a paragraph of its own, so the reply gains about thirty
            // paragraphs at a time.
            s.stream(QStringList(lines, QStringLiteral("一行")).join(QLatin1String("\n\n")));
            QCOMPARE(s.distanceToEnd(), 0);
        }
    }

    void theEndOfATurnJumpsToTheEnd300MillisecondsLater()
    {
        Setup s;
        s.sending = true;
        s.messages << entry(20, MessageRole::assistant, QString());
        s.sync();
        s.bar()->setValue(s.bar()->maximum() - 400);
        s.stream(QStringLiteral("完整回答"));
        // 400 pixels is beyond the follow distance, so the stream has left the position alone.
        QCOMPARE(s.distanceToEnd(), 400);
        // Streamed text becoming empty again marks the end of the turn and starts the delay; the
        // sending flag is still set here.
        s.stream(QString());
        s.clock.advance(299);
        QCOMPARE(s.distanceToEnd(), 400);
        s.clock.advance(1);
        QCOMPARE(s.distanceToEnd(), 0);
    }

    void theJumpToTopButtonShowsBeyond300Pixels()
    {
        Setup s;
        s.bar()->setValue(300);
        QVERIFY(!s.list.showToTop());
        // The limit is exclusive: 300 does not show the button, 301 does.
        s.bar()->setValue(301);
        QVERIFY(s.list.showToTop());
        // Both buttons can show at once, as the end is still far more than 150 pixels away.
        QVERIFY(s.list.showToBottom());
    }

    void theReplyInFlightGetsTheStreamAndNoControlsThenTheThinkingRow()
    {
        Setup s(2);
        s.sending = true;
        s.messages << entry(2, MessageRole::user, QStringLiteral("问")) << entry(3, MessageRole::assistant, QString());
        s.sync();
        QCOMPARE(s.views.size(), 4);
        RecordingView *inFlight = s.views.last();
        QCOMPARE(s.list.inFlightView(), inFlight);
        // An empty string rather than no value: this is how a view learns that it shows the reply
        // in flight before any text has come.
        QCOMPARE(inFlight->item.streamedText, std::optional<QString>(QString()));
        QVERIFY(!inFlight->item.onRetry && !inFlight->item.onReport);
        QVERIFY(s.list.thinkingRow());
        // Four messages and the thinking row.
        QCOMPARE(s.list.itemCount(), 5);
        s.stream(QStringLiteral("一"));
        s.stream(QStringLiteral("一二"));
        // Each push hands over the whole text so far, not just the added part, and goes to the
        // view that already exists.
        QCOMPARE(inFlight->streamed, (QStringList{"一", "一二"}));
        QCOMPARE(s.views.size(), 4);  // nothing else was built again
    }

    void onlyFinishedRepliesWithContentAreReportableAndOnlyTheLastRetries()
    {
        Setup s(0);
        ChatMessage greeting = entry(0, MessageRole::assistant, QStringLiteral("您好"));
        // The greeting has content and comes from the assistant, so its id is what keeps it from
        // being reportable.
        greeting.id = QStringLiteral("_greeting_1700000000000");
        s.messages << greeting << entry(1, MessageRole::user, QStringLiteral("问"))
                   << entry(2, MessageRole::assistant, QStringLiteral("  \n")) << entry(3, MessageRole::assistant,
                                                                                      QStringLiteral("答"));
        s.sync();
        QCOMPARE(s.views.size(), 4);
        // Not reportable, in turn: the greeting, a user's message and a reply of blanks only.
        QVERIFY(!s.views[0]->item.onReport);
        QVERIFY(!s.views[1]->item.onReport);
        QVERIFY(!s.views[2]->item.onReport);
        QVERIFY(s.views[3]->item.onReport);
        // Only the last reply may be retried, and calling its callback reaches the one given to
        // the list.
        QVERIFY(!s.views[2]->item.onRetry);
        QVERIFY(s.views[3]->item.onRetry);
        s.views[3]->item.onRetry();
        QCOMPARE(s.retries, 1);
        QVERIFY(!s.list.thinkingRow());
    }

    void aNewEntryGetsAViewAndTheOthersKeepTheirs()
    {
        Setup s(4);
        const qsizetype built = s.views.size();
        s.messages << entry(4, MessageRole::user, QStringLiteral("新"));
        s.sync();
        QCOMPARE(s.liveIds(0), (QStringList{"m0", "m1", "m2", "m3", "m4"}));
        // Just the new entry was built; the four before it kept their views.
        QCOMPARE(s.liveIds(built), QStringList{"m4"});
    }

    void theEndOfATurnReplacesTheViewsOfThatTurnOnly()
    {
        Setup s(4);
        s.sending = true;
        s.messages << entry(4, MessageRole::user, QStringLiteral("问")) << entry(5, MessageRole::assistant, QString());
        s.sync();
        s.stream(QStringLiteral("答"));
        // Views from this index on are those built after the turn ended.
        const qsizetype built = s.views.size();
        // The stored turn comes back under the store's ids.
        s.sending = false;
        // The two entries of the turn, m4 and m5, give way to m14 and m15. Their new ids mean new
        // views, while m0 to m3 are left alone.
        s.messages.removeLast();
        s.messages.removeLast();
        s.messages << entry(14, MessageRole::user, QStringLiteral("问")) << entry(15, MessageRole::assistant, QStringLiteral("答"));
        s.stream(QString());
        s.sync();
        QCOMPARE(s.liveIds(0), (QStringList{"m0", "m1", "m2", "m3", "m14", "m15"}));
        QCOMPARE(s.liveIds(built), (QStringList{"m14", "m15"}));
        QVERIFY(!s.list.thinkingRow());
    }

    void aPaletteChangeOrAnUnchangedListBuildsNoView()
    {
        Setup s(4);
        const qsizetype built = s.views.size();
        QPalette dark = s.list.palette();
        dark.setColor(QPalette::Window, Qt::black);
        // Set on the parent, from which the list inherits it, as with a change of theme.
        s.screen.setPalette(dark);
        s.sync();
        // Neither the new colours nor a sync with the same messages may rebuild a view.
        QCOMPARE(s.views.size(), built);
        QCOMPARE(s.liveIds(), (QStringList{"m0", "m1", "m2", "m3"}));
    }

    // With 300 entries the list keeps views only around the visible part: at the end m299 has one
    // and m0 has none, and after scrolling to the top it is the other way round.
    void onlyEntriesNearTheViewportHaveAView()
    {
        Setup s(300);
        QCOMPARE(s.distanceToEnd(), 0);
        QVERIFY(s.liveIds().contains("m299"));
        QVERIFY(!s.liveIds().contains("m0"));
        s.bar()->setValue(0);
        QCoreApplication::processEvents();
        QVERIFY(s.liveIds().contains("m0"));
        QVERIFY(!s.liveIds().contains("m299"));
    }

    void chartChoicesOutliveARebuiltView()
    {
        Setup s(2);
        QVERIFY(s.views[1]->item.chartStates);
        // The state is stored under the message id and an index, outside the view, so a
        // replacement view can find it again.
        s.views[1]->item.chartStates->stateFor(s.messages[1].id, 0).setValue("tab", 2);
        const qsizetype built = s.views.size();
        // Changed content under the same id makes the list build a new view for that message
        // alone.
        s.messages[1].content += QStringLiteral("（更新）");
        s.sync();
        QCOMPARE(s.liveIds(built), QStringList{s.messages[1].id});
        QVERIFY(s.views.last()->item.chartStates->stateFor(s.messages[1].id, 0).value("tab") == 2);
    }
};

QTEST_MAIN(TestMessageList)
#include "tst_message_list.moc"
