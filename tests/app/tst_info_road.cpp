// The information pages through the application root against the canned
// fixture server: the AI notice on the first start only, and the welcome
// view's help link opening the help page, from which the course and the
// community pages open and close back to it.
#include "app/app_services.h"
#include "app/root_app.h"
#include "app/startup.h"
#include "backend_fixture.h"
#include "core/app_flavor.h"
#include "ui/chat/home_screen.h"
#include "ui/info/ai_notice_dialog.h"
#include "ui/info/community_page.h"
#include "ui/info/course_page.h"
#include "ui/info/help_page.h"
#include "ui/widgets/page_stack.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// Each App is one start of the application. Two of them on one directory show what survives a
// restart, and a single one is enough to walk through the pages.
class TestInfoRoad : public QObject
{
    Q_OBJECT

    struct App
    {
        // The services stay above root: they are built first because runStartup() takes them, and
        // destroyed last.
        std::unique_ptr<AppServices> services;
        std::unique_ptr<RootApp> root;

        App(const QString &serverUrl, const QString &dir)
            : services(std::make_unique<AppServices>(serverUrl, std::make_unique<PreferenceStore>(dir + "/prefs.ini"),
                                                     std::make_unique<MemorySecretStore>(), dir)),
              root(runStartup(*services, AppLocale(QStringLiteral("zh")), {}))
        {
            QSignalSpy framed(&root->home(), &HomeScreen::firstFrameActionsDone);
            (void)framed.wait(5000);
            // Lets events still queued after the first frame run before a test looks at the
            // widgets.
            QCoreApplication::processEvents();
        }
    };

    // Clicks near the left edge at half height, for example at (10, 30) on a widget 60 pixels
    // high. The height must be final, so the page has to be laid out already.
    static void tap(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(10, widget->height() / 2));
    }

private slots:
    void initTestCase() { setAppFlavor(AppFlavor::cn); }

    void theNoticeShowsOnTheFirstStartOnly()
    {
        BackendFixture::StartedServer server;
        addCannedRoutes(server);
        QTemporaryDir dir;
        {
            App app(server.baseUrl(), dir.path());
            AiNoticeDialog *notice = nullptr;
            QTRY_VERIFY((notice = app.root->home().findChild<AiNoticeDialog *>()) != nullptr);
            notice->findChild<QPushButton *>(QStringLiteral("acknowledgeButton"))->click();
            // Read without waiting: the click itself must store the "1" that keeps the notice away
            // at the next start.
            QCOMPARE(app.services->backend.prefsGetString(QString::fromLatin1(kAiNoticeShownKey)),
                     std::optional<QString>(QStringLiteral("1")));
        }
        // The first App ended with its block, so this one starts from the preferences that it left
        // in the directory.
        App again(server.baseUrl(), dir.path());
        // An absence cannot be polled for, since the check would pass at once. The pause gives a
        // wrongly shown notice time to appear.
        QTest::qWait(50);
        QVERIFY(!again.root->home().findChild<AiNoticeDialog *>());
    }

    void theWelcomeHelpLinkOpensTheHelpPageAndItsPages()
    {
        BackendFixture::StartedServer server;
        addCannedRoutes(server);
        QTemporaryDir dir;
        App app(server.baseUrl(), dir.path());
        // The window is shown here so that the widgets tapped below have a real size.
        app.root->show();
        auto *link = app.root->home().findChild<QToolButton *>(QStringLiteral("WelcomeHelpLink"));
        QVERIFY(link);
        link->click();
        auto *help = qobject_cast<HelpPage *>(app.root->pages().currentWidget());
        QVERIFY(help);
        QCOMPARE(help->findChild<QLabel *>(QStringLiteral("pageTitle"))->text(), QStringLiteral("使用帮助"));
        // The canned configuration replaces the examples and the contact line.
        QTRY_COMPARE(help->content().examples.size(), 2);
        QCOMPARE(help->content().contactText, QStringLiteral("客服邮箱：support@orvessa.example"));

        tap(help->findChild<QWidget *>(QStringLiteral("courseBanner")));
        QVERIFY(qobject_cast<CoursePage *>(app.root->pages().currentWidget()));
        app.root->pages().back();
        // The help page stays in the stack below the course page, so the same object must come to
        // the front again. The cast gives both sides of the comparison the same pointer type.
        QTRY_COMPARE(app.root->pages().currentWidget(), static_cast<QWidget *>(help));

        tap(help->findChild<QWidget *>(QStringLiteral("communityCard")));
        QVERIFY(qobject_cast<CommunityPage *>(app.root->pages().currentWidget()));
        app.root->pages().back();
        // Going back from the community page must also lead to the help page and not further to
        // the home screen.
        QTRY_COMPARE(app.root->pages().currentWidget(), static_cast<QWidget *>(help));
    }
};

QTEST_MAIN(TestInfoRoad)
#include "tst_info_road.moc"
