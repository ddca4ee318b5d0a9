// The administrator console through the application root against the canned
// fixture server: the account is read anew when the console is asked for,
// an administrator gets the console page with the server's figures, any
// other account a notice and no page; signing out closes an open console.
#include "app/app_services.h"
#include "app/root_app.h"
#include "app/startup.h"
#include "backend_fixture.h"
#include "core/app_flavor.h"
#include "ui/admin/admin_console_page.h"
#include "ui/chat/home_screen.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_stack.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// One fixture server with an application started against it, in English, so the notice text is
// compared in English. The tests choose the account by phone number, open the console through the
// root and count the server's requests to see what was asked.
struct Road
{
    Road()
    {
        // The routes are in place before startup, so requests made while starting already find
        // them.
        addCannedRoutes(server);
        root = runStartup(services, AppLocale(QStringLiteral("en")), {});
        QSignalSpy framed(&root->home(), &HomeScreen::firstFrameActionsDone);
        (void)framed.wait(5000);
    }

    // The phone number decides the role: cannedAdminPhone() signs in an administrator, another
    // number an ordinary account. Returns false if no success arrives within 10 seconds.
    bool signIn(const std::string &phone)
    {
        bool signedIn = false;
        root->auth().smsLogin(QString::fromStdString(cannedSmsCode()), std::nullopt, QString::fromStdString(phone),
                              std::nullopt, [&signedIn](bool success) { signedIn = success; });
        return QTest::qWaitFor([&] { return signedIn; }, 10'000);
    }

    size_t meRequests() const { return server.requestsTo("/api/v1/auth/me").size(); }

    // Declaration order matters although the constructor stands above: the server and the
    // directory must exist before the services, and the services before the root.
    BackendFixture::StartedServer server;
    QTemporaryDir dir;
    AppServices services{server.baseUrl(), std::make_unique<PreferenceStore>(dir.path() + "/prefs.ini"),
                         std::make_unique<MemorySecretStore>(), dir.path()};
    std::unique_ptr<RootApp> root;
};

}  // namespace

class TestAdminRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setAppFlavor(AppFlavor::cn); }

    void administratorGetsTheConsole()
    {
        Road road;
        QVERIFY(road.signIn(cannedAdminPhone()));
        // Taken after sign-in, so that account reads made while signing in do not count as the
        // console's own.
        const size_t before = road.meRequests();
        road.root->openAdminConsole();
        // Becomes null when the page is destroyed, which is what the wait after sign-out looks
        // for.
        QPointer<AdminConsolePage> page;
        // The page does not open at once, so the current page is polled; the cast gives null while
        // another page is in front.
        QTRY_VERIFY_WITH_TIMEOUT(
            (page = qobject_cast<AdminConsolePage *>(road.root->pages().currentWidget())) != nullptr, 5000);
        QVERIFY(road.meRequests() > before);
        QTRY_VERIFY_WITH_TIMEOUT(road.root->admin().stats().has_value(), 5000);
        // 120 is the figure from the canned routes; the cast gives both sides of QCOMPARE the same
        // type.
        QCOMPARE(road.root->admin().stats()->totalUsers, qint64(120));

        road.root->signOut();
        // Waits for the page to be destroyed; a page merely hidden would not pass.
        QTRY_VERIFY_WITH_TIMEOUT(!page, 10'000);
    }

    void otherAccountGetsANotice()
    {
        Road road;
        QVERIFY(road.signIn("13700001111"));
        const size_t before = road.meRequests();
        road.root->openAdminConsole();
        QTRY_VERIFY_WITH_TIMEOUT(road.root->window().findChild<MessageBar *>() != nullptr, 5000);
        QVERIFY(road.meRequests() > before);
        QCOMPARE(road.root->window().findChild<MessageBar *>()->text(),
                 QStringLiteral("This account has no access to the admin console"));
        QVERIFY(road.root->pages().currentWidget() == &road.root->home());
        // The refusal must come before the console loads anything, so no request for its figures
        // may have been made.
        QCOMPARE(road.server.requestsTo("/api/v1/admin/stats").size(), size_t(0));
    }
};

QTEST_MAIN(TestAdminRoad)
#include "tst_admin_road.moc"
