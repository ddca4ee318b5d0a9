// The payout approvals tab against the fixture server: the status filter of
// each chip, what a card shows, the confirmation sentence and the one
// mark-paid request it sends however often it is confirmed, the notices of
// the answers, and request times with and without a zone.
#include "admin_rig.h"
#include "dialog_answer.h"
#include "log_capture.h"

#include "ui/admin/admin_affiliate_records.h"
#include "ui/admin/admin_payouts_tab.h"
#include "ui/admin/payout_card.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/choice_chip.h"

#include <QLabel>

namespace {

// Requests are looked up by path alone; the filter of a list request is compared separately
// through its query.
const std::string listPath = "/api/v1/affiliate/admin/payouts";
// Fixed to request po-1, so marks() does not count a POST for another id.
const std::string markPath = "/api/v1/affiliate/admin/payouts/po-1/mark-paid";

// Puts the payouts tab on top of the shared rig. Members are destroyed in reverse order, so the
// tab goes before the clock it was given, and before the backend of the base class. Keep `tab`
// declared after `timers`.
struct PayoutsRig : AdminRig
{
    // Constructing and showing the tab is enough to start the first list request; no test asks for
    // it. The tab is really shown because isVisible() is false for a child of a hidden window.
    AdminPayoutsTab &open()
    {
        tab = std::make_unique<AdminPayoutsTab>(backend, timers);
        tab->resize(640, 900);
        tab->show();
        return *tab;
    }

    // `lists` is the total number of list requests since the server started, not the number of new
    // ones: 1 after opening, 2 after the first reload or chip click. Both conditions are needed.
    // The count alone would be met while the answer is still on its way, and isLoading() alone
    // could still describe the state before the request. Gives false after ten seconds. Call
    // open() first, since `tab` is dereferenced.
    bool loaded(size_t lists = 1)
    {
        return QTest::qWaitFor(
            [&] { return server.requestsTo(listPath).size() >= lists && !tab->isLoading(); }, 10'000);
    }

    // Null when no card has the id, which is how a test proves that a request has left the list.
    // The other callers dereference the result directly, so they wait for loaded() first.
    PayoutCard *card(const QString &id)
    {
        for (PayoutCard *card : tab->cards()) {
            if (card->payout().id == id)
                return card;
        }
        return nullptr;
    }

    // The question the dialog asked, answered with `button`.
    QString answerMarkPaid(const char *button)
    {
        // The handler is armed before the click, so it is ready when the dialog appears. It reads
        // the question before it closes the dialog. A null `button` means reject(), the way a
        // dialog closes on Escape. If no dialog comes within ten seconds the text stays empty, and
        // a caller that compares the question fails there.
        QString asked;
        whenDialog(QStringLiteral("markPaidDialog"), [&asked, button](QDialog *dialog) {
            asked = dialog->findChild<QLabel *>(QStringLiteral("questionText"))->text();
            if (button)
                press(dialog, button);
            else
                dialog->reject();
        });
        card(QStringLiteral("po-1"))->markPaidButton()->click();
        (void)QTest::qWaitFor([&asked] { return !asked.isEmpty() && !QApplication::activeModalWidget(); }, 10'000);
        return asked;
    }

    size_t marks() const { return server.requestsTo(markPath).size(); }

    // A fixed moment, so nothing the tab takes from this clock depends on the day the test runs.
    ManualClock timers{QDateTime(QDate(2026, 12, 31), QTime(9, 0), Qt::UTC)};
    std::unique_ptr<AdminPayoutsTab> tab;
};

}  // namespace

// Each test builds its own rig and server, so recorded requests and replaced routes do not leak
// from one test to the next. The time zone is the exception: it is set once for the whole process.
class TestAdminPayoutsTab : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Local time is Beijing time here (no daylight saving).
        qputenv("TZ", "Asia/Shanghai");
        // Makes the C library read TZ again; a zone it had already taken over would otherwise stay
        // in force.
        tzset();
    }

    // With local time at +08:00, 01:05Z becomes 09:05. The offset row is the same instant: 23:05
    // at -02:00 is 01:05Z on the next day, so the date moves too. A time without a zone is not
    // shifted, and text that is no time gives an empty string.
    void serverTimeIsShownInLocalTime_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zone letter Z") << "2025-03-07T01:05:00Z" << "2025-03-07 09:05";
        QTest::newRow("no zone: local wall time") << "2025-03-07T01:05:00" << "2025-03-07 01:05";
        QTest::newRow("offset") << "2025-03-06T23:05:00-02:00" << "2025-03-07 09:05";
        QTest::newRow("unreadable") << "next tuesday" << "";
    }

    void serverTimeIsShownInLocalTime()
    {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QCOMPARE(formatServerTime(Json(value.toStdString())), shown);
    }

    // Chip 0 lists the requested payouts, chip 1 the paid ones and chip 2 everything. The counts
    // fit together: 4 requested and 3 paid out of 8 leave one, the rejected po-8.
    void chipsChooseTheStatusFilter()
    {
        PayoutsRig rig;
        AdminPayoutsTab &tab = rig.open();
        QVERIFY(rig.loaded());
        QCOMPARE(rig.server.requestsTo(listPath).back().query, std::string("status_filter=requested"));
        QCOMPARE(tab.cards().size(), 4);
        QVERIFY(tab.chips().at(0)->isChecked());

        tab.chips().at(2)->click();
        QVERIFY(rig.loaded(2));
        // The chip for everything sends no filter at all rather than a filter with an empty value.
        QCOMPARE(rig.server.requestsTo(listPath).back().query, std::string());
        QCOMPARE(tab.cards().size(), 8);
        QVERIFY(tab.chips().at(2)->isChecked());

        tab.chips().at(1)->click();
        QVERIFY(rig.loaded(3));
        QCOMPARE(rig.server.requestsTo(listPath).back().query, std::string("status_filter=paid"));
        QCOMPARE(tab.cards().size(), 3);
        // The chosen chip loads again.
        tab.chips().at(1)->click();
        // The query is the same as before, so only the count of four requests shows that the click
        // on the checked chip was sent.
        QVERIFY(rig.loaded(4));
        QCOMPARE(rig.server.requestsTo(listPath).back().query, std::string("status_filter=paid"));
    }

    void cardsShowTheRequests()
    {
        PayoutsRig rig;
        AdminPayoutsTab &tab = rig.open();
        QVERIFY(rig.loaded());
        PayoutCard *first = rig.card(QStringLiteral("po-1"));
        QCOMPARE(first->lines().mid(0, 3), QStringList({"lin_xiaoyu", "$50.00", "wechat: wx_lin_xiaoyu"}));
        // Only the start of this line is compared, which leaves the exact time open; the full line
        // is checked on po-3 below.
        QVERIFY(first->lines().at(3).startsWith(QStringLiteral("Requested: 20")));
        QVERIFY(first->markPaidButton()->isVisible());
        QCOMPARE(first->markPaidButton()->label(), QStringLiteral("Mark as Paid"));
        QCOMPARE(rig.card(QStringLiteral("po-3"))->lines(),
                 QStringList({"***", "$10.00", "wechat: zhao_l_88", "Requested: 2025-03-07 01:05"}));

        tab.chips().at(2)->click();
        QVERIFY(rig.loaded(2));
        // Looked up after the reload, because the new answer brings other cards. A request that is
        // no longer waiting shows its status as the last line and hides the button.
        PayoutCard *paid = rig.card(QStringLiteral("po-5"));
        QCOMPARE(paid->lines().last(), QStringLiteral("Status: paid"));
        QVERIFY(!paid->markPaidButton()->isVisible());
        QCOMPARE(rig.card(QStringLiteral("po-8"))->lines(),
                 QStringList({"chen_m", "$19.90", "bank: 6217 9999", "Status: rejected"}));
    }

    // Two ways of declining come first, the cancel button and closing the dialog, then one
    // confirmation on the same card. That the question appears again also shows that declining
    // does not block the request.
    void markPaidAsksAndSendsOnlyWhenConfirmed()
    {
        PayoutsRig rig;
        rig.open();
        QVERIFY(rig.loaded());
        QCOMPARE(rig.answerMarkPaid("CancelButton"),
                 QStringLiteral("Confirm you have transferred $50.00 to wx_lin_xiaoyu via wechat."));
        QCOMPARE(rig.answerMarkPaid(nullptr), QStringLiteral("Confirm you have transferred $50.00 to wx_lin_xiaoyu via wechat."));
        // Gives a request sent by mistake time to reach the server; without the wait a count of
        // zero would prove little.
        QTest::qWait(200);
        QCOMPARE(rig.marks(), size_t(0));

        rig.answerMarkPaid("ConfirmButton");
        QTRY_COMPARE(rig.marks(), size_t(1));
        const RecordedRequest mark = rig.server.requestsTo(markPath).front();
        QCOMPARE(mark.method, std::string("POST"));
        // The payout is named by the path alone, so the body stays empty.
        QCOMPARE(mark.body, std::string());
        QTRY_COMPARE(shownNotice(rig.tab.get()), QStringLiteral("Marked paid: $50.00"));
        // The paid request leaves the list of those waiting.
        QVERIFY(rig.loaded(2));
        // One fewer than the four cards of the first load.
        QCOMPARE(rig.tab->cards().size(), 3);
        QVERIFY(!rig.card(QStringLiteral("po-1")));
    }

    // Two dialogs can be open for one request, so a check made when a dialog opens is not enough:
    // the second confirmation must also find that the request is already being sent.
    void secondConfirmationSendsNothing()
    {
        PayoutsRig rig;
        rig.server.route("POST", "/api/v1/affiliate/admin/payouts/[^/]+/mark-paid", [](const RecordedRequest &) {
            FixtureResponse response = FixtureResponse::json({{"status", "paid"}, {"paid_amount_cents", 5000}});
            // The delay holds the request open long enough to look at the busy button and to try a
            // third confirmation.
            response.delayMs = 400;
            return response;
        });
        AdminPayoutsTab &tab = rig.open();
        QVERIFY(rig.loaded());
        // A copy, so it stays usable after the reload has replaced the cards.
        const AdminPayout payout = rig.card(QStringLiteral("po-1"))->payout();

        // A second dialog for the same request, confirmed first, then the
        // first one confirmed too.
        bool nestedAsked = false;
        // The handler of the first dialog arms a handler for the second, then opens that one by
        // calling the tab directly, while the first is still up. The order of the presses is
        // therefore inner, then outer.
        whenDialog(QStringLiteral("markPaidDialog"), [&](QDialog *outer) {
            whenDialog(QStringLiteral("markPaidDialog"), [&](QDialog *inner) {
                // Shows that a second dialog really opened, and that the handler did not just meet
                // the first one again.
                nestedAsked = inner != outer;
                press(inner, "ConfirmButton");
            });
            tab.confirmMarkPaid(payout);
            press(outer, "ConfirmButton");
        });
        rig.card(QStringLiteral("po-1"))->markPaidButton()->click();
        QTRY_COMPARE(rig.marks(), size_t(1));
        QVERIFY(nestedAsked);
        BusyButton *button = rig.card(QStringLiteral("po-1"))->markPaidButton();
        QVERIFY(!button->isEnabled());
        QVERIFY(button->isBusy());
        // While the answer is awaited no dialog opens and nothing is sent.
        tab.confirmMarkPaid(payout);
        QVERIFY(!QApplication::activeModalWidget());
        QTRY_COMPARE(shownNotice(rig.tab.get()), QStringLiteral("Marked paid: $50.00"));
        QVERIFY(rig.loaded(2));
        // Counted again after the answer and the reload, so a late second request would be seen
        // here too.
        QCOMPARE(rig.marks(), size_t(1));
    }

    // The amount in the notice comes from the answer: 12345 cents gives $123.45 although the card
    // says $50.00. A missing amount counts as zero and is still a success. A 200 whose body is not
    // an object is a failure like the 409.
    void markPaidAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("refused") << 409 << R"({"detail":"not requested"})" << "Failed to mark paid" << false;
        QTest::newRow("not an object") << 200 << "[]" << "Failed to mark paid" << false;
        QTest::newRow("no paid amount") << 200 << R"({"status":"paid"})" << "Marked paid: $0.00" << true;
        QTest::newRow("paid amount") << 200 << R"({"paid_amount_cents":12345})" << "Marked paid: $123.45" << true;
    }

    void markPaidAnswers()
    {
        QFETCH(int, status);
        QFETCH(QString, answer);
        QFETCH(QString, notice);
        QFETCH(bool, reloads);
        PayoutsRig rig;
        LogCapture log;
        rig.server.route("POST", "/api/v1/affiliate/admin/payouts/[^/]+/mark-paid",
                         [status, answer](const RecordedRequest &) {
                             // Sent as raw text so that a body such as "[]" arrives exactly as
                             // written; the type is then set to JSON.
                             FixtureResponse response = FixtureResponse::text(answer.toStdString(), status);
                             response.contentType = "application/json";
                             return response;
                         });
        rig.open();
        QVERIFY(rig.loaded());
        rig.answerMarkPaid("ConfirmButton");
        QTRY_COMPARE(shownNotice(rig.tab.get()), notice);
        // The failure line must be in the log for the failed answers and absent for the others,
        // which are exactly the ones that reload.
        QCOMPARE(log.contains(QStringLiteral("标记提现已转账失败: ")), !reloads);
        if (reloads) {
            QVERIFY(rig.loaded(2));
            return;
        }
        // A failure keeps the list as it is and the request can be tried again.
        QTest::qWait(200);
        QCOMPARE(rig.server.requestsTo(listPath).size(), size_t(1));
        QVERIFY(rig.card(QStringLiteral("po-1"))->markPaidButton()->isEnabled());
        QVERIFY(!rig.card(QStringLiteral("po-1"))->markPaidButton()->isBusy());
    }

    // The id holds a slash, dots and a space. Left raw, "../po 9" would change the path; encoded
    // it is "..%2Fpo%209", one segment between "payouts" and "mark-paid".
    void idGoesIntoThePathAsOneSegment()
    {
        PayoutsRig rig;
        rig.server.routeJson("GET", listPath,
                             {{"items", Json::array({{{"id", "../po 9"}, {"amount_cents", 100}, {"status", "requested"}}})}});
        AdminPayoutsTab &tab = rig.open();
        QVERIFY(rig.loaded());
        whenDialog(QStringLiteral("markPaidDialog"), [](QDialog *dialog) { press(dialog, "ConfirmButton"); });
        tab.cards().first()->markPaidButton()->click();
        QTRY_VERIFY(!rig.server.requestsTo("/api/v1/affiliate/admin/payouts/..%2Fpo%209/mark-paid").empty());
    }

    // A failed list shows this notice about missing requests, not an error text, so the log line
    // is what tells the failure apart.
    void failedListShowsNoPayoutRequests()
    {
        PayoutsRig rig;
        LogCapture log;
        rig.server.routeJson("GET", listPath, {{"detail", "boom"}}, 500);
        rig.open();
        QVERIFY(rig.loaded());
        QCOMPARE(rig.tab->notice(), QStringLiteral("No payout requests"));
        QVERIFY(log.contains(QStringLiteral("获取提现申请列表失败: ")));
    }
};

QTEST_MAIN(TestAdminPayoutsTab)
#include "tst_admin_payouts_tab.moc"
