// The top bar and the account sheet through the application root against
// the canned fixture server: Home leaves a conversation for the welcome
// view, the sheet's sign-out empties the conversation list, and account
// deletion through the sheet ends as the server answers.
#include "app/app_services.h"
#include "app/root_app.h"
#include "app/startup.h"
#include "backend_fixture.h"
#include "core/app_flavor.h"
#include "ui/chat/chat_screen.h"
#include "ui/chat/home_screen.h"
#include "ui/chat/message_composer.h"
#include "ui/chat/welcome_view.h"
#include "ui/info/account_sheet.h"
#include "ui/info/ai_notice_dialog.h"
#include "ui/widgets/message_bar.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// Every test starts a fixture server and an application of its own through Process, signs in,
// drives the widgets and then checks the providers behind them. Nothing carries over from one test
// to the next except the flavour set in initTestCase().
class TestAccountRoad : public QObject
{
    Q_OBJECT

    struct Process
    {
        // The members are built in this order and destroyed in reverse. The services read the
        // server's address and the directory in their initializer, and the root uses the services,
        // so both sources must stay above their users.
        BackendFixture::StartedServer server;
        QTemporaryDir dir;
        AppServices services{server.baseUrl(), std::make_unique<PreferenceStore>(dir.filePath("prefs.ini")),
                             std::make_unique<MemorySecretStore>(), dir.path()};
        // Stays null until the constructor body has stored the notice preference, since
        // runStartup() comes after that.
        std::unique_ptr<RootApp> root;

        Process()
        {
            addCannedRoutes(server);
            // Marks the AI notice as already acknowledged. This must precede runStartup(), or the
            // first start in an empty directory would bring up the notice over the window these
            // tests click in.
            services.backend.prefsSetString(QString::fromLatin1(kAiNoticeShownKey), QStringLiteral("1"));
            root = runStartup(services, AppLocale(QStringLiteral("zh")), {});
            root->show();
            // The result of the wait is dropped: if the signal does not come within 5 seconds the
            // test goes on, and a real problem shows in its own checks.
            QSignalSpy done(&root->home(), &HomeScreen::firstFrameActionsDone);
            (void)done.wait(5000);
        }
        ChatScreen &screen() { return *root->home().findChild<ChatScreen *>(); }
        // Returns the outcome so that QVERIFY in the test slot can end the test; a failed QVERIFY
        // in here would leave only this helper. A refused login also uses up the full 10 seconds,
        // because only success ends the wait.
        bool signIn()
        {
            bool ok = false;
            root->auth().smsLogin(QString::fromStdString(cannedSmsCode()), std::nullopt,
                                  QStringLiteral("13800000000"), std::nullopt, [&ok](bool success) { ok = success; });
            return QTest::qWaitFor([&] { return ok; }, 10000);
        }
        // Gives nullptr when the home screen has no tool button of that object name.
        QToolButton *topBarButton(const char *name)
        {
            return root->home().findChild<QToolButton *>(QString::fromLatin1(name));
        }
        // Opens the sheet from the account button and clicks one entry.
        void chooseInSheet(const char *entry)
        {
            topBarButton("AccountButton")->click();
            AccountSheetEntry *button = nullptr;
            // The sheet is looked for again on each poll, and the assignment in the condition
            // keeps the entry once it is found. The search starts at the window, not at the home
            // screen.
            QTRY_VERIFY((button = root->window().findChild<AccountSheetEntry *>(QString::fromLatin1(entry))) !=
                        nullptr);
            button->click();
        }
        // Asks one question from the welcome view and waits for its answer.
        void ask(const QString &question)
        {
            // Needs the welcome view on display, because its primary button is the way into the
            // conversation.
            QTest::mouseClick(screen().welcome()->primaryButton(), Qt::LeftButton);
            QTRY_COMPARE(screen().content(), ChatScreen::Content::conversation);
            screen().composer()->setText(question);
            QTest::keyClick(screen().composer()->field(), Qt::Key_Return);
            // Sending starts inside the key press, so this wait cannot pass before the question
            // has gone out.
            QTRY_VERIFY_WITH_TIMEOUT(!root->chat().isSending(), 20000);
        }
    };

private slots:
    // Runs once before the first test, so the flavour is set before an application is built.
    void initTestCase() { setAppFlavor(AppFlavor::cn); }

    void topBarActionsInOrder()
    {
        Process app;
        QVERIFY(app.signIn());
        const QStringList order = {"SidebarToggle", "HomeButton", "AccountButton", "NewChatButton"};
        // Starts below zero so that a first button at x = 0 still counts as further right.
        int lastX = -1;
        for (const QString &name : order) {
            QToolButton *button = app.topBarButton(qPrintable(name));
            QVERIFY2(button && button->isVisible(), qPrintable(name));
            // Positions are mapped to the home screen because x() is relative to each button's own
            // parent and would not compare across containers.
            const int x = button->mapTo(&app.root->home(), QPoint(0, 0)).x();
            QVERIFY2(x > lastX, qPrintable(name));
            lastX = x;
        }
        QCOMPARE(app.topBarButton("HomeButton")->toolTip(), QStringLiteral("主页"));
        QCOMPARE(app.topBarButton("NewChatButton")->toolTip(), QStringLiteral("新建会话"));
    }

    void homeLeavesTheConversationForTheWelcomeView()
    {
        Process app;
        QVERIFY(app.signIn());
        app.ask(QStringLiteral("今天运势如何"));
        QVERIFY(app.root->chat().currentSession());
        // An unsent draft, so that the empty composer checked below shows that Home drops it.
        app.screen().composer()->setText(QStringLiteral("还没发出去的话"));
        app.topBarButton("HomeButton")->click();
        // Checked without waiting: the click itself must bring the welcome view back.
        QCOMPARE(app.screen().content(), ChatScreen::Content::welcome);
        QVERIFY(!app.root->chat().currentSession());
        QVERIFY(app.root->chat().messages().isEmpty());
        QVERIFY(!app.root->chat().error());
        QVERIFY(app.screen().composer()->text().isEmpty());
        // The conversation itself stays in the list.
        QCOMPARE(app.root->chat().sessions().size(), 1);
    }

    void signOutFromTheSheetEmptiesTheConversationList()
    {
        Process app;
        QVERIFY(app.signIn());
        app.ask(QStringLiteral("帮我看看下周出行"));
        // The list has to be filled first, or finding it empty after sign-out would prove nothing.
        QTRY_COMPARE(app.root->chat().sessions().size(), 1);
        app.chooseInSheet("SignOutEntry");
        QTRY_VERIFY_WITH_TIMEOUT(!app.root->auth().user(), 10000);
        QTRY_VERIFY(app.root->chat().sessions().isEmpty());
        QVERIFY(app.root->chat().messages().isEmpty());
        QVERIFY(!app.root->chat().currentSession());
        QCOMPARE(app.screen().content(), ChatScreen::Content::welcome);
        // Signing out must leave no dialog open.
        QVERIFY(!QApplication::activeModalWidget());
        // The account button carries no text once nobody is signed in.
        QVERIFY(app.topBarButton("AccountButton")->text().isEmpty());
    }

    void deletionThroughTheSheet_data()
    {
        // The columns are the server's status and body, whether the account should be gone, and
        // the text expected in the message bar. The plain literals in the message column become
        // QString when streamed into the row.
        QTest::addColumn<int>("status");
        QTest::addColumn<std::string>("body");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("message");
        QTest::newRow("200") << 200 << std::string(R"({"ok": true})") << true << "账号已注销";
        // Success without a body: the deletion must count as done even though there is no JSON to
        // parse.
        QTest::newRow("204") << 204 << std::string() << true << "账号已注销";
        // The server's detail is expected after the prefix "注销失败：", and the account stays.
        QTest::newRow("400 with a detail") << 400 << std::string(R"({"detail": "该账号存在未结算佣金"})") << false
                                           << "注销失败：该账号存在未结算佣金";
    }
    void deletionThroughTheSheet()
    {
        QFETCH(int, status);
        QFETCH(std::string, body);
        QFETCH(bool, deleted);
        QFETCH(QString, message);
        Process app;
        // The body is sent as given, the empty one included, and only then labelled as JSON.
        // Status and body are captured by value, so the handler keeps its own copies.
        app.server.route("DELETE", "/api/v1/auth/account", [status, body](const RecordedRequest &) {
            FixtureResponse response = FixtureResponse::text(body, status);
            response.contentType = "application/json";
            return response;
        });
        QVERIFY(app.signIn());
        // Leaves one conversation behind, so that the checks at the end can tell a kept list from
        // a cleared one.
        app.ask(QStringLiteral("今天运势如何"));
        app.chooseInSheet("DeleteAccountEntry");
        QPushButton *confirm = nullptr;
        // The left side guards the right: findChild() is not reached until a modal dialog is up.
        QTRY_VERIFY(QApplication::activeModalWidget() &&
                    (confirm = QApplication::activeModalWidget()->findChild<QPushButton *>(
                         QStringLiteral("ConfirmButton"))) != nullptr);
        confirm->click();
        MessageBar *bar = nullptr;
        // The bar appears once the server has answered, hence the longer limit.
        QTRY_VERIFY_WITH_TIMEOUT((bar = app.root->home().findChild<MessageBar *>()) != nullptr, 10000);
        QCOMPARE(bar->text(), message);
        // For the 200 and 204 rows the user, the session list and the stored sessions must all be
        // gone; for the 400 row all three must remain.
        QCOMPARE(app.root->auth().user().has_value(), !deleted);
        QCOMPARE(app.root->chat().sessions().isEmpty(), deleted);
        // The local database is checked apart from the provider, whose list could be empty while
        // rows remain on disk.
        QCOMPARE(app.services.database.listSessions().isEmpty(), deleted);
    }
};

QTEST_MAIN(TestAccountRoad)
#include "tst_account_road.moc"
