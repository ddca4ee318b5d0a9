/*
 * Checks the referral page against a fixture server: the order of its reads, what it draws from
 * them, and how a payout request runs from dialog to reload. A Rig supplies answers for each path
 * the page asks for, and a test changes the ones it cares about before calling open(). The page
 * reads its parts one after another, so an error or a closed page stops the reads that would
 * follow. Most checks wait for loaded(), then look widgets up by object name or count the requests
 * the server has recorded.
 */
#include "app/texts/text_set.h"
#include "backend_fixture.h"
#include "log_capture.h"
#include "ui/referral/payout_dialog.h"
#include "ui/referral/referral_page.h"
#include "ui/widgets/clipboard.h"
#include "ui/widgets/message_bar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Stands in for the system clipboard and keeps each text in order, so a test sees exactly what was
// copied and the user's own clipboard is left alone.
struct RecordingClipboard : Clipboard
{
    QStringList texts;
    void setText(const QString &text) override { texts << text; }
};

const Json stats = {{"code", "AB12"}, {"share_url", "https://www.orvessa.example/i?ref=AB12"}, {"signups", 4},
                    {"paid", 2}, {"total_reward_tokens", 1'500'000}};
// The purchase shares of 15 and 5 return in the bullet texts tested below; a "referrer_paid_pct"
// in the commission summary takes precedence over the 15.
const Json rules = {{"referrer_signup_pct", 10}, {"referred_signup_pct", 20}, {"referrer_paid_pct", 15},
                    {"referred_paid_pct", 5}};

// Builds the commission summary with the three values the tests vary. Amounts are in cents. It
// leaves out "referrer_paid_pct", so the share from the reward rules stays in force unless a test
// adds the key.
Json commission(bool enabled, qint64 pending, qint64 minimum)
{
    return {{"pending_cents", pending}, {"in_cooling_cents", 300}, {"lifetime_cents", 9000}, {"paid_cents", 700},
            {"min_payout_cents", minimum}, {"commission_percent", 20}, {"recurring", true},
            {"commission_enabled", enabled}, {"cooling_days", 7}};
}

// A hidden bar counts as no notice, so an old message that is no longer on screen is not read as a
// current one.
QString notice(QWidget *page)
{
    auto *bar = page->findChild<MessageBar *>();
    return bar && bar->isVisible() ? bar->text() : QString();
}

}  // namespace

class TestReferralPage : public QObject
{
    Q_OBJECT

    struct Rig
    {
        // Sets up the routes without opening the page, which leaves a test room to replace some of
        // them before the first read.
        explicit Rig(const Json &summary = commission(true, 1000, 1000))
        {
            f.server.routeJson("GET", "/api/v1/affiliate/my-stats", stats);
            // The second entry has just a status the page does not know, which tests both missing
            // fields and the fallback for the status.
            f.server.routeJson("GET", "/api/v1/affiliate/my-referrals",
                               {{"items", Json::array({{{"referred_username", "林小雨"}, {"status", "rewarded"},
                                                        {"reward_tokens", 1'500'000},
                                                        {"signup_at", "2026-03-04T10:00:00"}},
                                                       {{"status", "mystery"}}})}});
            f.server.routeJson("GET", "/api/v1/affiliate/reward-rules", rules);
            f.server.routeJson("GET", "/api/v1/affiliate/my-commission", summary);
            f.server.routeJson("GET", "/api/v1/affiliate/my-commissions",
                               {{"items", Json::array({{{"commission_amount_cents", 1234}, {"status", "odd"}}})}});
            f.server.routeJson("POST", "/api/v1/affiliate/request-payout", {{"id", "p-1"}});
            // Set directly, so most tests need no login.
            f.backend.setToken(QStringLiteral("tok"));
        }

        ReferralPage *open()
        {
            page = new ReferralPage(f.backend, f.clock, clipboard, *texts);
            page->resize(480, 1600);
            page->show();
            return page;
        }

        // Gives false when the page is not done within ten seconds or has been deleted, so it must
        // be wrapped in a check.
        bool loaded() { return QTest::qWaitFor([this] { return page && !page->isLoading(); }, 10'000); }

        // Looked up anew on each call, so no test holds on to a button across a reload.
        QPushButton *payoutButton() { return page->findChild<QPushButton *>(QStringLiteral("payoutButton")); }

        // The dialog has to open without blocking, since it is looked up after click() returns. A
        // disabled button ignores click(), and the result is then null unless an earlier dialog
        // still exists.
        PayoutDialog *pressPayout()
        {
            payoutButton()->click();
            return page->findChild<PayoutDialog *>();
        }

        size_t payoutsSent() { return f.server.requestsTo("/api/v1/affiliate/request-payout").size(); }

        BackendFixture f;
        RecordingClipboard clipboard;
        std::unique_ptr<AppLocalizations> texts = makeTextSet(TextSet::simplifiedChinese);
        // Becomes null when the page is deleted, which loaded() checks before using it.
        QPointer<ReferralPage> page;
    };

private slots:
    void readsAllFivePartsInTurnAndDrawsTheSections()
    {
        Rig rig;
        rig.open();
        QVERIFY(rig.loaded());
        const std::vector<std::string> order = [&] {
            std::vector<std::string> paths;
            for (const RecordedRequest &request : rig.f.server.requests())
                paths.push_back(request.path);
            return paths;
        }();
        // The exact order matters: each read starts after the one before it, and a failure on the
        // way leaves the later ones unasked.
        QCOMPARE(order, (std::vector<std::string>{"/api/v1/affiliate/my-stats", "/api/v1/affiliate/my-referrals",
                                                  "/api/v1/affiliate/reward-rules", "/api/v1/affiliate/my-commission",
                                                  "/api/v1/affiliate/my-commissions"}));
        ReferralPage *page = rig.page;
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("CommissionCard")));
        // An entry with an unknown status and no name still gets its row.
        QCOMPARE(page->findChildren<QWidget *>(QStringLiteral("ReferralRow")).size(), 2);
        QCOMPARE(page->findChildren<QWidget *>(QStringLiteral("CommissionRow")).size(), 1);
        const QStringList subtitles = [&] {
            QStringList out;
            for (QLabel *label : page->findChildren<QLabel *>(QStringLiteral("rowSubtitle")))
                out << label->text();
            return out;
        }();
        // Three rows give two subtitles, because the second referral has neither a date nor a
        // reward. 1,500,000 tokens are shortened to 1.5M, and 1234 cents become $12.34.
        QCOMPARE(subtitles, (QStringList{"2026-03-04 · +1.5M", "+$12.34"}));
        QStringList chips;
        for (QWidget *chip : page->findChildren<QWidget *>(QStringLiteral("statusChip")))
            chips << chip->findChild<QLabel *>()->text();
        // A known status is translated, here "rewarded"; the unknown "mystery" and "odd" are shown
        // as they came.
        QCOMPARE(chips, (QStringList{"已订阅", "mystery", "odd"}));
        QVERIFY(!page->findChild<QLabel *>(QStringLiteral("errorText")));
    }

    // The standalone server's two referrers: commission on for a phone
    // number not ending in 0, off for one ending in 0.
    void cannedReferrersShowTheCommissionPartsAsTheirAccountSays_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("commission");
        QTest::newRow("on") << "13800000001" << true;
        QTest::newRow("off") << "13800000000" << false;
    }
    void cannedReferrersShowTheCommissionPartsAsTheirAccountSays()
    {
        QFETCH(QString, phone);
        QFETCH(bool, commission);
        Rig rig;
        // Called after the rig has set its own routes, so that the canned answers replace them.
        addCannedRoutes(rig.f.server);
        const auto login = awaitResult<std::optional<LoginResult>>([&](auto done) {
            rig.f.backend.loginWithSmsCode(QString::fromStdString(cannedSmsCode()), std::nullopt, phone, std::nullopt,
                                           &rig.f.context, done);
        });
        // The outer value says that the callback came, the inner one that the login succeeded.
        // Both are needed before the token is read.
        QVERIFY(login && *login);
        // Replaces the rig's fixed token, so the canned server can tell which of the two accounts
        // is asking. It must happen before the page starts reading.
        rig.f.backend.setToken((*login)->token);
        rig.open();
        QVERIFY(rig.loaded());
        QCOMPARE(rig.page->findChild<QWidget *>(QStringLiteral("CommissionCard")) != nullptr, commission);
        QCOMPARE(rig.page->findChildren<QWidget *>(QStringLiteral("CommissionRow")).isEmpty(), !commission);
        QVERIFY(!rig.page->findChildren<QWidget *>(QStringLiteral("ReferralRow")).isEmpty());
        QVERIFY(rig.page->data().code.has_value());
    }

    void commissionOffHidesItsCardHistoryAndBullet()
    {
        // 5000 cents pending with no minimum would be enough for a payout, so the card is hidden
        // because of the switch and not the amount.
        Rig rig(commission(false, 5000, 0));
        rig.open();
        QVERIFY(rig.loaded());
        QVERIFY(!rig.page->findChild<QWidget *>(QStringLiteral("CommissionCard")));
        QVERIFY(rig.page->findChildren<QWidget *>(QStringLiteral("CommissionRow")).isEmpty());
        QStringList shown;
        for (QLabel *label : rig.page->findChildren<QLabel *>())
            shown << label->text();
        QVERIFY(!shown.contains(QStringLiteral("好友付费订阅，你享现金返佣")));
        QVERIFY(!shown.contains(QStringLiteral("返佣明细")));
        // The purchase share is a separate reward from the cash commission, so its bullet stays at
        // the 15 from the rules.
        QVERIFY(shown.contains(QStringLiteral("你得好友购买的 15%")));
    }

    void purchaseShareOfZeroFromTheCommissionDropsItsBullet()
    {
        Json summary = commission(true, 0, 0);
        // The rules say 15, but the summary is read after them and its 0 replaces that value.
        summary["referrer_paid_pct"] = 0;
        Rig rig(summary);
        rig.open();
        QVERIFY(rig.loaded());
        QCOMPARE(rig.page->data().referrerPaidPct, 0);
        QStringList shown;
        for (QLabel *label : rig.page->findChildren<QLabel *>())
            shown << label->text();
        // Only the bullet of the zero share goes. The cash commission is on and the friend's own
        // 5% is unchanged.
        QVERIFY(shown.contains(QStringLiteral("好友付费订阅，你享现金返佣")));
        QVERIFY(!shown.contains(QStringLiteral("你得好友购买的 15%")));
        QVERIFY(shown.contains(QStringLiteral("好友额外得购买的 5%")));
    }

    void fractionalPurchaseShareEndsTheLoadWithItsErrorLine()
    {
        Json summary = commission(true, 0, 0);
        // The share has to be a whole number; 12.5 is neither rounded nor cut but makes the read
        // fail.
        summary["referrer_paid_pct"] = 12.5;
        Rig rig(summary);
        rig.open();
        // A failed load still counts as ended, so the page does not stay in its loading state.
        QVERIFY(rig.loaded());
        auto *error = rig.page->findChild<QLabel *>(QStringLiteral("errorText"));
        QVERIFY(error);
        // The error line names the field that could not be read.
        QVERIFY(error->text().contains(QStringLiteral("referrer_paid_pct")));
        // Read before the failing field: kept. The commission list after it: never asked.
        QCOMPARE(rig.page->data().signups, 4);
        QVERIFY(rig.f.server.requestsTo("/api/v1/affiliate/my-commissions").empty());
    }

    void unreadableEntryShowsTheErrorLineBelowWhatWasRead()
    {
        Rig rig;
        // Replaces the rig's route before the page opens. The status is the number 3 where a text
        // is expected.
        rig.f.server.routeJson("GET", "/api/v1/affiliate/my-referrals",
                               {{"items", Json::array({{{"referred_username", "Bo"}, {"status", 3}}})}});
        rig.open();
        QVERIFY(rig.loaded());
        auto *error = rig.page->findChild<QLabel *>(QStringLiteral("errorText"));
        QVERIFY(error);
        QCOMPARE(error->text(), QStringLiteral("status is not a text"));
        // The link card is drawn from the first reply, which was fine, so an error in the second
        // does not take it away.
        QVERIFY(rig.page->findChild<QWidget *>(QStringLiteral("ReferralLinkCard")));
    }

    void refreshButtonAndF5ReadEverythingAgain()
    {
        Rig rig;
        rig.open();
        QVERIFY(rig.loaded());
        rig.page->findChild<QAbstractButton *>(QStringLiteral("refreshButton"))->click();
        // Checked without waiting, so the loading state has to begin inside the click.
        QVERIFY(rig.page->isLoading());
        QVERIFY(rig.page->findChild<QWidget *>(QStringLiteral("loadingIndicator"))->isVisible());
        QVERIFY(rig.loaded());
        // A shortcut reaches a widget only in an active window, so the page is activated before
        // the key is sent.
        rig.page->activateWindow();
        QTest::keyClick(rig.page, Qt::Key_F5);
        QVERIFY(rig.loaded());
        // One read each for opening, the button and F5. This path is the last of the five, so a
        // count of three means three complete rounds.
        QCOMPARE(rig.f.server.requestsTo("/api/v1/affiliate/my-commissions").size(), size_t(3));
    }

    void payoutButtonFollowsTheThreshold_data()
    {
        QTest::addColumn<int>("pending");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("label");
        // Zero reaches a minimum of zero, yet there is nothing to pay out, so the button must stay
        // disabled.
        QTest::newRow("0/0") << 0 << 0 << false << "未达到提现门槛";
        QTest::newRow("500/1000") << 500 << 1000 << false << "未达到提现门槛";
        // Reaching the minimum exactly is enough.
        QTest::newRow("1000/1000") << 1000 << 1000 << true << "申请提现";
    }
    void payoutButtonFollowsTheThreshold()
    {
        QFETCH(int, pending);
        QFETCH(int, minimum);
        QFETCH(bool, enabled);
        QFETCH(QString, label);
        Rig rig(commission(true, pending, minimum));
        rig.open();
        QVERIFY(rig.loaded());
        QCOMPARE(rig.payoutButton()->isEnabled(), enabled);
        QCOMPARE(rig.payoutButton()->text(), label);
    }

    void copyingSaysWhatWasCopied()
    {
        Rig rig;
        rig.open();
        QVERIFY(rig.loaded());
        rig.page->findChild<QPushButton *>(QStringLiteral("copyLinkButton"))->click();
        QCOMPARE(rig.clipboard.texts.last(), QStringLiteral("https://www.orvessa.example/i?ref=AB12"));
        QCOMPARE(notice(rig.page), QStringLiteral("推广链接已复制到剪贴板"));
        rig.page->findChild<QAbstractButton *>(QStringLiteral("copyCodeButton"))->click();
        QCOMPARE(rig.clipboard.texts.last(), QStringLiteral("AB12"));
        // The second notice takes the place of the first, even though the first was shown just
        // before.
        QCOMPARE(notice(rig.page), QStringLiteral("邀请码已复制到剪贴板"));
    }

    void payoutSendsMethodAndTrimmedAccount_data()
    {
        QTest::addColumn<bool>("bank");
        QTest::addColumn<std::string>("body");
        // No method is clicked in this row, so it also shows that wechat is the default.
        QTest::newRow("wechat untouched") << false << std::string(R"({"method":"wechat","account":"abc"})");
        QTest::newRow("bank card chosen") << true << std::string(R"({"method":"bank","account":"abc"})");
    }
    void payoutSendsMethodAndTrimmedAccount()
    {
        QFETCH(bool, bank);
        QFETCH(std::string, body);
        Rig rig;
        rig.open();
        QVERIFY(rig.loaded());
        PayoutDialog *dialog = rig.pressPayout();
        QVERIFY(dialog && dialog->isVisible());
        if (bank)
            dialog->findChild<QAbstractButton *>(QStringLiteral("bankChoice"))->click();
        // The blanks around the account must not be in the body that is sent.
        dialog->findChild<QLineEdit *>(QStringLiteral("payoutAccount"))->setText(QStringLiteral("  abc  "));
        dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"))->click();
        // The dialog closes on confirming and does not wait for the server's answer.
        QVERIFY(!dialog->isVisible());
        QTRY_COMPARE(rig.payoutsSent(), size_t(1));
        // Compares the raw text, so the order of the keys matters as well: method first, then
        // account.
        QCOMPARE(rig.f.server.requestsTo("/api/v1/affiliate/request-payout").at(0).body, body);
    }

    void blankAccountKeepsTheDialogOpenAndSendsNothing()
    {
        Rig rig;
        rig.open();
        QVERIFY(rig.loaded());
        PayoutDialog *dialog = rig.pressPayout();
        // Nothing is left of this account after trimming, so it is treated like an empty one.
        dialog->findChild<QLineEdit *>(QStringLiteral("payoutAccount"))->setText(QStringLiteral("   "));
        dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"))->click();
        QVERIFY(dialog->isVisible());
        QVERIFY(notice(rig.page).isEmpty());
        dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
        // Gives a request that should not exist time to reach the server before the count is
        // taken.
        QTest::qWait(50);
        QCOMPARE(rig.payoutsSent(), size_t(0));
    }

    void successReloadsAndASecondPressWhilePendingSendsNothing()
    {
        Rig rig;
        // The delay of 300 ms keeps the first request pending long enough to try a second one.
        rig.f.server.route("POST", "/api/v1/affiliate/request-payout", [](const RecordedRequest &) {
            FixtureResponse answer = FixtureResponse::json({{"id", "p-1"}});
            answer.delayMs = 300;
            return answer;
        });
        rig.open();
        QVERIFY(rig.loaded());
        PayoutDialog *dialog = rig.pressPayout();
        dialog->findChild<QLineEdit *>(QStringLiteral("payoutAccount"))->setText(QStringLiteral("wx-1"));
        dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"))->click();
        // The button is already disabled when the click returns, before any reply.
        QVERIFY(!rig.payoutButton()->isEnabled());
        // Called directly because the disabled button would ignore a click. The page itself has to
        // refuse a second payout while one is pending.
        rig.page->openPayoutDialog();
        QTRY_VERIFY(rig.page->isLoading());
        QCOMPARE(notice(rig.page), QStringLiteral("提现申请已提交，我们将在 3 个工作日内处理转账。"));
        QVERIFY(rig.loaded());
        QCOMPARE(rig.payoutsSent(), size_t(1));
        // One read from opening the page and one from the reload after the payout.
        QCOMPARE(rig.f.server.requestsTo("/api/v1/affiliate/my-stats").size(), size_t(2));
        // The rig's summary still has 1000 pending of 1000 needed, so the button is enabled again
        // after the reload.
        QVERIFY(rig.payoutButton()->isEnabled());
    }

    void failureSaysSoAndFreesTheButtonWithoutReload()
    {
        Rig rig;
        rig.f.server.routeJson("POST", "/api/v1/affiliate/request-payout", {{"detail", "no"}}, 500);
        rig.open();
        QVERIFY(rig.loaded());
        PayoutDialog *dialog = rig.pressPayout();
        dialog->findChild<QLineEdit *>(QStringLiteral("payoutAccount"))->setText(QStringLiteral("wx-1"));
        dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"))->click();
        // The server's own "no" is not shown; the user gets a general message.
        QTRY_COMPARE(notice(rig.page), QStringLiteral("Submission failed. Please try again."));
        QVERIFY(rig.payoutButton()->isEnabled());
        // Still the single read from opening: a failed payout changes nothing that would need
        // reading again.
        QCOMPARE(rig.f.server.requestsTo("/api/v1/affiliate/my-stats").size(), size_t(1));
    }

    // The page freed between two replies: the later replies find nothing to
    // write to, and no further read is started.
    void pageClosedBetweenTwoRepliesNeitherCrashesNorDraws_data()
    {
        QTest::addColumn<std::string>("slowPath");
        QTest::newRow("during the referrals") << std::string("/api/v1/affiliate/my-referrals");
        QTest::newRow("during the commission") << std::string("/api/v1/affiliate/my-commission");
    }
    void pageClosedBetweenTwoRepliesNeitherCrashesNorDraws()
    {
        QFETCH(std::string, slowPath);
        Rig rig;
        // An empty list is answered after 200 ms, which leaves time to delete the page while this
        // reply is on its way.
        rig.f.server.route("GET", slowPath, [](const RecordedRequest &) {
            FixtureResponse answer = FixtureResponse::json({{"items", Json::array()}});
            answer.delayMs = 200;
            return answer;
        });
        rig.open();
        // Waits until the slow request has reached the server, so the replies before it have been
        // handled.
        QTRY_COMPARE(rig.f.server.requestsTo(slowPath).size(), size_t(1));
        // Two requests when the referrals are slow, four when the commission is: the read in
        // progress and those before it.
        const size_t asked = rig.f.server.requestCount();
        delete rig.page;
        // Longer than the 200 ms delay, so the late reply arrives within the wait. If it started
        // the next read, the count below would rise by one.
        QTest::qWait(400);
        QCOMPARE(rig.f.server.requestCount(), asked);
    }
};

QTEST_MAIN(TestReferralPage)
#include "tst_referral_page.moc"
