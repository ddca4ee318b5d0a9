/*
 * Checks which entries the settings drawer offers to each role and what they start. The drawer
 * gets its actions as callbacks, and Setup replaces them with counters and lists, so a test clicks
 * an entry and then reads what was recorded. Sign-out, account deletion and the theme choice go
 * through a modal dialog that blocks the click. For these, pressInNextDialog has to be called
 * before the click, so that its timer can answer the dialog from within.
 */
#include "app/theme/theme_mode.h"
#include "auth_fixture.h"
#include "core/app_flavor.h"
#include "platform/system_theme_probe.h"
#include "ui/info/delete_account_dialog.h"
#include "ui/info/settings_drawer.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Presses the button with `text` of the next modal dialog once it is shown.
void pressInNextDialog(const QString &text)
{
    // The timer fires in the event loop that the dialog runs during the click. Called after the
    // click, it would come too late, because the click returns only when the dialog has been
    // answered.
    QTimer::singleShot(0, [text] {
        (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
        QWidget *dialog = QApplication::activeModalWidget();
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            // The text has to match in full, so "确认" does not press a button labelled "确认注销".
            if (button->text() == text) {
                button->click();
                return;
            }
        }
        // With no matching button the dialog is closed, so the blocked click returns and the test
        // fails on its own check instead of hanging.
        dialog->close();
    });
}

}  // namespace

class TestSettingsDrawer : public QObject
{
    Q_OBJECT

    struct Setup
    {
        AuthFixture f;
        ManualClock clock;
        SystemThemeProbe probe;
        // Members are initialised in the order of declaration, so f and probe have to stay above
        // this line, which uses both.
        ThemeModeSettings theme{f.backend, probe};
        QWidget page;
        int signOuts = 0;
        QStringList deletions;
        QStringList opened;

        // The drawer is a child of page and is also owned by the returned pointer. It must be
        // destroyed before the Setup: if page went first, it would delete its child and the
        // pointer would delete it again. The tests keep this order by declaring the drawer after
        // the Setup.
        std::unique_ptr<SettingsDrawer> drawer(AuthProvider &auth)
        {
            return std::make_unique<SettingsDrawer>(
                SettingsDrawer::Dependencies{auth, theme, [this] { ++signOuts; },
                                             [this](QWidget *) { deletions << "delete"; }, [](QWidget *) {},
                                             [this] { opened << "profile"; }, [this] { opened << "chart settings"; },
                                             [this] { opened << "help"; }, [this] { opened << "community"; },
                                             [this] { opened << "official account"; },
                                             [this] { opened << "daily fortune"; },
                                             [this] { opened << "referral"; }, {}},
                &page);
        }
    };

    // Gives null when the drawer has no such entry, which the role test uses to check that an
    // entry is absent.
    static QToolButton *entry(QWidget &drawer, const char *name)
    {
        return drawer.findChild<QToolButton *>(QString::fromLatin1(name));
    }

private slots:
    // Runs once before the tests, so that every drawer here is built for the same flavor.
    void initTestCase() { setAppFlavor(AppFlavor::cn); }

    // A guest gets neither entry, a user only the referral entry, an admin both.
    void consoleEntryOnlyForAdminsReferralEntryForEveryoneButGuests_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("console");
        QTest::addColumn<bool>("referral");
        QTest::newRow("admin") << "admin" << true << true;
        QTest::newRow("user") << "user" << false << true;
        QTest::newRow("guest") << "guest" << false << false;
    }
    void consoleEntryOnlyForAdminsReferralEntryForEveryoneButGuests()
    {
        QFETCH(QString, role);
        QFETCH(bool, console);
        QFETCH(bool, referral);
        Setup s;
        AuthProvider &auth = s.f.signIn(role.toStdString(), s.clock);
        const auto drawer = s.drawer(auth);
        // Entries that do not apply are not created at all, rather than hidden or disabled, so the
        // check is for null.
        QCOMPARE(entry(*drawer, "AdminConsoleEntry") != nullptr, console);
        QCOMPARE(entry(*drawer, "ReferralEntry") != nullptr, referral);
    }

    void pageEntriesCloseTheDrawerAndOpenTheirPage()
    {
        Setup s;
        AuthProvider &auth = s.f.signIn("user", s.clock);
        for (const char *name :
             {"ProfileEntry", "ChartSettingsEntry", "HelpEntry", "CommunityEntry", "OfficialAccountEntry",
              "ReferralEntry"}) {
            // Every round builds a new drawer, because the click closes it. The Setup is shared,
            // so opened collects the pages in the order of the clicks for the comparison after the
            // loop.
            const auto drawer = s.drawer(auth);
            drawer->open();
            entry(*drawer, name)->click();
            QVERIFY(!drawer->isVisible());
        }
        QCOMPARE(s.opened,
                 (QStringList{"profile", "chart settings", "help", "community", "official account", "referral"}));
        const auto drawer = s.drawer(auth);
        QCOMPARE(entry(*drawer, "ReferralEntry")->text(), QStringLiteral("邀请好友"));
        QCOMPARE(entry(*drawer, "ChartSettingsEntry")->text(), QStringLiteral("排盘设置"));
        QCOMPARE(entry(*drawer, "CommunityEntry")->text(), QStringLiteral("加入社群"));
        QCOMPARE(entry(*drawer, "OfficialAccountEntry")->text(), QStringLiteral("关注公众号"));
    }

    void signOutRunsOnlyAfterConfirmation()
    {
        Setup s;
        AuthProvider &auth = s.f.signIn("user", s.clock);
        const auto drawer = s.drawer(auth);

        pressInNextDialog(QStringLiteral("取消"));
        entry(*drawer, "SignOutEntry")->click();
        // The click has returned, so the dialog is closed and the count is final. Cancelling must
        // leave it at zero.
        QCOMPARE(s.signOuts, 0);

        pressInNextDialog(QStringLiteral("确认"));
        entry(*drawer, "SignOutEntry")->click();
        QCOMPARE(s.signOuts, 1);
    }

    void deletionRunsOnlyAfterTheWarningIsConfirmed()
    {
        Setup s;
        AuthProvider &auth = s.f.signIn("user", s.clock);
        const auto drawer = s.drawer(auth);
        // The text is checked up to the heading of the list, so the items after it can change
        // without breaking this test.
        QVERIFY(DeleteAccountDialog::warningText().startsWith(QStringLiteral("⚠️ 此操作不可恢复！\n\n注销后将：")));

        pressInNextDialog(QStringLiteral("取消"));
        entry(*drawer, "DeleteAccountEntry")->click();
        QVERIFY(s.deletions.isEmpty());

        // The confirming button has its own label here, unlike the plain one of the sign-out
        // dialog.
        pressInNextDialog(QStringLiteral("确认注销"));
        entry(*drawer, "DeleteAccountEntry")->click();
        QCOMPARE(s.deletions, QStringList{"delete"});
    }

    void themeEntryStoresTheChoice()
    {
        Setup s;
        AuthProvider &auth = s.f.signIn("user", s.clock);
        const auto drawer = s.drawer(auth);
        pressInNextDialog(QStringLiteral("夜间模式"));
        // The theme entry is found by position, as the first tool button in the drawer. A tool
        // button created ahead of it would make this click something else.
        drawer->findChildren<QToolButton *>().first()->click();
        QCOMPARE(s.theme.storedThemeMode(), ThemeMode::dark);
        // Reads the stored preference as well, since the choice has to reach the backend and not
        // just the settings object.
        QCOMPARE(s.f.backend.prefsGetString("app_theme_mode"), std::optional<QString>(QStringLiteral("dark")));
    }
};

QTEST_MAIN(TestSettingsDrawer)
#include "tst_settings_drawer.moc"
