// The whole road of one conversation through the application root against
// the canned fixture server: sign in, ask, watch the answer stream in and
// get stored, rename, delete, and find the rest again after a restart; and
// the full pages that open over the home screen and close back to it; and a
// reply whose stream is cut mid-answer.
#include "app/app_services.h"
#include "app/root_app.h"
#include "app/startup.h"
#include "backend_fixture.h"
#include "core/app_flavor.h"
#include "ui/chat/chat_screen.h"
#include "ui/chat/conversation_list.h"
#include "ui/chat/conversation_tile.h"
#include "ui/chat/home_screen.h"
#include "ui/chat/markdown/markdown_views.h"
#include "ui/chat/message_composer.h"
#include "ui/chat/message_list.h"
#include "ui/chat/welcome_view.h"
#include "ui/charts/qizheng/qizheng_chart_card.h"
#include "ui/charts/qizheng/qizheng_wheel_view.h"
#include "ui/widgets/zoom_controller.h"
#include "ui/widgets/page_stack.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

// Each test owns the fixture server and the data directory and hands both to a Process, which is
// one run of the application. This lets a test end one run and start another on the same data.
class TestChatRoad : public QObject
{
    Q_OBJECT

    struct Process
    {
        // Preferences and database live in the given directory and outlast this object, while the
        // secret store is in memory and starts empty in each run.
        Process(const QString &server, const QString &dir)
            : services(server, std::make_unique<PreferenceStore>(dir + QStringLiteral("/prefs.ini")),
                       std::make_unique<MemorySecretStore>(), dir),
              root(runStartup(services, AppLocale(QStringLiteral("zh")), {}))
        {
            QSignalSpy done(&root->home(), &HomeScreen::firstFrameActionsDone);
            (void)done.wait(5000);
        }
        ChatScreen &screen() { return *root->home().findChild<ChatScreen *>(); }
        // Fails the running test by itself when no success arrives within 10 seconds.
        void signIn()
        {
            bool ok = false;
            root->auth().smsLogin(QString::fromStdString(cannedSmsCode()), std::nullopt,
                                  QStringLiteral("13800000000"), std::nullopt, [&ok](bool success) { ok = success; });
            QTRY_VERIFY_WITH_TIMEOUT(ok, 10000);
        }
        // Must stay above root: the initializer of root passes the services to runStartup(), and
        // on destruction the root has to go first.
        AppServices services;
        std::unique_ptr<RootApp> root;
    };

private slots:
    void initTestCase() { setAppFlavor(AppFlavor::cn); }

    void askRenameDeleteAndRestart()
    {
        BackendFixture::StartedServer server;
        addCannedRoutes(server);
        QTemporaryDir dir;
        // Carries the surviving title out of the inner block, past the end of the first run.
        QStringList kept;
        {
            // Lives in a block of its own so that the first run is fully destroyed before the
            // second opens the same directory.
            Process app(server.baseUrl(), dir.path());
            app.signIn();
            ChatScreen &screen = app.screen();
            ChatProvider &chat = app.root->chat();
            for (const QString &question : {QStringLiteral("今天运势如何"), QStringLiteral("帮我看看下周出行")}) {
                QTest::mouseClick(screen.welcome()->primaryButton(), Qt::LeftButton);
                QTRY_COMPARE(screen.content(), ChatScreen::Content::conversation);
                screen.composer()->setText(question);
                QTest::keyClick(screen.composer()->field(), Qt::Key_Return);
                // Checked straight after the key press: sending and the locked composer must take
                // effect within the event, not on a later turn of the loop.
                QVERIFY(chat.isSending());
                QVERIFY(!screen.composer()->sendingEnabled());
                QTRY_VERIFY_WITH_TIMEOUT(!chat.isSending(), 20000);
                QVERIFY(chat.currentSession().has_value());
                // One round leaves two messages, the question and its answer.
                QCOMPARE(chat.messages().size(), 2);
                QVERIFY(!chat.messages().last().content.isEmpty());
                QVERIFY(!app.services.database.getMessages(chat.currentSession()->id).isEmpty());
                // Returns to the welcome view, where the next round needs the primary button;
                // without it the second question would join the first conversation.
                chat.clearChatState();
                chat.refreshSessions();
            }
            QTRY_COMPARE(chat.sessions().size(), 2);
            // Takes the last entry of the list. Which question it belongs to does not matter: one
            // conversation is renamed and the other deleted.
            const QString first = chat.sessions().last().id;
            chat.renameSession(first, QStringLiteral("夏至"));
            // Read back without waiting, so the rename must reach the database before
            // renameSession() returns.
            QCOMPARE(app.services.database.getSession(first)->title, QStringLiteral("夏至"));

            ConversationTile *other = nullptr;
            // With two conversations in the list, the tile whose id differs from the renamed one
            // is the one to delete.
            for (ConversationTile *tile : screen.sidebar()->findChildren<ConversationTile *>())
                if (tile->sessionId() != first)
                    other = tile;
            QVERIFY(other);
            // Must be set before the deletion is chosen. The zero timer fires on the next turn of
            // the event loop, when the confirmation is open, and presses its button; set
            // afterwards it would come too late for a dialog that holds up choose().
            QTimer::singleShot(0, [] {
                QTest::mouseClick(QApplication::activeModalWidget()->findChild<QPushButton *>("ConfirmButton"),
                                  Qt::LeftButton);
            });
            other->choose(QStringLiteral("delete"));
            QTRY_COMPARE(chat.sessions().size(), 1);
            // What remains is the renamed conversation, so the title kept is "夏至".
            kept << chat.sessions().first().title;
        }
        // No sign-in follows here, and the remaining conversation must still be listed with its
        // new title.
        Process again(server.baseUrl(), dir.path());
        QTRY_COMPARE(again.root->chat().sessions().size(), 1);
        QCOMPARE(again.root->chat().sessions().first().title, kept.first());
    }

    // A 七政 question shows the wheel card in the stored answer; a double
    // click zooms the wheel 3× about the point and a second one back.
    void aQizhengAnswerShowsTheZoomableWheel()
    {
        BackendFixture::StartedServer server;
        addCannedRoutes(server);
        QTemporaryDir dir;
        Process app(server.baseUrl(), dir.path());
        app.signIn();
        ChatScreen &screen = app.screen();
        QTest::mouseClick(screen.welcome()->primaryButton(), Qt::LeftButton);
        QTRY_COMPARE(screen.content(), ChatScreen::Content::conversation);
        screen.composer()->setText(QStringLiteral("用七政四余看看我的命盘"));
        QTest::keyClick(screen.composer()->field(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!app.root->chat().isSending(), 20000);

        QiZhengChartCard *card = nullptr;
        // The wheel card belongs to the finished answer and may be built a little after sending
        // ends, so it is polled for.
        QTRY_VERIFY((card = screen.findChild<QiZhengChartCard *>()));
        QiZhengWheelView *wheel = card->wheelView();
        QVERIFY(wheel);
        QCOMPARE(card->wheelData()->planets.size(), size_t(11));
        QVERIFY(card->detail() && card->detail()->hasContent());
        ZoomController &zoom = wheel->controller();
        QTest::mouseDClick(wheel, Qt::LeftButton, {}, QPoint(120, 90));
        // Moves the animation to 220 ms by hand, so the final transform can be compared without
        // waiting in real time.
        zoom.animation().setCurrentTime(220);
        // The clicked point has to stay in place: 120 - 3 × 120 = -240 and 90 - 3 × 90 = -180, so
        // (120, 90) maps onto itself at scale 3.
        QCOMPARE(zoom.transform(), QTransform(3, 0, 0, 3, -240, -180));
        QTest::mouseDClick(wheel, Qt::LeftButton, {}, QPoint(120, 90));
        zoom.animation().setCurrentTime(220);
        QVERIFY(zoom.transform().isIdentity());
    }

    // The model's stream drops inside a bold: while it streams no lone "**"
    // shows; then the text that arrived ends its open markup, the failure
    // follows as a notice of its own and the retry below it, and the store
    // keeps both texts as the one reply. The two once ran together as
    // "这是本地测试服务器的**抱歉，网络连接中断，请稍后重试".
    void aStreamCutMidAnswerShowsThePartialAnswerAndTheFailureApart()
    {
        BackendFixture::StartedServer server;
        addCannedRoutes(server);
        QTemporaryDir dir;
        Process app(server.baseUrl(), dir.path());
        app.signIn();
        ChatScreen &screen = app.screen();
        ChatProvider &chat = app.root->chat();
        QTest::mouseClick(screen.welcome()->primaryButton(), Qt::LeftButton);
        QTRY_COMPARE(screen.content(), ChatScreen::Content::conversation);
        // Joins the plain text of the view's blocks, one per line. Markup that was parsed is gone
        // from it, while a marker taken as ordinary text would still be there.
        const auto shownText = [](const MarkdownView &view) {
            QStringList texts;
            for (const MarkdownBlock &block : view.blocks())
                texts << plainText(block.text);
            return texts.join(QLatin1Char('\n'));
        };
        // What the reply in flight shows after each push.
        QStringList pushes;
        // Connected before the question is sent, so that the first push is recorded too.
        const QMetaObject::Connection watch =
            connect(&chat, &ChatProvider::streamingTextChanged, this, [&screen, &pushes, &shownText] {
                // There may be no reply in flight when the signal comes, in which case nothing is
                // recorded.
                if (MessageItemView *inFlight = screen.messageList()->inFlightView())
                    pushes << shownText(*inFlight->findChild<LightMarkdownView *>());
            });
        // This question makes the fixture server break off its answer.
        screen.composer()->setText(QStringLiteral("断线了会怎样"));
        QTest::keyClick(screen.composer()->field(), Qt::Key_Return);
        QVERIFY(chat.isSending());
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isSending(), 20000);
        // The handler refers to local variables, while its context object, the test itself,
        // outlives this function; the connection therefore ends here.
        disconnect(watch);
        const QString partial = QStringLiteral("这是本地测试服务器的");
        // At least one push must have shown the partial text. Without this check the loop below
        // would pass on an empty list.
        QVERIFY2(std::any_of(pushes.cbegin(), pushes.cend(), [&](const QString &shown) { return shown.contains(partial); }),
                 qPrintable(pushes.join(QLatin1String(" | ")).replace(QLatin1Char(QChar::LineFeed), QLatin1Char(QChar::Space))));
        for (const QString &shown : std::as_const(pushes))
            QVERIFY2(!shown.contains(QLatin1Char('*')) && !shown.contains(QLatin1Char('#')), qPrintable(shown));

        const QString failure = QStringLiteral("抱歉，网络连接中断，请稍后重试");
        // The stored content is the raw Markdown: the failure text follows the open "**" directly,
        // with no separator. The view has to divide the two again for display.
        const QString stored = QStringLiteral("## 示例回答\n\n这是本地测试服务器的**") + failure;
        QCOMPARE(chat.messages().last().content, stored);
        // The provider's copy and the database row must agree.
        QCOMPARE(app.services.database.getMessages(chat.currentSession()->id).last().content, stored);

        QWidget *notice = nullptr;
        QTRY_VERIFY((notice = screen.messageList()->findChild<QWidget *>(QStringLiteral("FailureNotice"))));
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->findChild<QLabel *>(QStringLiteral("FailureNoticeText"))->text(), failure);
        // The bubble limits the searches below to this one reply.
        QWidget *bubble = notice->parentWidget();
        auto *answer = bubble->findChild<ReplyMarkdownView *>();
        QVERIFY(answer && answer->isVisible());
        // The heading and the partial text are each a block, so they stand on two lines, and
        // neither "##" nor the open "**" is left.
        QCOMPARE(shownText(*answer), QStringLiteral("示例回答\n") + partial);
        auto *retry = bubble->findChild<QPushButton *>(QStringLiteral("RetryButton"));
        QVERIFY(retry && retry->isVisible());
        // From top to bottom: answer, notice, retry button. geometry() is relative to the parent,
        // so the comparison needs the three to share one.
        QVERIFY(answer->geometry().bottom() < notice->geometry().top());
        QVERIFY(notice->geometry().bottom() < retry->geometry().top());
    }

    void fullPagesOpenOverTheHomeScreenAndCloseBackToIt()
    {
        BackendFixture::StartedServer server;
        addCannedRoutes(server);
        QTemporaryDir dir;
        Process app(server.baseUrl(), dir.path());
        app.signIn();
        PageStack &pages = app.root->pages();

        app.root->openChartSettings();
        // The page is current as soon as the call returns. The QPointer turns null when the page
        // is destroyed, which shows that it was closed and not just covered.
        QPointer<QWidget> settings = pages.currentWidget();
        QCOMPARE(settings->objectName(), QStringLiteral("ChartSettingsPage"));
        auto *save = settings->findChild<QPushButton *>(QStringLiteral("saveButton"));
        // The button may become visible later than the page opens, and the mouse click needs it on
        // screen.
        QTRY_VERIFY(save->isVisible());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(!settings);
        QCOMPARE(pages.currentWidget(), &app.root->home());
        // Nothing was edited, so saving the page as it opened must already write preferences that
        // mention qimen.
        QVERIFY(app.services.agent.readToolPreferences().contains("qimen"));

        app.root->openProfileEditor();
        QPointer<QWidget> editor = pages.currentWidget();
        QCOMPARE(editor->objectName(), QStringLiteral("ProfileEditScreen"));
        // The editor is left by its back button, without saving, and must be destroyed all the
        // same.
        QTest::mouseClick(editor->findChild<QToolButton *>(QStringLiteral("backButton")), Qt::LeftButton);
        QTRY_VERIFY(!editor);
        QCOMPARE(pages.currentWidget(), &app.root->home());
    }
};

QTEST_MAIN(TestChatRoad)
#include "tst_chat_road.moc"
