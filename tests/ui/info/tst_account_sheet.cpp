/*
 * Clicks through the account sheet and checks which entries each role gets, what the header, badge
 * and footer say, and what a click sets off. Each test builds its own Setup, signs a user in on
 * its fixture and opens the sheet over the `home` widget with the provider it got back. The
 * sheet's actions write their names to `ran` and the addresses it opens land in `opened`, so a
 * test can compare both with what it expects. Closing the sheet and running an action take turns
 * of the event loop, so the results are mostly waited for. Modal dialogs are answered by
 * pressInModalDialog().
 */
#include "app/theme/theme_mode.h"
#include "app/texts/site_address.h"
#include "auth_fixture.h"
#include "core/app_flavor.h"
#include "platform/system_theme_probe.h"
#include "recording_clipboard.h"
#include "ui/info/account_sheet.h"
#include "ui/info/delete_account_dialog.h"
#include "ui/info/theme_mode_dialog.h"
#include "ui/widgets/message_bar.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

// The button with `text` of the modal dialog that opens next, pressed once it is shown.
void pressInModalDialog(const QString &text)
{
    // The wait runs the event loop, so a dialog opened some time after the click still comes up.
    // The click itself must not block inside the dialog, or this function would not be reached.
    QVERIFY(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000));
    QWidget *dialog = QApplication::activeModalWidget();
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        // The text must match exactly. The function returns right after the click, since the
        // dialog and the buttons in the list may be gone by then.
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    // A failure here leaves this helper alone; the calling test goes on to its next line.
    QFAIL(qPrintable("no button " + text));
}

// The fields are merged last, so one with the same name replaces the default.
Json userWith(const std::string &role, Json fields = Json::object())
{
    Json user = {{"id", "u1"}, {"username", "alice"}, {"role", role}};
    user.update(fields);
    return user;
}

// All that a complete profile needs. The tests empty one value, or leave out all four, to get an
// incomplete one.
const Json kBirthData = {{"birth_date", "1990-05-01"},
                         {"birth_time", "08:30"},
                         {"gender", "female"},
                         {"birth_place", "北京市"}};

}  // namespace

// The test tables keep their values by meta type, so Json has to be declared as one to be a
// column.
Q_DECLARE_METATYPE(Json)

class TestAccountSheet : public QObject
{
    Q_OBJECT

    struct Setup
    {
        AuthFixture f;
        // Shared by the sign-in and the sheet. Its time is moved by hand with advance(), so a
        // timeout can be tested to the millisecond without waiting for it.
        ManualClock clock;
        SystemThemeProbe probe;
        // The probe is declared before the settings that are built on it.
        ThemeModeSettings theme{f.backend, probe};
        RecordingClipboard clipboard;
        QWidget home;
        QStringList ran;
        QList<QUrl> opened;
        // Whether the sheet was still open when an action ran.
        bool sheetOpenDuringAction = false;
        AppVersionInfo version{QStringLiteral("2.3.1"), QStringLiteral("41")};

        Setup()
        {
            home.resize(900, 860);
            // Shown, because a child's isVisible() is false while its window is hidden, and then
            // record() could not tell an open sheet from a closed one.
            home.show();
        }

        // The callback keeps a pointer to this Setup, which must therefore outlive the sheet. The
        // flag is set anew at each action: false when the sheet is gone or hidden.
        std::function<void()> record(const QString &name)
        {
            return [this, name] {
                ran << name;
                const auto *sheet = home.findChild<AccountSheet *>();
                sheetOpenDuringAction = sheet && sheet->isVisible();
            };
        }

        BottomSheet *open(AuthProvider &auth)
        {
            // The callbacks are matched by position, so their names must keep the order in which
            // the sheet's list of actions declares them. A swapped pair shows up as the wrong name
            // in `ran`.
            return AccountSheet::open(
                &home, {auth, theme, clock, clipboard, [this](const QUrl &url) { opened << url; }, version},
                {record("help"), record("console"), record("daily fortune"), record("update check"),
                 record("profile"), record("chart settings"), record("referral"), record("community"),
                 record("official account"), record("delete"), record("sign out")});
        }

        // The entries in the order they stand.
        QStringList entries()
        {
            // Needs an open sheet. The names are the object names without their ending, so
            // "HelpEntry" becomes "Help".
            QStringList names;
            auto *sheet = home.findChild<AccountSheet *>();
            for (auto *entry : sheet->findChildren<AccountSheetEntry *>())
                names << entry->objectName().chopped(QStringLiteral("Entry").size());
            return names;
        }

        AccountSheetEntry *entry(const QString &name)
        {
            // Null when there is no such entry, or no sheet; the callers use the result unchecked.
            return home.findChild<AccountSheetEntry *>(name + QStringLiteral("Entry"));
        }
    };

private slots:
    void initTestCase() { setAppFlavor(AppFlavor::cn); }

    void entriesByRole_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("entries");
        // The rows are put together from three runs of entries. An admin gets 3 + 1 + 5 + 1 + 4 =
        // 14, a user 13 without the console, a guest 12 without the referral as well.
        const QStringList head = {"Help", "Agreement", "Privacy"};
        const QStringList middle = {"DailyFortune", "CheckForUpdates", "Theme", "Profile", "ChartSettings"};
        const QStringList tail = {"Community", "OfficialAccount", "DeleteAccount", "SignOut"};
        QTest::newRow("admin: the console after the privacy policy")
            << "admin" << head + QStringList{"AdminConsole"} + middle + QStringList{"Referral"} + tail;
        QTest::newRow("user") << "user" << head + middle + QStringList{"Referral"} + tail;
        QTest::newRow("guest: no referral") << "guest" << head + middle + tail;
    }
    void entriesByRole()
    {
        QFETCH(QString, role);
        QFETCH(QStringList, entries);
        Setup s;
        s.open(s.f.signIn(role.toStdString(), s.clock));
        QCOMPARE(s.entries(), entries);
        QCOMPARE(s.entry("DailyFortune")->text(), QStringLiteral("我的每日天象运势"));
        QCOMPARE(s.entry("DeleteAccount")->text(), QStringLiteral("注销账号"));
        QCOMPARE(s.entry("SignOut")->text(), QStringLiteral("退出登录"));
    }

    void headerAndBadgeFollowTheUser_data()
    {
        QTest::addColumn<Json>("user");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("badge");
        Json complete = kBirthData;
        complete["display_name"] = "小艾";
        complete["email"] = "a@example.com";
        QTest::newRow("display name, complete birth data") << complete << "小艾" << "";
        Json noPlace = kBirthData;
        // An empty value counts as missing, just like a field that is not there.
        noPlace["birth_place"] = "";
        QTest::newRow("no display name, empty birth place") << noPlace << "alice" << "待完善";
        QTest::newRow("no birth data") << Json::object() << "alice" << "待完善";
    }
    void headerAndBadgeFollowTheUser()
    {
        QFETCH(Json, user);
        QFETCH(QString, name);
        QFETCH(QString, badge);
        Setup s;
        AuthProvider &auth = s.f.signInAs(userWith("user", user), s.clock);
        QVERIFY(auth.user());
        s.open(auth);
        // Without a display name the header falls back to the username, here "alice".
        QCOMPARE(s.home.findChild<QLabel *>(QStringLiteral("AccountName"))->text(), name);
        QCOMPARE(s.home.findChild<QLabel *>(QStringLiteral("AccountEmail"))->text(),
                 QString::fromStdString(user.value("email", "")));
        QCOMPARE(s.entry("Profile")->badge(), badge);
        // The badge and isProfileComplete() must agree: the badge is blank exactly when the
        // profile is complete.
        QCOMPARE(isProfileComplete(*auth.user()), badge.isEmpty());
    }

    void everyEntryClosesTheSheetBeforeItsAction()
    {
        Setup s;
        AuthProvider &auth = s.f.signIn("admin", s.clock);
        // Theme and DeleteAccount are left out, as each opens a dialog first and has its own test.
        // The agreement and the privacy policy open an address and are checked further down.
        const QList<std::pair<QString, QString>> actions = {
            {"Help", "help"},
            {"AdminConsole", "console"},
            {"DailyFortune", "daily fortune"},
            {"CheckForUpdates", "update check"},
            {"Profile", "profile"},
            {"ChartSettings", "chart settings"},
            {"Referral", "referral"},
            {"Community", "community"},
            {"OfficialAccount", "official account"},
            {"SignOut", "sign out"},
        };
        for (const auto &[entry, action] : actions) {
            // The QPointer turns null when the sheet is deleted, so the wait below is for its end,
            // not just for its hiding.
            QPointer<BottomSheet> sheet = s.open(auth);
            s.entry(entry)->click();
            QTRY_VERIFY(!sheet);
            QTRY_COMPARE(s.ran.size(), 1);
            // Taking the name out empties `ran` again, which the size check of the next round
            // relies on.
            QCOMPARE(s.ran.takeFirst(), action);
            QVERIFY2(!s.sheetOpenDuringAction, qPrintable(entry));
        }
        for (const QString &page : {QStringLiteral("Agreement"), QStringLiteral("Privacy")}) {
            QPointer<BottomSheet> sheet = s.open(auth);
            s.entry(page)->click();
            QTRY_VERIFY(!sheet);
        }
        QTRY_COMPARE(s.opened, (QList<QUrl>{QUrl(appSiteAddress() + "/agreement.html"),
                                            QUrl(appSiteAddress() + "/privacy.html")}));
    }

    // Sign-out asks nothing: the entry runs it straight away.
    void signOutNeedsNoConfirmation()
    {
        Setup s;
        s.open(s.f.signIn("user", s.clock));
        s.entry("SignOut")->click();
        QTRY_COMPARE(s.ran, QStringList{"sign out"});
        // Gives a dialog that should not be there time to open before its absence is checked.
        QTest::qWait(20);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void deletionRunsOnlyAfterTheWarningIsConfirmed()
    {
        Setup s;
        AuthProvider &auth = s.f.signIn("user", s.clock);
        QVERIFY(DeleteAccountDialog::warningText().startsWith(QStringLiteral("⚠️ 此操作不可恢复！\n\n注销后将：")));

        s.open(auth);
        s.entry("DeleteAccount")->click();
        pressInModalDialog(QStringLiteral("取消"));
        // After a cancel, leaves time for a wrongly started deletion to show in `ran`. The sheet
        // is gone in this case too, which is why it is opened again for the second round.
        QTest::qWait(20);
        QVERIFY(s.ran.isEmpty());
        QVERIFY(!s.home.findChild<AccountSheet *>());

        s.open(auth);
        s.entry("DeleteAccount")->click();
        pressInModalDialog(QStringLiteral("确认注销"));
        QTRY_COMPARE(s.ran, QStringList{"delete"});
    }

    void themeChoiceIsAppliedAndStored_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("stored");
        // ThemeMode::none means following the system and is stored as "system".
        const int system = int(ThemeMode::none);
        QTest::newRow("dark") << system << "夜间模式" << int(ThemeMode::dark) << "dark";
        QTest::newRow("light") << system << "日间模式" << int(ThemeMode::light) << "light";
        QTest::newRow("back to the system") << int(ThemeMode::dark) << "跟随系统" << system << "system";
        // Choosing the mode already set must still close the dialog and report one change.
        QTest::newRow("the current one again") << int(ThemeMode::dark) << "夜间模式" << int(ThemeMode::dark) << "dark";
    }
    void themeChoiceIsAppliedAndStored()
    {
        QFETCH(int, current);
        QFETCH(QString, choice);
        QFETCH(int, mode);
        QFETCH(QString, stored);
        Setup s;
        // Set before the spy exists, so this first change is not counted among those of the click.
        s.theme.setThemeMode(ThemeMode(current));
        QSignalSpy changes(&s.theme, &ThemeModeSettings::changed);
        s.open(s.f.signIn("user", s.clock));
        s.entry("Theme")->click();
        pressInModalDialog(choice);
        QTRY_COMPARE(changes.size(), 1);
        QCOMPARE(int(s.theme.storedThemeMode()), mode);
        // A missing setting is read as "system", so the check accepts either way of storing that
        // choice.
        QCOMPARE(s.f.backend.prefsGetString("app_theme_mode").value_or("system"), stored);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void versionFooter_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("line");
        QTest::newRow("installed version") << "2.3.1" << "Orvessa v2.3.1";
        // With no version to read, the line ends after the "v" rather than disappearing.
        QTest::newRow("unreadable version") << "" << "Orvessa v";
    }
    void versionFooter()
    {
        QFETCH(QString, version);
        QFETCH(QString, line);
        Setup s;
        // Replaced before open(), which hands the version to the sheet.
        s.version = {version, QString()};
        BottomSheet *sheet = s.open(s.f.signIn("user", s.clock));
        QCOMPARE(s.home.findChild<QLabel *>(QStringLiteral("VersionLine"))->text(), line);
        auto *site = s.home.findChild<QLabel *>(QStringLiteral("WebsiteAddress"));
        QCOMPARE(site->text(), appSiteAddress());
        QVERIFY(site->font().underline());

        QTest::mouseClick(site, Qt::LeftButton);
        QCOMPARE(s.clipboard.texts, QStringList{appSiteAddress()});
        QPointer<MessageBar> bar = sheet->panel()->findChild<MessageBar *>();
        QVERIFY(bar);
        QCOMPARE(bar->text(), QStringLiteral("已复制官网地址到剪贴板"));
        // The bar stays for 4000 ms: at 3999 it must still be there, and one millisecond more ends
        // it. Its deletion then takes a turn of the event loop, hence the wait.
        s.clock.advance(3999);
        QVERIFY(bar);
        s.clock.advance(1);
        QTRY_VERIFY(!bar);
        // Only the message goes; copying the address leaves the sheet open.
        QVERIFY(sheet->isVisible());
    }

    void signingOutElsewhereClosesTheSheet()
    {
        Setup s;
        AuthProvider &auth = s.f.signIn("user", s.clock);
        QPointer<BottomSheet> sheet = s.open(auth);
        bool done = false;
        // Signs out through the provider, past the sheet. The sheet must close by itself and must
        // not run its own sign-out action, so `ran` stays empty.
        auth.logout([&done] { done = true; });
        QTRY_VERIFY(done);
        QTRY_VERIFY(!sheet);
        QVERIFY(s.ran.isEmpty());
    }
};

QTEST_MAIN(TestAccountSheet)
#include "tst_account_sheet.moc"
