// The console page and its tabs against the fixture server: the tab order,
// the statistics figures and role bars, the users tab's chips and paging,
// the refused rights notice, and the configuration tab with its dialog.
#include "admin_rig.h"

#include "app/texts/app_localizations_delegate.h"
#include "ui/admin/admin_config_tab.h"
#include "ui/admin/admin_console_page.h"
#include "ui/admin/admin_stats_tab.h"
#include "ui/admin/admin_user_card.h"
#include "ui/admin/admin_users_tab.h"
#include "ui/admin/config_edit_dialog.h"
#include "ui/admin/console_format.h"
#include "ui/admin/stats_widgets.h"
#include "ui/widgets/choice_chip.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

namespace {

// Gives a test its own fixture server and console page. Work runs one way: open() builds the page
// from the rig's members, the test drives the widgets, then it checks either what the widgets show
// or the requests the server recorded. Replies that differ from the standard fixture have to be
// routed before open(), as loading starts once the page is up.
struct ConsoleRig : AdminRig
{
    // The locale is copied into a QString during construction, so a pointer that lives only for
    // the calling statement, such as the one qPrintable returns, is enough.
    explicit ConsoleRig(const char *locale = "en")
        : texts(resolveAppLocalizations(AppLocale(QString::fromLatin1(locale))))
    {
    }

    // Shows the page before it picks the tab, so the chosen tab is opened on a visible window. The
    // signed-in account id is fixed as "me". The returned reference lasts until the next open() or
    // the end of the rig.
    AdminConsolePage &open(int tabIndex = 0)
    {
        page = std::make_unique<AdminConsolePage>(
            AdminConsolePage::Dependencies{admin, timers, *texts, [] { return QStringLiteral("me"); }, backend});
        page->resize(900, 700);
        page->show();
        page->tabBar()->setCurrentIndex(tabIndex);
        return *page;
    }

    // A fixed start time keeps the page's timers independent of the machine's clock.
    ManualClock timers{QDateTime(QDate(2026, 12, 31), QTime(9, 0), Qt::UTC)};
    std::unique_ptr<AppLocalizations> texts;
    // Declared last so that it is destroyed first, while the texts, the clock and the base rig it
    // was built from still exist.
    std::unique_ptr<AdminConsolePage> page;
};

// Returns a snapshot, so a wait has to call it again on each poll. Callers that read back() first
// wait until one request has arrived, since the vector may be empty before that.
std::vector<RecordedRequest> userRequests(const FixtureServer &server)
{
    return server.requestsTo("/api/v1/admin/users");
}

}  // namespace

// The private slots run in the order they are declared, and a slot ending in _data supplies the
// rows for its namesake. Tests that need the console build their own rig, so routes, tokens and
// loaded users don't carry over from one to the next.
class TestAdminConsole : public QObject
{
    Q_OBJECT
private slots:
    void consoleTimeIsWrittenInLocalTime()
    {
        QCOMPARE(formatConsoleTime(std::nullopt), QStringLiteral("-"));
        // A QDateTime built without a time spec is already local, so the expected text is the same
        // in any time zone.
        QCOMPARE(formatConsoleTime(QDateTime(QDate(2025, 3, 7), QTime(9, 5))), QStringLiteral("2025-03-07 09:05"));
        // A year below 1000 is written without a leading zero: 987, not 0987.
        QCOMPARE(formatConsoleTime(QDateTime(QDate(987, 12, 31), QTime(23, 59))), QStringLiteral("987-12-31 23:59"));
        const QDateTime utc(QDate(2025, 3, 7), QTime(9, 5), Qt::UTC);
        // The expected text goes through toLocalTime() as well, because the hour depends on the
        // zone of the machine running the test.
        QCOMPARE(formatConsoleTime(utc), utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    }

    // Covers the edges of the division. A zero total gives share 0 even with 4 users, and 5 of 3
    // is capped at 1.0 while the text still shows the real count of 5. The percentage is rounded,
    // not cut: 2 of 3 is 66.7 and reads 67%.
    void roleBarsMeasureAgainstTheTotal_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<double>("share");
        QTest::addColumn<QString>("text");
        QTest::newRow("one of three") << qint64(1) << qint64(3) << 1.0 / 3 << "1 users (33%)";
        QTest::newRow("total zero") << qint64(0) << qint64(0) << 0.0 << "0 users (0%)";
        QTest::newRow("count with total zero") << qint64(4) << qint64(0) << 0.0 << "4 users (0%)";
        QTest::newRow("count above total") << qint64(5) << qint64(3) << 1.0 << "5 users (100%)";
        QTest::newRow("two of three") << qint64(2) << qint64(3) << 2.0 / 3 << "2 users (67%)";
    }

    void roleBarsMeasureAgainstTheTotal()
    {
        QFETCH(qint64, count);
        QFETCH(qint64, total);
        QFETCH(double, share);
        QFETCH(QString, text);
        RoleShareBar bar(QStringLiteral("Guest"), QStringLiteral("users"), QStringLiteral("guest"));
        bar.setCounts(count, total);
        // qFuzzyCompare measures the difference relative to the smaller value, which is useless
        // near zero. Adding 1.0 to both sides makes the rows with share 0 comparable.
        QVERIFY(qFuzzyCompare(1.0 + bar.share(), 1.0 + share));
        QCOMPARE(bar.countText(), text);
    }

    // The order matters beyond looks: other tests open tabs by index, 1 for the users and 3 for
    // the configuration.
    void tabsComeInTheirOrder_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("en") << "en"
                            << QStringList{"Dashboard", "User Management", "Usage Statistics", "System Configuration",
                                           "Affiliate", "Payouts"};
        QTest::newRow("zh") << "zh" << QStringList{"仪表盘", "用户管理", "用量统计", "系统配置", "推广用户", "提现审批"};
    }

    void tabsComeInTheirOrder()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, tabs);
        ConsoleRig rig(qPrintable(locale));
        AdminConsolePage &page = rig.open();
        QStringList shown;
        for (int i = 0; i < page.tabBar()->count(); ++i)
            shown << page.tabBar()->tabText(i);
        // Comparing the whole list also catches a missing or an additional tab.
        QCOMPARE(shown, tabs);
    }

    void statisticsShowTheFigures()
    {
        ConsoleRig rig;
        // admin_count is set above total_users on purpose, to reach the capped share through the
        // real loading path.
        rig.server.routeJson("GET", "/api/v1/admin/stats",
                             {{"total_users", 3}, {"guest_count", 1}, {"user_count", 1}, {"admin_count", 5},
                              {"today_tokens", 1500}, {"today_cost", 0.5}, {"active_users_today", 2},
                              {"total_tokens", 1'500'000}, {"total_cost", 12.25}});
        AdminConsolePage &page = rig.open();
        QVERIFY(QTest::qWaitFor([&] { return rig.admin.stats().has_value(); }, 5000));
        auto *tab = page.findChild<AdminStatsTab *>();
        QStringList values;
        for (auto *card : tab->findChildren<StatCard *>())
            values << card->value();
        // In order: 1500 tokens today shortened to 1.5K, today's cost with four decimals, 2 active
        // users and 3 users in total.
        QCOMPARE(values, (QStringList{"1.5K", "¥0.5000", "2", "3"}));
        QCOMPARE(tab->findChild<RoleShareBar *>(QStringLiteral("guestShare"))->countText(), QStringLiteral("1 users (33%)"));
        // 5 admins of 3 users would be 1.67; the bar stops at full.
        QCOMPARE(tab->findChild<RoleShareBar *>(QStringLiteral("adminShare"))->share(), 1.0);
        QStringList texts;
        for (auto *label : tab->findChildren<QLabel *>())
            texts << label->text();
        QVERIFY(texts.contains(QStringLiteral("1.5M tokens")));
        QVERIFY(texts.contains(QStringLiteral("¥12.2500")));
    }

    void chipsAndSearchSendTheirFilters()
    {
        ConsoleRig rig;
        AdminConsolePage &page = rig.open(1);
        QVERIFY(QTest::qWaitFor([&] { return userRequests(rig.server).size() == 1; }, 5000));
        QVERIFY(rig.settle());
        auto *tab = page.findChild<AdminUsersTab *>();
        QCOMPARE(tab->footerText(), QStringLiteral("120 users total"));
        QCOMPARE(tab->cards().size(), qsizetype(50));
        // Each filter starts again at offset 0, whatever was loaded before. The last entry carries
        // no filter, as chip 0 clears it.
        const QStringList expected = {
            "role=guest&offset=0&limit=50", "role=user&offset=0&limit=50", "role=admin&offset=0&limit=50",
            "is_active=false&offset=0&limit=50", "is_active=false&offset=0&limit=50", "offset=0&limit=50",
        };
        // Chip 4 is clicked twice in a row: the second click must leave it checked and the latest
        // query unchanged, so a chip can't be switched off by clicking it again.
        const int order[] = {1, 2, 3, 4, 4, 0};
        for (int i = 0; i < 6; ++i) {
            QTest::mouseClick(tab->chips().at(order[i]), Qt::LeftButton);
            QVERIFY(rig.settle());
            QCOMPARE(QString::fromStdString(userRequests(rig.server).back().query), expected.at(i));
            QVERIFY(tab->chips().at(order[i])->isChecked());
        }
        tab->searchField()->setText(QStringLiteral("user01"));
        QTest::keyClick(tab->searchField(), Qt::Key_Return);
        QVERIFY(rig.settle());
        // No role or is_active appears beside the search because the loop ended on chip 0.
        QCOMPARE(QString::fromStdString(userRequests(rig.server).back().query),
                 QStringLiteral("search=user01&offset=0&limit=50"));
        QCOMPARE(tab->cards().size(), qsizetype(10));
        for (const AdminUserCard *card : tab->cards())
            QVERIFY(card->user().username.contains(QStringLiteral("user01")));
    }

    void scrollingToTheEndAsksForOneMorePage()
    {
        ConsoleRig rig;
        // One user more than the page size of 50, so the second page holds a single card.
        rig.routeUsers(51);
        AdminConsolePage &page = rig.open(1);
        QVERIFY(QTest::qWaitFor([&] { return userRequests(rig.server).size() == 1; }, 5000));
        QVERIFY(rig.settle());
        auto *tab = page.findChild<AdminUsersTab *>();
        QScrollBar *bar = tab->list()->verticalScrollBar();
        // The scroll range stays 0 until the cards are laid out; setting the value earlier would
        // move nothing and ask for nothing.
        QVERIFY(QTest::qWaitFor([&] { return bar->maximum() > 0; }, 2000));
        bar->setValue(bar->maximum());
        // Moves the bar a second time before the event loop runs again. Both moves lie near the
        // end, yet together they may cause just one request.
        bar->setValue(bar->maximum() - 1);
        QVERIFY(rig.settle());
        auto requests = userRequests(rig.server);
        // The first page plus one more, not one for each scroll move.
        QCOMPARE(requests.size(), size_t(2));
        QCOMPARE(requests.back().queryValue("offset"), std::string("50"));
        QCOMPARE(tab->cards().size(), qsizetype(51));
        // All 51 loaded: the end asks for nothing more.
        QVERIFY(QTest::qWaitFor([&] { return bar->maximum() > 0; }, 2000));
        bar->setValue(bar->maximum());
        QVERIFY(rig.settle());
        QCOMPARE(userRequests(rig.server).size(), size_t(2));
    }

    void cardShowsTheAccountAndItsChange()
    {
        ConsoleRig rig;
        AdminConsolePage &page = rig.open(1);
        QVERIFY(QTest::qWaitFor([&] { return userRequests(rig.server).size() == 1; }, 5000));
        QVERIFY(rig.settle());
        auto *tab = page.findChild<AdminUsersTab *>();
        AdminUserCard *card = tab->cards().at(1);  // an active guest
        QVERIFY(card->user().isActive);
        QVERIFY(!card->isExpanded());
        QTest::mouseClick(card->findChild<QLabel *>(QStringLiteral("userName")), Qt::LeftButton);
        QVERIFY(card->isExpanded());
        auto *toggle = card->findChild<QToolButton *>(QStringLiteral("activeToggle"));
        QCOMPARE(toggle->text(), QStringLiteral("Disable"));
        const QString contact = card->findChild<QLabel *>(QStringLiteral("contactLine"))->text();
        toggle->click();
        QVERIFY(QTest::qWaitFor([&] { return !tab->cards().at(1)->user().isActive; }, 5000));
        // The same card object must be updated in place. A rebuilt list would lose the expanded
        // state and leave the card and toggle pointers used below dangling.
        QCOMPARE(tab->cards().at(1), card);
        QCOMPARE(toggle->text(), QStringLiteral("Enable"));
        // isVisible() also needs every parent to be visible, so this relies on the page being
        // shown with the users tab in front.
        QVERIFY(card->findChild<QWidget *>(QStringLiteral("disabledBadge"))->isVisible());
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("contactLine"))->text(), contact);
    }

    void grantingAdminAsksFirst()
    {
        ConsoleRig rig;
        AdminConsolePage &page = rig.open(1);
        QVERIFY(QTest::qWaitFor([&] { return userRequests(rig.server).size() == 1; }, 5000));
        QVERIFY(rig.settle());
        AdminUserCard *card = page.findChild<AdminUsersTab *>()->cards().at(0);
        QCOMPARE(card->user().role, QStringLiteral("user"));
        // Declined: nothing is sent.
        QTimer::singleShot(0, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // A failed check here leaves just the lambda, not the test slot; the failure is still
            // recorded.
            QVERIFY(box);
            box->reject();
        });
        emit card->roleChosen(QStringLiteral("admin"));
        QCOMPARE(rig.server.requestsTo("/api/v1/admin/users/" + card->user().id.toStdString() + "/role").size(),
                 size_t(0));
        // Other changes go ahead at once.
        emit card->roleChosen(QStringLiteral("guest"));
        // No answer is queued for this change, so a question box appearing here would hold the
        // test up.
        QVERIFY(QTest::qWaitFor([&] { return card->user().role == QLatin1String("guest"); }, 5000));
    }

    void changingOwnAccountAsksFirst()
    {
        ConsoleRig rig;
        // The only account has the id "me", the same one open() gives as the signed-in user, which
        // is what makes the change count as one's own.
        rig.server.routeJson("GET", "/api/v1/admin/users",
                             {{"total", 1}, {"users", Json::array({{{"id", "me"}, {"username", "root"}, {"role", "admin"}}})}});
        rig.server.routeJson("PUT", "/api/v1/admin/users/me/active", {{"message", "ok"}});
        AdminConsolePage &page = rig.open(1);
        QVERIFY(QTest::qWaitFor([&] { return userRequests(rig.server).size() == 1; }, 5000));
        QVERIFY(rig.settle());
        AdminUserCard *card = page.findChild<AdminUsersTab *>()->cards().at(0);
        QString asked;
        QTimer::singleShot(0, [&asked] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            asked = box->text();
            box->reject();
        });
        emit card->activeToggled(false);
        // Can be read straight after the emit because the emit returns only once the box has been
        // closed.
        QCOMPARE(asked, rig.texts->confirmOwnAccount());
        QCOMPARE(rig.server.requestsTo("/api/v1/admin/users/me/active").size(), size_t(0));
        QTimer::singleShot(0, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (QAbstractButton *button : box->buttons()) {
                // The confirming button is found by its role, so the test doesn't depend on its
                // label.
                if (box->buttonRole(button) == QMessageBox::AcceptRole)
                    button->click();
            }
        });
        emit card->activeToggled(false);
        QVERIFY(QTest::qWaitFor([&] { return !card->user().isActive; }, 5000));
    }

    void refusedRightsShowOneNotice()
    {
        ConsoleRig rig;
        // Set before open(), so that the very first load is already refused.
        rig.backend.setToken(QStringLiteral("user-token"));
        AdminConsolePage &page = rig.open(1);
        QVERIFY(QTest::qWaitFor([&] { return userRequests(rig.server).size() == 1; }, 5000));
        QVERIFY(rig.settle());
        auto *body = page.findChild<AdminUsersTab *>()->findChild<TabBody *>();
        QCOMPARE(body->notice(), rig.texts->noAdminAccess());
        page.tabBar()->setCurrentIndex(0);
        // Checked without waiting: the refusal met on the users tab must show on the dashboard as
        // soon as it is selected.
        QCOMPARE(page.findChild<AdminStatsTab *>()->findChild<TabBody *>()->notice(), rig.texts->noAdminAccess());
    }

    void configTabSaysWhenLoadingFailed()
    {
        ConsoleRig rig;
        rig.server.routeJson("GET", "/api/v1/admin/configs", {{"detail", "down"}}, 500);
        AdminConsolePage &page = rig.open(3);
        QVERIFY(QTest::qWaitFor([&] { return rig.server.requestsTo("/api/v1/admin/configs").size() == 1; }, 5000));
        QVERIFY(rig.settle());
        QCOMPARE(page.findChild<AdminConfigTab *>()->notice(), QStringLiteral("Loading Failed"));
        // Routing the same path again replaces the 500 reply, so the reload gets an empty list.
        // That has its own notice, distinct from a failed load.
        rig.server.routeJson("GET", "/api/v1/admin/configs", Json::array());
        page.reloadCurrent();
        QVERIFY(rig.settle());
        QCOMPARE(page.findChild<AdminConfigTab *>()->notice(), QStringLiteral("No configuration items"));
    }

    // Objects and lists count as JSON, also after leading blanks. A bare true is valid JSON too
    // but is edited as plain text, and so is a missing value.
    void jsonFormIsFixedWhenTheDialogOpens_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("absent");
        QTest::addColumn<bool>("json");
        QTest::newRow("blanks then object") << "  {\"a\": 1}" << false << true;
        QTest::newRow("empty list") << "[]" << false << true;
        QTest::newRow("true") << "true" << false << false;
        QTest::newRow("text") << "abc" << false << false;
        QTest::newRow("absent") << "" << true << false;
    }

    void jsonFormIsFixedWhenTheDialogOpens()
    {
        QFETCH(QString, value);
        QFETCH(bool, absent);
        QFETCH(bool, json);
        auto texts = resolveAppLocalizations(AppLocale(QStringLiteral("en")));
        QWidget window;
        window.resize(1000, 700);
        // Declared after its window, so the dialog is destroyed first; a parent going first would
        // try to delete an object on the stack.
        ConfigEditDialog dialog(QStringLiteral("k"), absent ? std::nullopt : std::optional<QString>(value), false,
                                *texts, {}, &window);
        QCOMPARE(dialog.isJson(), json);
        QCOMPARE(dialog.editor()->placeholderText(),
                 json ? QStringLiteral("Enter JSON configuration value") : QStringLiteral("Enter new configuration value"));
        QCOMPARE(dialog.editor()->font().family() == QLatin1String("monospace"), json);
        QCOMPARE(dialog.editor()->toPlainText(), absent ? QString() : value);
        // A lone brace tests both directions: it must not turn a text value into JSON, nor a JSON
        // value into text for being incomplete.
        dialog.editor()->setPlainText(QStringLiteral("{"));
        QCOMPARE(dialog.isJson(), json);
    }

    void editSavesTheTextAsTypedAndKeepsItWhenRefused()
    {
        ConsoleRig rig;
        AdminConsolePage &page = rig.open(3);
        QVERIFY(QTest::qWaitFor([&] { return rig.server.requestsTo("/api/v1/admin/configs").size() == 1; }, 5000));
        QVERIFY(rig.settle());
        auto *tab = page.findChild<AdminConfigTab *>();
        AdminConfigCard *secret = tab->cards().at(0);
        QCOMPARE(secret->config().key, QStringLiteral("llm_api_key"));
        // The secret is masked until it is revealed, so no part of the stored value may show yet.
        QVERIFY(!secret->shownValue().contains(QStringLiteral("fixture")));
        secret->setRevealed(true);
        QCOMPARE(secret->shownValue(), QStringLiteral("fixture-model-key"));

        AdminConfigCard *model = tab->cards().at(2);
        tab->edit(model);
        // The dialog deletes itself once closed: watch it through a guard.
        QPointer<ConfigEditDialog> dialog = tab->findChild<ConfigEditDialog *>();
        QVERIFY(dialog);
        // The trailing blank and line break would vanish if the value were trimmed anywhere
        // between the editor, the request and the card.
        dialog->editor()->setPlainText(QStringLiteral("x \n"));
        dialog->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return model->config().value == QStringLiteral("x \n"); }, 5000));
        QCOMPARE(rig.server.requestsTo("/api/v1/admin/configs/llm_model").back().json().dump(), Json({{"value", "x \n"}}).dump());
        // Either outcome counts as closed: the guard is null once the dialog is deleted, and
        // before that it is merely hidden.
        QVERIFY(QTest::qWaitFor([&] { return !dialog || !dialog->isVisible(); }, 2000));

        // The pattern refuses a save for any key, from here to the end of the test.
        rig.server.routeJson("PUT", "/api/v1/admin/configs/[^/]+", {{"detail", "no"}}, 422);
        tab->edit(model);
        QPointer<ConfigEditDialog> refused;
        // The first dialog may still be a child of the tab while its deletion is pending, so the
        // open one is picked by visibility.
        for (auto *candidate : tab->findChildren<ConfigEditDialog *>())
            if (candidate->isVisible())
                refused = candidate;
        QVERIFY(refused);
        refused->editor()->setPlainText(QStringLiteral("typed"));
        refused->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !refused->errorText().isEmpty(); }, 5000));
        QVERIFY(refused->isVisible());
        QCOMPARE(refused->editor()->toPlainText(), QStringLiteral("typed"));
        // The card keeps the last value the server accepted, not the refused text.
        QCOMPARE(model->config().value, QStringLiteral("x \n"));
    }
};

// The test class is declared in a source file, so the moc output has to be included below for its
// slots to be found and linked.
QTEST_MAIN(TestAdminConsole)
#include "tst_admin_console.moc"
