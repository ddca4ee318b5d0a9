// A Jyotish question through the application root against the canned
// fixture server, in an English and a Chinese locale: the model calls
// calculate_jyotish, the answer shows the chart card in the locale's words,
// and its sheet and the all-vargas page open over the window and close.
#include "app/app_services.h"
#include "app/root_app.h"
#include "app/startup.h"
#include "backend_fixture.h"
#include "core/app_flavor.h"
#include "ui/charts/jyotish/jyotish_all_vargas_page.h"
#include "ui/charts/jyotish/jyotish_chart_view.h"
#include "ui/charts/jyotish/varga_selector.h"
#include "ui/chat/chat_screen.h"
#include "ui/chat/home_screen.h"
#include "ui/chat/message_composer.h"
#include "ui/chat/welcome_view.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/page_stack.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// Both language rows run the same walk in one process, each with its own server, services and
// root, so nothing carries over from one row to the next except the app flavor.
class TestJyotishRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setAppFlavor(AppFlavor::cn); }

    // Every row pairs a locale with the exact wording expected from it. The strings are compared
    // verbatim, so a reworded translation must be changed here too.
    void aJyotishQuestionShowsTheChartCard_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("firstChip");
        QTest::addColumn<QString>("pageTitle");
        QTest::newRow("english") << "en" << "Read my Jyotish chart" << "D1 Rasi" << "Jyotish · All Vargas";
        QTest::newRow("chinese") << "zh" << "帮我看看印度占星" << "D1 本命盘" << "印度占星 · 全部分盘";
    }
    void aJyotishQuestionShowsTheChartCard()
    {
        QFETCH(QString, language);
        QFETCH(QString, question);
        QFETCH(QString, firstChip);
        QFETCH(QString, pageTitle);
        BackendFixture::StartedServer server;
        addCannedRoutes(server);
        QTemporaryDir dir;
        // The services take the server's address at construction, so the server must be started
        // first. Locals are destroyed in reverse order, so the root goes before the services it
        // was built on.
        AppServices services(server.baseUrl(), std::make_unique<PreferenceStore>(dir.path() + "/prefs.ini"),
                             std::make_unique<MemorySecretStore>(), dir.path());
        std::unique_ptr<RootApp> root = runStartup(services, AppLocale(language), {});
        // The wait's result is dropped on purpose: if the signal fired before the spy was
        // attached, the wait merely runs out after 5 seconds and the test goes on.
        QSignalSpy framed(&root->home(), &HomeScreen::firstFrameActionsDone);
        (void)framed.wait(5000);
        bool signedIn = false;
        root->auth().smsLogin(QString::fromStdString(cannedSmsCode()), std::nullopt, QStringLiteral("13800000000"),
                              std::nullopt, [&signedIn](bool success) { signedIn = success; });
        QTRY_VERIFY_WITH_TIMEOUT(signedIn, 10000);

        ChatScreen &screen = *root->home().findChild<ChatScreen *>();
        QTest::mouseClick(screen.welcome()->primaryButton(), Qt::LeftButton);
        QTRY_COMPARE(screen.content(), ChatScreen::Content::conversation);
        screen.composer()->setText(question);
        QTest::keyClick(screen.composer()->field(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!root->chat().isSending(), 20000);
        JyotishChartView *view = nullptr;
        // The assignment sits inside the polled expression, so the search is repeated until a
        // chart view exists, and view then holds it.
        QTRY_VERIFY_WITH_TIMEOUT((view = screen.findChild<JyotishChartView *>()) != nullptr, 5000);
        QCOMPARE(view->selector()->chips().first()->text(), firstChip);

        QTest::mouseClick(view->selector()->moreChip(), Qt::LeftButton);
        // A QPointer turns null when its object is destroyed, so the later check proves the sheet
        // was deleted, not merely hidden.
        QPointer<BottomSheet> sheet = view->sheet();
        QVERIFY(sheet);
        // The sheet must be a child of the window, not of the chart view, to lie over all of it.
        QCOMPARE(sheet->parentWidget(), view->window());
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTRY_VERIFY(!sheet);

        QTest::mouseClick(view->findChild<AllVargasCard *>(), Qt::LeftButton);
        // The cast yields null for any other page type, so the next check covers both that a page
        // opened and that it is the right one.
        QPointer<QWidget> page = qobject_cast<JyotishAllVargasPage *>(root->pages().currentWidget());
        QVERIFY(page);
        // The title is read through the property system, so its widget class need not be known
        // here.
        QCOMPARE(page->findChild<QWidget *>(QStringLiteral("pageTitle"))->property("text").toString(), pageTitle);
        QTest::mouseClick(page->findChild<QToolButton *>(QStringLiteral("closeButton")), Qt::LeftButton);
        QTRY_VERIFY(!page);
        QCOMPARE(root->pages().currentWidget(), &root->home());
    }
};

QTEST_MAIN(TestJyotishRoad)
#include "tst_jyotish_road.moc"
