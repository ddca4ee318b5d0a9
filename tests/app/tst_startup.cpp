/*
 * Starts the whole application against the canned fixture server and checks what holds right after
 * start-up and shortly after it: the window, the theme, the restored session, sign-out and the
 * analysis rules. Each test builds its own Setup, seeds preferences or secrets where it needs
 * them, and only then calls runStartup, because start-up reads them. What finishes later is
 * awaited with polling checks that keep the event loop running.
 */
#include "app/app_services.h"
#include "app/root_app.h"
#include "app/startup.h"
#include "app/theme/app_theme.h"
#include "backend_fixture.h"
#include "core/app_flavor.h"
#include "log_capture.h"
#include "ui/chat/home_screen.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

class TestStartup : public QObject
{
    Q_OBJECT

    struct Setup
    {
        // The body runs after all members are initialised, so the routes are in place before any
        // test calls runStartup.
        Setup() { addCannedRoutes(server); }
        // Listening before the services below read its address.
        BackendFixture::StartedServer server;
        QTemporaryDir dir;
        // Members are initialised in declaration order, so the server and the directory must stay
        // above this one, which reads both.
        AppServices services{server.baseUrl(),
                             std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("prefs.ini"))),
                             std::make_unique<MemorySecretStore>(), dir.path()};
        QObject context;
    };

private slots:
    void initTestCase() { setAppFlavor(AppFlavor::cn); }

    void missingSqliteDriverIsLoggedAndTheWindowStillOpens()
    {
        Setup setup;
        // The capture must exist before runStartup, since the message is logged during that call.
        LogCapture log;
        StartupOptions options;
        options.sqlDriver = QStringLiteral("QNOSUCHDRIVER");
        const auto root = runStartup(setup.services, AppLocale(QStringLiteral("zh")), {}, options);
        QCOMPARE(log.count(QStringLiteral("sqflite FFI 初始化失败，数据库功能不可用: ")), 1);
        QVERIFY(root->window().isVisible());
        QCOMPARE(root->window().windowTitle(), QStringLiteral("Orvessa"));
        QSignalSpy done(&root->home(), &HomeScreen::firstFrameActionsDone);
        QVERIFY(done.wait(5000));
    }

    void storedDarkModeIsInForceFromTheFirstFrame()
    {
        Setup setup;
        setup.services.backend.prefsSetString(QStringLiteral("app_theme_mode"), QStringLiteral("dark"));
        const auto root = runStartup(setup.services, AppLocale(QStringLiteral("zh")), {});
        QCOMPARE(QApplication::palette().color(QPalette::Window), darkTheme().surface);

        // A live switch must reach both the application palette and the window that is already
        // open, so both are compared.
        setup.services.themeMode.setThemeMode(ThemeMode::light);
        QCOMPARE(QApplication::palette().color(QPalette::Window), lightTheme().surface);
        QCOMPARE(root->window().palette().color(QPalette::Window), lightTheme().surface);
    }

    void signOutSyncsOnceThenForgetsTheUserAndTheConversations()
    {
        Setup setup;
        setup.server.routeJson("GET", "/api/v1/auth/me", {{"id", "u1"}, {"username", "alice"}, {"role", "user"}});
        // The home screen asks for the day's fortune with the same token.
        setup.server.routeJson("GET", "/api/v1/fortune/v2/today", {{"detail", "not ready"}}, 404);
        // A stored token is what makes start-up restore a session; the /auth/me route above then
        // supplies the user.
        setup.services.secrets->write(QStringLiteral("auth_token"), QStringLiteral("tok"), &setup.context,
                                      [](const QString &) {});
        const auto root = runStartup(setup.services, AppLocale(QStringLiteral("zh")), {});
        QTRY_VERIFY_WITH_TIMEOUT(root->auth().user().has_value() && !root->auth().isRestoring(), 10'000);
        // The first sync starts once the sign-in is restored; the sign-out
        // comes after it has ended.
        QTRY_VERIFY_WITH_TIMEOUT(
            !setup.server.requestsTo("/api/v1/sessions").empty() && !setup.services.sync.isSyncing(), 10'000);
        // With the earlier requests gone, the /health request found below must have arrived after
        // this point.
        setup.server.clearRequests();

        root->signOut();
        QTRY_VERIFY_WITH_TIMEOUT(!root->auth().user().has_value(), 10'000);
        QVERIFY(!setup.server.requestsTo("/health").empty());
        QVERIFY(root->chat().sessions().isEmpty());
        QVERIFY(!setup.services.backend.token());
    }

    void theAnalysisRulesAreLoadedWithoutHoldingUpStartUp()
    {
        Setup setup;
        LogCapture log;
        const auto root = runStartup(setup.services, AppLocale(QStringLiteral("zh")), {});
        // No event loop turn lies between runStartup and this line, so the rules must still be
        // absent; the polling check below lets the loop run until they arrive.
        QVERIFY(!root->actions().hasAnalysisRules());
        QTRY_VERIFY(root->actions().hasAnalysisRules());
        QVERIFY(log.contains(QStringLiteral("✅ [Rules] 已加载 3 条规则: output_format, wuxing, bazi")));
    }

    void holdersAreCreatedWithTheRoot()
    {
        Setup setup;
        const auto root = runStartup(setup.services, AppLocale(QStringLiteral("ja")), {});
        QCOMPARE(root->skyReport().state(), FortuneState::idle);
        // No token was stored here, so the restore has to end without a user.
        QTRY_VERIFY(!root->auth().isRestoring());
        QVERIFY(!root->auth().user());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
