/*
 * Shows a real ChatScreen and checks what it displays and which hooks it calls, with a fixture
 * server, a clock moved by hand and a database in the fixture's directory behind it. Each test
 * builds its own Setup, which wires the services from the fixture up to the chat provider, and
 * then calls show() or showWithSessions() to create the screen. The hooks handed to the screen
 * append a text to one list, so a click is proved by what it recorded, not by a session that
 * really opens. Routes, stored sessions and a spoiled store file have to be in place before the
 * screen is shown.
 */
#include "agent_rig.h"
#include "auth_fixture.h"
#include "scripted_model.h"
#include "app/texts/localization_scope.h"
#include "assistant/agent_service.h"
#include "assistant/chat_provider.h"
#include "core/app_flavor.h"
#include "data/store/chat_database.h"
#include "data/store/chat_sync_service.h"
#include "platform/machine_id.h"
#include "services/auth/device_id_util.h"
#include "services/auth/event_tracker.h"
#include "ui/chat/chat_screen.h"
#include "ui/chat/conversation_drawer.h"
#include "ui/chat/conversation_list.h"
#include "ui/chat/conversation_tile.h"
#include "ui/chat/message_composer.h"
#include "ui/chat/message_item_view.h"
#include "ui/chat/welcome_view.h"
#include "ui/widgets/clipboard.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Gives the device id helper a constant id, so the events do not depend on the computer that runs
// the tests.
struct FixedMachine : MachineId
{
    QString machineId() override { return QStringLiteral("machine"); }
};

// Drops the text, so a test run leaves the desktop's clipboard as it was.
struct NoClipboard : Clipboard
{
    void setText(const QString &) override {}
};

// A store file this program cannot write: bytes that are no database, or a
// newer program's schema without the tables and columns it writes.
void writeUnwritableStore(const QString &path, bool corrupt)
{
    // The text is 32 bytes long, so 64 copies make 2048 bytes. That is more than SQLite's 100-byte
    // header and does not start with its signature, so the file is rejected as a database; an
    // empty file would be accepted as a new one.
    if (corrupt) {
        QFile file(path);
        // QVERIFY returns from the function it stands in. A failure here is recorded and ends this
        // helper, but the calling test runs on.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("not a database, just some bytes ").repeated(64));
        return;
    }
    {
        // The inner block ends the life of the query and the handle before removeDatabase() below,
        // because Qt warns about a connection still in use and leaves its queries unusable. The
        // connection has its own name to stay apart from the default one.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // The table has the expected name but just two columns, so a statement that writes any
        // other column fails, while the file itself opens normally.
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE chat_sessions (id TEXT PRIMARY KEY, name TEXT)")));
        QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = 99")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("newer"));
}

// A file that cannot be opened reads as an empty array, the same as an empty file.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the slot
// of the same name, which runs once per row and so gets a fresh Setup for each.
class TestChatScreen : public QObject
{
    Q_OBJECT

    struct Setup
    {
        // Members are built in this order and destroyed in reverse. Later ones hold references to
        // earlier ones, so a new service belongs below what it uses. The screen comes last and
        // goes first, while the services and the call list its hooks write to still exist.
        AuthFixture f;
        // Starts at the real time but is moved by the tests with advance(), in milliseconds.
        ManualClock clock{QDateTime::currentDateTime()};
        ChatDatabase db{clock, f.dir.path()};
        ChatSyncService sync{f.backend, db, clock};
        EngineServices engine{f, clock};
        AgentService agent{f.backend, db, sync, clock, engine.services()};
        ChatProvider chat{agent, db, sync, f.backend, clock};
        FixedMachine machine;
        DeviceIdUtil ids{f.backend, machine};
        EventTracker events{f.backend, ids};
        NoClipboard clipboard;
        // Hook calls in the order they came, as "name:argument" or the bare name. Tests compare
        // the whole list, so an unexpected extra call fails them too.
        QStringList calls;
        // What the first hook answers. It is independent of the provider's own isSending(), so a
        // test can pretend that a turn is running without sending anything.
        bool sending = false;
        std::unique_ptr<ChatScreen> screen;

        // Replaces an earlier screen, if there is one. The hooks capture this Setup by address, so
        // it must stay where it is while the screen lives. A missing title and an empty one are
        // both recorded as "new:".
        ChatScreen &show(AuthProvider &auth, QSize size = QSize(1000, 700))
        {
            screen = std::make_unique<ChatScreen>(ChatScreen::Dependencies{
                auth, chat, f.backend, events, clock, clipboard,
                ChatHooks{
                    [this] { return sending; },
                    [this](const std::optional<QString> &title) { calls << "new:" + title.value_or(""); },
                    [this](const QString &id, std::function<void()> opened) {
                        // Recorded first, then reported as opened within the same call, so
                        // whatever the screen puts off until the session is open has run by the
                        // time the click returns.
                        calls << "open:" + id;
                        opened();
                    },
                    [this](const QString &id) { calls << "delete:" + id; },
                    [this](const QString &text) { calls << "send:" + text; },
                    [this] { calls << "retry"; },
                    [this] { calls << "signIn"; },
                    [this] { calls << "help"; },
                    [this] { calls << "home"; },
                },
                chatMessageViews(auth, clock)});
            // Sized before it is shown, so the first layout already uses the requested size and
            // the matching wide or narrow form.
            screen->resize(size);
            screen->show();
            // Handles the pending show and layout events, so that callers can check visibility and
            // geometry at once.
            QCoreApplication::processEvents();
            return *screen;
        }
        // Signed in, with the stored sessions listed.
        ChatScreen &showWithSessions(QSize size = QSize(1000, 700))
        {
            // Sign-in comes first, then the refresh, then the screen. Tests look up tiles as soon
            // as this returns, without waiting for them.
            AuthProvider &auth = f.signIn("user", clock);
            chat.refreshSessions();
            return show(auth, size);
        }
        // Writes to the database directly, past the provider, so it has to run before
        // showWithSessions() refreshes the list. The time is the manual clock's, which puts the
        // session in today's group; sessions added without advancing the clock share that day.
        void addSession(const QString &id, const QString &title)
        {
            ChatSession session;
            session.id = id;
            session.title = title;
            session.updatedAt = clock.now();
            db.saveSession(session);
        }
    };

private slots:
    // Runs once before the first test, so the flavor is set before any Setup creates its services.
    void initTestCase() { setAppFlavor(AppFlavor::cn); }

    void aQuestionTheStoreCannotKeepReachesTheServerWithANotice_data()
    {
        QTest::addColumn<bool>("corrupt");
        QTest::newRow("corrupt file") << true;
        QTest::newRow("newer incompatible schema") << false;
    }

    void aQuestionTheStoreCannotKeepReachesTheServerWithANotice()
    {
        QFETCH(bool, corrupt);
        Setup s;
        addCannedRoutes(s.f.server);
        ScriptedModel model{s.f.server};
        // The reply comes in two pieces. They have to end up as the one message "今天宜出行", both on
        // the screen and in the upload checked below.
        model.then(ScriptedModel::text({"今天", "宜出行"}));
        writeUnwritableStore(s.db.filePath(), corrupt);
        // Taken after the file is spoiled and before sign-in, for the comparison at the end of the
        // test.
        const QByteArray before = bytesOf(s.db.filePath());
        AuthProvider &auth = s.f.signIn("user", s.clock);
        s.engine.loadConfiguration(false);
        ChatScreen &screen = s.show(auth);

        s.chat.sendText(QStringLiteral("今天运势如何"));
        // Lets the retry waits pass should a message arrive before its session.
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Each poll moves the manual clock on by half a second, because waits measured by
                // that clock do not pass with real time. The 20 seconds given to qWaitFor are real
                // time.
                s.clock.advance(500);
                return !s.chat.isSending();
            },
            20'000));

        // Exactly two messages are expected, so neither the failed save nor a retry may add an
        // entry or repeat one.
        QStringList shown;
        for (const ChatMessage &message : s.chat.messages())
            shown << valueName(message.role) + ": " + message.content;
        QCOMPARE(shown, QStringList({"user: 今天运势如何", "assistant: 今天宜出行"}));
        QVERIFY(s.chat.localSaveFailed());
        // The lost save has its own flag and is not reported as a chat error: the question was
        // answered, so the turn itself succeeded.
        QVERIFY(!s.chat.error());
        auto *notice = screen.findChild<QLabel *>(QStringLiteral("UnsavedNotice"));
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(notice->text(), textsOf(&screen).localSaveFailed());

        // The conversation has an id although the store kept nothing of it. The upload paths below
        // are built from it.
        const QString sessionId = *s.agent.currentSessionId();
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Uploading can go on after the turn is over, so there is a second wait, for the
                // question and the answer. More than two requests are accepted because an upload
                // may be repeated; the checks below look for the contents and ignore their number
                // and order.
                s.clock.advance(500);
                return s.f.server.requestsTo("/api/v1/sessions/" + sessionId.toStdString() + "/messages").size() >= 2;
            },
            20'000));
        QStringList sent;
        // A request without a "content" field counts as an empty text instead of throwing.
        for (const RecordedRequest &request :
             s.f.server.requestsTo("/api/v1/sessions/" + sessionId.toStdString() + "/messages"))
            sent << QString::fromStdString(request.json().value("content", ""));
        QVERIFY(sent.contains("今天运势如何"));
        QVERIFY(sent.contains("今天宜出行"));
        // Byte for byte the same file: the store was neither repaired nor replaced nor partly
        // written.
        QCOMPARE(bytesOf(s.db.filePath()), before);
    }

    void theLayoutBreakpoint_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("narrow");
        // A width of 599 is narrow at a height of 800 but not at 500 or 599, so width alone does
        // not decide: a square window is still wide. A width of 600 is wide even when the window
        // is taller.
        QTest::newRow("599 x 800") << QSize(599, 800) << true;
        QTest::newRow("599 x 500") << QSize(599, 500) << false;
        QTest::newRow("600 x 800") << QSize(600, 800) << false;
        QTest::newRow("599 x 599") << QSize(599, 599) << false;
    }

    void theLayoutBreakpoint()
    {
        QFETCH(QSize, size);
        QFETCH(bool, narrow);
        // Tests the rule by itself first, then a shown window of the same size, so a failure tells
        // a wrong rule from a screen that does not follow it.
        QCOMPARE(ChatScreen::isNarrowLayout(size), narrow);
        Setup s;
        ChatScreen &screen = s.show(s.f.signIn("user", s.clock), size);
        // Makes sure the window really got the requested size; otherwise the next two checks would
        // speak about another one.
        QCOMPARE(screen.size(), size);
        QCOMPARE(screen.narrow(), narrow);
        QCOMPARE(screen.sidebar()->isVisible(), !narrow);
    }

    void theSidebarIsClampedBetween200And500()
    {
        Setup s;
        ChatScreen &screen = s.show(s.f.signIn("user", s.clock));
        QCOMPARE(screen.sidebarWidth(), 280.0);
        // The argument is a distance, not a width. From 280, a drag of -1000 would lead to -720
        // and stops at 200; the drag of 5000 that follows stops at 500.
        screen.dragSidebar(-1000);
        QCOMPARE(screen.sidebarWidth(), 200.0);
        // The stored width and the widget's own width are separate values, so the limit is checked
        // on both.
        QCOMPARE(screen.sidebar()->width(), 200);
        screen.dragSidebar(5000);
        QCOMPARE(screen.sidebarWidth(), 500.0);
        // The window is still wide here, so it is the switch that hides the sidebar and not the
        // layout.
        screen.setShowSidebar(false);
        QVERIFY(!screen.sidebar()->isVisible());
    }

    void anEmptyChatShowsTheWelcomeViewAndAnErrorShowsItsText()
    {
        Setup s;
        ChatScreen &screen = s.show(s.f.signIn("user", s.clock));
        QCOMPARE(screen.content(), ChatScreen::Content::welcome);
        // Renaming a session that does not exist is a way to put the provider into an error
        // without sending a message. The screen has to follow at once, as no events are processed
        // before the check.
        s.chat.renameSession(QStringLiteral("missing"), QStringLiteral("x"));
        QCOMPARE(screen.content(), ChatScreen::Content::error);
        QCOMPARE(screen.findChild<QLabel *>("ErrorText")->text(), QStringLiteral("会话不存在"));
        QTest::mouseClick(screen.findChild<QPushButton *>("ErrorStartButton"), Qt::LeftButton);
        // Nothing follows the colon, so the new conversation was requested without a title.
        QCOMPARE(s.calls, QStringList{"new:"});
    }

    void signedOutTheWelcomeButtonLeadsToSignIn()
    {
        Setup s;
        // start() is used in place of signIn(), and no token was stored, so restoring ends with
        // nobody signed in.
        ChatScreen &screen = s.show(s.f.start(s.clock));
        // The button's action depends on the sign-in state, so the click has to wait until that
        // state is settled.
        QTRY_VERIFY(!s.f.auth->isRestoring());
        QTest::mouseClick(screen.welcome()->primaryButton(), Qt::LeftButton);
        QCOMPARE(s.calls, QStringList{"signIn"});
        QVERIFY(!screen.welcome()->examples());
    }

    // A stored session that waits for an unreachable server once looked
    // signed out: "请先登录" and a login button.
    void waitingForTheServerIsToldApartFromSignedOut()
    {
        Setup s;
        // The connection closes without a reply. That is a network failure and says nothing about
        // the token, unlike a reply that rejects it.
        s.f.server.route("GET", "/api/v1/auth/me", [](const RecordedRequest &) {
            return FixtureResponse::fail(FixtureResponse::Fault::Close);
        });
        // The token has to be stored before start(), which restores the session from it.
        s.f.secrets.write(QStringLiteral("auth_token"), QStringLiteral("tok-1"), &s.f.context, [](const QString &) {});
        AuthProvider &auth = s.f.start(s.clock);
        ChatScreen &screen = s.show(auth);
        QTRY_VERIFY(!auth.isRestoring());
        QVERIFY(auth.isRetrying());
        const QString waiting = QStringLiteral("无法连接服务器，每 30 秒自动重试…");
        // This pointer is used again after the retry, so the test relies on the welcome view
        // hiding the label and not deleting it.
        auto *notice = screen.welcome()->findChild<QLabel *>(QStringLiteral("ServerUnreachableNotice"));
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), waiting);
        QCOMPARE(screen.welcome()->primaryButton()->text(), QStringLiteral("立即重试"));
        QCOMPARE(screen.sidebar()->findChild<QLabel *>(QStringLiteral("ConversationListMessage"))->text(), waiting);

        // From here on the server answers for the user. The click below is what triggers the new
        // attempt, so the test does not sit through the 30 seconds.
        s.f.routeUser("user");
        QTest::mouseClick(screen.welcome()->primaryButton(), Qt::LeftButton);
        QTRY_VERIFY(auth.user().has_value());
        QVERIFY(!auth.isRetrying());
        // The same button calls the "signIn" hook when signed out. An empty list shows that here
        // it retried and did not ask for a login.
        QVERIFY(s.calls.isEmpty());
        QTRY_VERIFY(!notice->isVisible());
        QCOMPARE(screen.welcome()->primaryButton()->text(), textsOf(&screen).startNewConversation());
        QVERIFY(screen.sidebar()->findChild<QLabel *>(QStringLiteral("ConversationListMessage"))->text() != waiting);
    }

    void anExampleFillsTheComposerUnsentAndStartsANewChat()
    {
        Setup s;
        // The value is a JSON array wrapped in a string. Of its five entries the blank one and the
        // null are dropped and the number 3 becomes the text "3", which leaves three examples.
        s.f.server.routeJson("GET", "/api/v1/config/home_question_prompts",
                             {{"value", "[\"一\", \" \", \"二\", 3, null]"}});
        ChatScreen &screen = s.show(s.f.signIn("user", s.clock));
        QTRY_VERIFY(screen.welcome()->examples().has_value());
        QCOMPARE(*screen.welcome()->examples(), (QStringList{"一", "二", "3"}));
        const auto cards = screen.welcome()->findChildren<QAbstractButton *>("ExampleCard");
        QCOMPARE(cards.size(), 3);
        // Index 1 is the second example, "二": the blank entry between the two texts has not taken
        // a card.
        QTest::mouseClick(cards[1], Qt::LeftButton);
        QCOMPARE(screen.composer()->text(), QStringLiteral("二"));
        // There is no "send:" entry, so the text waits in the composer for the user to send it.
        QCOMPARE(s.calls, QStringList{"new:"});
    }

    void choosingAConversationInTheDrawerOpensItAndClosesTheDrawer()
    {
        Setup s;
        s.addSession(QStringLiteral("a"), QStringLiteral("夏至"));
        // 420 by 800 is below the width limit and taller than wide, so the conversations are
        // reached through the drawer.
        ChatScreen &screen = s.showWithSessions(QSize(420, 800));
        QVERIFY(screen.narrow());
        screen.openDrawer();
        QVERIFY(screen.drawer()->isVisible());
        auto *tile = screen.drawer()->findChild<ConversationTile *>();
        QVERIFY(tile);
        QTest::mouseClick(tile, Qt::LeftButton);
        QCOMPARE(s.calls, QStringList{"open:a"});
        QVERIFY(!screen.drawer()->isVisible());
    }

    void searchFiltersTheListAndSurvivesANewList()
    {
        Setup s;
        s.addSession(QStringLiteral("a"), QStringLiteral("xabcx"));
        s.addSession(QStringLiteral("b"), QStringLiteral("other"));
        ChatScreen &screen = s.showWithSessions();
        ConversationList *list = screen.sidebar();
        // Typed in capitals against the title "xabcx", so one match also shows that case is
        // ignored.
        QTest::keyClicks(list->searchField(), QStringLiteral("ABC"));
        QCOMPARE(s.chat.searchQuery(), QStringLiteral("ABC"));
        QCOMPARE(list->findChildren<ConversationTile *>().size(), 1);
        QCOMPARE(list->findChild<QLabel *>("MatchCount")->text(), QStringLiteral("1"));
        // The drawer has a list of its own. Its field has to show the query typed in the sidebar,
        // which works because the provider keeps the query and not the list.
        screen.openDrawer();
        QCOMPARE(static_cast<ConversationList *>(screen.drawer()->panel())->searchField()->text(),
                 QStringLiteral("ABC"));
        // The keys are added to what the field holds, so the query becomes "ABCzz", which neither
        // title contains.
        QTest::keyClicks(list->searchField(), QStringLiteral("zz"));
        QVERIFY(list->findChild<QLabel *>("NoMatchText")->isVisible());
        QTest::mouseClick(list->findChild<QToolButton *>("ClearSearch"), Qt::LeftButton);
        QCOMPARE(s.chat.searchQuery(), QString());
        QCOMPARE(list->findChildren<ConversationTile *>().size(), 2);
    }

    // The search filters rows grouped when the sessions last changed; a
    // search on the next day groups them by the day it is.
    void aSearchOnTheNextDayGroupsByThatDay()
    {
        Setup s;
        s.addSession(QStringLiteral("a"), QStringLiteral("summer"));
        ChatScreen &screen = s.showWithSessions();
        // Looks the label up again on each call, since regrouping may replace it. There is one
        // session, so there is one heading to find.
        const auto heading = [&screen] { return screen.sidebar()->findChild<QLabel *>("GroupHeading")->text(); };
        QCOMPARE(heading(), textsOf(&screen).today());
        // Exactly one day in milliseconds. Nothing refreshes the sessions afterwards, so the
        // typing below is what brings the heading up to date.
        s.clock.advance(24 * 3600 * 1000);
        QTest::keyClicks(screen.sidebar()->searchField(), QStringLiteral("su"));
        QCOMPARE(heading(), textsOf(&screen).yesterday());
        QCOMPARE(screen.sidebar()->findChildren<ConversationTile *>().size(), 1);
    }

    void aRenameASearchOrASignInNoticeRebuildsOnlyTheRowsThatChanged()
    {
        Setup s;
        s.addSession(QStringLiteral("a"), QStringLiteral("summer"));
        s.addSession(QStringLiteral("b"), QStringLiteral("winter"));
        s.addSession(QStringLiteral("c"), QStringLiteral("sunny"));
        ChatScreen &screen = s.showWithSessions();
        // Searches the tiles that exist at the moment of the call and gives null when the session
        // has no row, for example because the search hides it.
        const auto tileOf = [&screen](const QString &id) -> ConversationTile * {
            for (ConversationTile *tile : screen.sidebar()->findChildren<ConversationTile *>()) {
                if (tile->sessionId() == id)
                    return tile;
            }
            return nullptr;
        };
        // A QPointer turns null when its widget is deleted, so it can tell a row that was kept
        // from one that was rebuilt with the same contents.
        const QPointer<ConversationTile> a = tileOf("a"), b = tileOf("b"), c = tileOf("c");
        const QPointer<QLabel> heading = screen.sidebar()->findChild<QLabel *>("GroupHeading");
        QVERIFY(a && b && c && heading);

        s.chat.renameSession(QStringLiteral("b"), QStringLiteral("spring"));
        // Widgets released with deleteLater() go when a DeferredDelete event is handled. This test
        // returns to no event loop, so those events are delivered by hand before the pointer is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!b);
        QCOMPARE(tileOf("b")->findChild<QLabel *>("TileTitle")->toolTip(), QStringLiteral("spring"));
        // "su" is in "summer" and "sunny" but not in "spring", so the renamed row goes and the
        // other two stay.
        QTest::keyClicks(screen.sidebar()->searchField(), QStringLiteral("su"));
        QVERIFY(!tileOf("b"));
        // Sends the notice by hand though the sign-in state is the same, so nothing in the list
        // has a reason to be rebuilt.
        emit s.f.auth->changed();
        // Compares addresses, not contents: the same widgets have to survive the rename, the
        // search and the notice.
        QCOMPARE(tileOf("a"), a.data());
        QCOMPARE(tileOf("c"), c.data());
        QCOMPARE(screen.sidebar()->findChild<QLabel *>("GroupHeading"), heading.data());
    }

    void renamingFromTheListTrimsAndIgnoresBlanks()
    {
        Setup s;
        s.addSession(QStringLiteral("a"), QStringLiteral("旧名"));
        ChatScreen &screen = s.showWithSessions();
        // The blank comes first on purpose. The second dialog must still open with "旧名", which
        // proves that the blank changed nothing; after that, "  夏至  " is stored as "夏至".
        for (const QString &typed : {QStringLiteral("   "), QStringLiteral("  夏至  ")}) {
            // choose() below opens a modal dialog and returns when it closes. The timer is
            // therefore set beforehand and fires inside the dialog's own event loop.
            QTimer::singleShot(0, [typed] {
                auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                auto *field = dialog->findChild<QLineEdit *>();
                QCOMPARE(field->text(), QStringLiteral("旧名"));
                field->setText(typed);
                QTest::keyClick(field, Qt::Key_Return);  // does not close
                QVERIFY(dialog->isVisible());
                QTest::mouseClick(dialog->findChild<QPushButton *>("ConfirmButton"), Qt::LeftButton);
            });
            screen.sidebar()->findChild<ConversationTile *>()->choose(QStringLiteral("rename"));
        }
        QCOMPARE(s.db.getSession(QStringLiteral("a"))->title, QStringLiteral("夏至"));
    }

    void whileATurnRunsTheListAndTheComposerTakeNoAction()
    {
        Setup s;
        s.addSession(QStringLiteral("a"), QStringLiteral("t"));
        ChatScreen &screen = s.showWithSessions();
        s.sending = true;
        // Setting the flag notifies nobody. The refresh makes the screen ask the hook again, and
        // the same is needed after the flag is cleared.
        s.chat.refreshSessions();
        auto *tile = screen.sidebar()->findChild<ConversationTile *>();
        QVERIFY(!tile->isEnabled());
        QTest::mouseClick(tile, Qt::LeftButton);
        QVERIFY(!screen.newChatButton()->isEnabled());
        QVERIFY(!screen.homeButton()->isEnabled());
        QVERIFY(!screen.composer()->sendingEnabled());
        QVERIFY(s.calls.isEmpty());
        s.sending = false;
        s.chat.refreshSessions();
        // The tile is looked up again because the refresh may have replaced it.
        QTest::mouseClick(screen.sidebar()->findChild<ConversationTile *>(), Qt::LeftButton);
        QCOMPARE(s.calls, QStringList{"open:a"});
    }

    void deletingFromTheListAsksFirst()
    {
        Setup s;
        s.addSession(QStringLiteral("a"), QStringLiteral("t"));
        ChatScreen &screen = s.showWithSessions();
        // Cancelling goes first, then confirming. The single "delete:a" at the end shows that the
        // cancelled dialog called no hook.
        for (const char *button : {"CancelButton", "ConfirmButton"}) {
            // Set before choose(), which waits for the modal dialog. The captured pointer is to a
            // string literal, so it stays valid until the timer fires.
            QTimer::singleShot(0, [button] {
                auto *dialog = QApplication::activeModalWidget();
                QTest::mouseClick(dialog->findChild<QPushButton *>(button), Qt::LeftButton);
            });
            screen.sidebar()->findChild<ConversationTile *>()->choose(QStringLiteral("delete"));
        }
        QCOMPARE(s.calls, QStringList{"delete:a"});
    }
};

// Creates the QApplication that widgets need. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestChatScreen)
#include "tst_chat_screen.moc"
