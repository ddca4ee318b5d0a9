// The referrer settings tab against the fixture server: what the cards show
// of each referrer's terms, which filters go into the list request, the one
// key each ratio dialog or the switch sends (nothing for a refused entry or a
// cancel), and the notices for a refused change and a failed list.
#include "admin_rig.h"
#include "dialog_answer.h"
#include "log_capture.h"

#include "app/texts/app_localizations_delegate.h"
#include "ui/admin/admin_affiliate_dialogs.h"
#include "ui/admin/admin_affiliate_tab.h"
#include "ui/admin/affiliate_user_card.h"
#include "ui/widgets/choice_chip.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The path of the list request; an update is a PUT to this path with "/" and the referrer's id
// added.
const std::string listPath = "/api/v1/affiliate/admin/affiliate-users";

// AdminRig supplies the server and a backend already holding the administrator's token; this adds
// the tab and what it is built from. Members are destroyed in reverse order, so `tab`, declared
// last, goes while the clock, the texts and the backend it was given still exist. Keep it last.
struct AffiliateRig : AdminRig
{
    // Fixed to Chinese, since the tests compare the literal texts shown.
    AffiliateRig() : texts(resolveAppLocalizations(AppLocale(QStringLiteral("zh")))) {}

    // The first list request follows without further action, so a test that replaces a route must
    // do it before calling this.
    AdminAffiliateTab &open()
    {
        tab = std::make_unique<AdminAffiliateTab>(backend, timers, *texts);
        tab->resize(760, 900);
        tab->show();
        return *tab;
    }

    // Waits until `lists` list requests have been answered.
    bool loaded(size_t lists = 1)
    {
        // Both halves are needed. A request may be recorded before its answer has been taken in,
        // and isLoading() alone could be false before a new load has begun. `lists` counts from
        // the start of the rig, so the first load is number 1 and each later reload adds one.
        return QTest::qWaitFor(
            [&] { return server.requestsTo(listPath).size() >= lists && !tab->isLoading(); }, 10'000);
    }

    // Gives nullptr when no card has this id. After a reload the tests look the card up again and
    // do not keep the earlier pointer.
    AffiliateUserCard *card(const QString &id)
    {
        for (AffiliateUserCard *card : tab->cards()) {
            if (card->user().id == id)
                return card;
        }
        return nullptr;
    }

    // Picks out the PUT requests on any path, in the order in which they were recorded.
    std::vector<RecordedRequest> updates() const
    {
        std::vector<RecordedRequest> found;
        for (const RecordedRequest &request : server.requests()) {
            if (request.method == "PUT")
                found.push_back(request);
        }
        return found;
    }

    // Needs at least one recorded list request, so call it after loaded(): back() on an empty
    // vector is undefined.
    std::string lastListQuery() const { return server.requestsTo(listPath).back().query; }

    // Return submits the search at once, with no need to move the clock forward.
    void search(const QString &text)
    {
        tab->searchField()->setText(text);
        QTest::keyClick(tab->searchField(), Qt::Key_Return);
    }

    // Starts at a fixed moment, so nothing driven by this clock depends on when the tests run.
    ManualClock timers{QDateTime(QDate(2026, 12, 31), QTime(9, 0), Qt::UTC)};
    std::unique_ptr<AppLocalizations> texts;
    std::unique_ptr<AdminAffiliateTab> tab;
};

}  // namespace

class TestAdminAffiliateTab : public QObject
{
    Q_OBJECT
private slots:
    void cardsShowEachReferrersTerms()
    {
        AffiliateRig rig;
        rig.open();
        QVERIFY(rig.loaded());
        QCOMPARE(rig.tab->cards().size(), 6);

        AffiliateUserCard *own = rig.card(QStringLiteral("ar-1"));
        QCOMPARE(own->title(), QStringLiteral("lin_xiaoyu (13912345678)"));
        // The order of the tags is part of the check: invitation code, cash share, token share,
        // then the two sums.
        QCOMPARE(own->tags(), QStringList({"邀请码: ORV1K7", "现金返佣: 30%", "Token奖励: 15%", "累计返佣: $123.45",
                                           "已提现: $45.00"}));
        QVERIFY(own->commissionSwitch()->isChecked());

        AffiliateUserCard *fraction = rig.card(QStringLiteral("ar-2"));
        QCOMPARE(fraction->title(), QStringLiteral("alex.w (alex@example.com)"));
        // mid(1, 2) skips the invitation code and takes the two shares. A fraction is shown as it
        // is, and a share the referrer does not have set is shown as the default with its
        // percentage.
        QCOMPARE(fraction->tags().mid(1, 2), QStringList({"现金返佣: 12.5%", "Token奖励: 默认(10%)"}));

        AffiliateUserCard *defaults = rig.card(QStringLiteral("ar-3"));
        // With neither share set both show defaults, 20% and 10%; sums of zero are still shown as
        // $0.00.
        QCOMPARE(defaults->tags(), QStringList({"邀请码: ORV3K7", "现金返佣: 默认(20%)", "Token奖励: 默认(10%)",
                                                "累计返佣: $0.00", "已提现: $0.00"}));
        QVERIFY(!defaults->commissionSwitch()->isChecked());

        AffiliateUserCard *bare = rig.card(QStringLiteral("ar-4"));
        // Without a contact the brackets stay, empty.
        QCOMPARE(bare->title(), QStringLiteral("wang5 ()"));
        // Without an invitation code that tag is left out, so the cash share moves up to first
        // place.
        QCOMPARE(bare->tags().first(), QStringLiteral("现金返佣: 默认(20%)"));
    }

    void listRequestCarriesOnlyTheFiltersInForce()
    {
        AffiliateRig rig;
        AdminAffiliateTab &tab = rig.open();
        QVERIFY(rig.loaded());
        // With no filter the query is empty: no parameter is sent with a blank or false value.
        QCOMPARE(rig.lastListQuery(), std::string());

        tab.enabledChip()->click();
        QVERIFY(rig.loaded(2));
        QCOMPARE(rig.lastListQuery(), std::string("only_enabled=true"));
        QCOMPARE(tab.cards().size(), 3);

        // The second click turns the filter off, which drops the parameter and does not send
        // only_enabled=false.
        tab.enabledChip()->click();
        QVERIFY(rig.loaded(3));
        QCOMPARE(rig.lastListQuery(), std::string());

        // A search of blanks still reloads the list but counts as no search.
        rig.search(QStringLiteral("   "));
        QVERIFY(rig.loaded(4));
        QCOMPARE(rig.lastListQuery(), std::string());

        rig.search(QStringLiteral("  ALEX "));
        QVERIFY(rig.loaded(5));
        // Trimmed but with its case kept; it is the fixture server that matches ALEX to alex.w.
        QCOMPARE(rig.server.requestsTo(listPath).back().queryValue("search"), std::string("ALEX"));
        QCOMPARE(tab.cards().size(), 1);
        QCOMPARE(tab.cards().first()->user().id, QStringLiteral("ar-2"));

        // Emptying the field reloads the list by itself, without Return.
        rig.tab->searchField()->clear();
        QVERIFY(rig.loaded(6));
        QCOMPARE(rig.lastListQuery(), std::string());
        QCOMPARE(tab.cards().size(), 6);
    }

    // Each row is one full pass through a ratio dialog, and through the question about restoring
    // the default where the field is left empty. An empty `restoreAnswer` means that the question
    // is not expected, an empty `body` that nothing may be sent.
    void ratioDialogsSendOneKey_data()
    {
        QTest::addColumn<QString>("ratio");        // "commission" or "reward"
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("prepared");     // the field's text as the dialog opens
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("ratioAnswer");  // "confirm" or "cancel"
        QTest::addColumn<QString>("restoreAnswer");  // "confirm", "cancel" or "close" when asked
        QTest::addColumn<QString>("body");         // the PUT body, empty for none
        QTest::addColumn<bool>("refused");

        const auto row = [](const char *name, const char *ratio, const char *account, const char *prepared,
                            const char *typed, const char *ratioAnswer, const char *restoreAnswer, const char *body,
                            bool refused) {
            // Streaming a const char * into test data stores a QString, which is why these columns
            // are declared as QString.
            QTest::newRow(name) << ratio << account << prepared << typed << ratioAnswer << restoreAnswer << body
                                << refused;
        };
        row("30", "commission", "ar-3", "", "30", "confirm", "", R"({"commission_percent":30})", false);
        // 0 is a share in its own right and is sent as a number; only an empty field leads to
        // null, the default.
        row("0", "commission", "ar-3", "", "0", "confirm", "", R"({"commission_percent":0})", false);
        // 100 is still accepted; 101 two rows further on is the first whole number refused.
        row("100", "commission", "ar-1", "30", "100", "confirm", "", R"({"commission_percent":100})", false);
        row("blanks around", "commission", "ar-1", "30", " 45 ", "confirm", "", R"({"commission_percent":45})", false);
        row("101", "commission", "ar-1", "30", "101", "confirm", "", "", true);
        row("-1", "commission", "ar-1", "30", "-1", "confirm", "", "", true);
        // The field opens with the fractional share from the server, but confirming it unchanged
        // is refused: the dialog takes whole numbers only.
        row("12.5", "commission", "ar-2", "12.5", "12.5", "confirm", "", "", true);
        // Read as a floating-point number this would be 100 and pass, so the entry must be checked
        // as plain digits.
        row("1e2", "commission", "ar-1", "30", "1e2", "confirm", "", "", true);
        // Blanks are trimmed at the ends only; "1 0" must not turn into 10.
        row("blank inside", "commission", "ar-1", "30", "1 0", "confirm", "", "", true);
        row("restore default", "commission", "ar-1", "30", "", "confirm", "confirm", R"({"commission_percent":null})",
            false);
        // Confirming the empty field is not enough: cancelling or closing the question that
        // follows sends nothing.
        row("restore cancelled", "commission", "ar-1", "30", "", "confirm", "cancel", "", false);
        row("restore closed", "commission", "ar-1", "30", "", "confirm", "close", "", false);
        // The typed 55 is valid, so only the cancel can be what stops it.
        row("dialog cancelled", "commission", "ar-1", "30", "55", "cancel", "", "", false);
        row("reward 15", "reward", "ar-3", "", "15", "confirm", "", R"({"custom_referrer_paid_pct":15})", false);
        row("reward restore", "reward", "ar-1", "15", "", "confirm", "confirm", R"({"custom_referrer_paid_pct":null})",
            false);
        row("reward fraction", "reward", "ar-6", "5", "7.5", "confirm", "", "", true);
    }

    void ratioDialogsSendOneKey()
    {
        QFETCH(QString, ratio);
        QFETCH(QString, account);
        QFETCH(QString, prepared);
        QFETCH(QString, typed);
        QFETCH(QString, ratioAnswer);
        QFETCH(QString, restoreAnswer);
        QFETCH(QString, body);
        QFETCH(bool, refused);
        const bool commission = ratio == QLatin1String("commission");

        AffiliateRig rig;
        rig.open();
        QVERIFY(rig.loaded());
        AffiliateUserCard *card = rig.card(account);
        QVERIFY(card);

        // Filled in by the lambdas below, which hold them by reference, and checked after the
        // click, outside the dialogs.
        QString shownTitle;
        QString shownField;
        QString shownHint;
        // Set up before the click, because a modal dialog can hold the click in its own event loop
        // until something answers it.
        whenDialog(QStringLiteral("AffiliateRatioDialog"), [&](QDialog *dialog) {
            shownTitle = dialog->windowTitle();
            auto *field = static_cast<AffiliateRatioDialog *>(dialog)->field();
            shownField = field->text();
            shownHint = field->placeholderText();
            field->setText(typed);
            press(dialog, ratioAnswer == QLatin1String("confirm") ? "ConfirmButton" : "CancelButton");
        });
        QString question;
        // Both watches may run at once, since each acts only on a dialog with its own object name.
        // This one is set up only where the question is expected: unmet, it would poll on for ten
        // seconds while its lambda refers to locals of this method.
        if (!restoreAnswer.isEmpty()) {
            whenDialog(QStringLiteral("restoreDefaultDialog"), [&](QDialog *dialog) {
                question = dialog->findChild<QLabel *>(QStringLiteral("questionText"))->text();
                // reject() stands for leaving the dialog without pressing either button.
                if (restoreAnswer == QLatin1String("close"))
                    dialog->reject();
                else
                    press(dialog, restoreAnswer == QLatin1String("confirm") ? "ConfirmButton" : "CancelButton");
            });
        }
        (commission ? card->commissionButton() : card->rewardButton())->click();
        // The dialog may be answered after click() has returned, so wait for its title to be
        // captured.
        QTRY_VERIFY(!shownTitle.isEmpty());
        QCOMPARE(shownTitle, commission ? QStringLiteral("设置现金返佣比例") : QStringLiteral("设置 Token 奖励比例"));
        QCOMPARE(shownField, prepared);
        QCOMPARE(shownHint, commission ? QStringLiteral("如：30 表示 30%") : QStringLiteral("如：10 表示好友充值额的 10%"));
        if (!restoreAnswer.isEmpty()) {
            QTRY_VERIFY(!question.isEmpty());
            QCOMPARE(question, commission ? QStringLiteral("清除该用户的自定义返佣比例，恢复使用全局默认值。")
                                          : QStringLiteral("清除该用户的自定义奖励比例，恢复使用全局默认值。"));
        }

        if (body.isEmpty()) {
            if (refused)
                QTRY_COMPARE(shownNotice(rig.tab.get()), QStringLiteral("请输入 0-100 之间的数字"));
            QTRY_VERIFY(!QApplication::activeModalWidget());
            // That something does not happen can only be checked after a pause, which gives a
            // stray request time to arrive. The single list request then shows that the list was
            // not reloaded either.
            QTest::qWait(200);
            QVERIFY(rig.updates().empty());
            QCOMPARE(rig.server.requestsTo(listPath).size(), size_t(1));
            return;
        }
        QTRY_COMPARE(rig.updates().size(), size_t(1));
        const RecordedRequest update = rig.updates().front();
        QCOMPARE(update.path, "/api/v1/affiliate/admin/affiliate-users/" + account.toStdString());
        // The exact text is compared, so a second key would fail the row even with a value that
        // changes nothing.
        QCOMPARE(QString::fromStdString(update.body), body);
        // The list is read again and shows the server's values.
        QVERIFY(rig.loaded(2));
        const Json sent = update.json();
        // The body holds a single key, so the first one names the share that was changed.
        const std::string key = sent.begin().key();
        const AdminAffiliateUser &after = rig.card(account)->user();
        // The commission share is kept as text and the reward share as an integer, so a sent 30 is
        // compared as "30" in the one case and as a number in the other. A sent null must come
        // back as no value.
        if (key == "commission_percent")
            QCOMPARE(after.commissionPercent, sent.at(key).is_null() ? std::nullopt
                                                                     : std::optional<QString>(json::textForm(sent.at(key))));
        else
            QCOMPARE(after.rewardPercent, sent.at(key).is_null() ? std::nullopt
                                                                 : std::optional<qint64>(sent.at(key).get<qint64>()));
        // A change that went through is silent.
        QCOMPARE(shownNotice(rig.tab.get()), QString());
    }

    void switchSendsTheNewStateAndReloads()
    {
        AffiliateRig rig;
        rig.open();
        QVERIFY(rig.loaded());
        // ar-3 starts switched off, so one click must send true. Only the commission_enabled key
        // may be in the body.
        rig.card(QStringLiteral("ar-3"))->commissionSwitch()->click();
        QTRY_COMPARE(rig.updates().size(), size_t(1));
        QCOMPARE(rig.updates().front().body, std::string(R"({"commission_enabled":true})"));
        QVERIFY(rig.loaded(2));
        // Read from the card as it stands after the second list request, so the state comes from
        // the server and not just from the click.
        QVERIFY(rig.card(QStringLiteral("ar-3"))->commissionSwitch()->isChecked());
        QVERIFY(rig.card(QStringLiteral("ar-3"))->user().commissionEnabled);
    }

    void idGoesIntoThePathAsOneSegment()
    {
        AffiliateRig rig;
        // This id holds characters that have a meaning in a URL. Left as they are, the slash would
        // start another path segment and the question mark a query; encoded they become %2F and
        // %3F, and the equals sign %3D.
        rig.server.routeJson("GET", listPath, {{"items", Json::array({{{"id", "ar/7?x=1"}, {"username", "odd"}}})}});
        rig.open();
        QVERIFY(rig.loaded());
        rig.tab->cards().first()->commissionSwitch()->click();
        QTRY_COMPARE(rig.updates().size(), size_t(1));
        QCOMPARE(rig.updates().front().path, std::string("/api/v1/affiliate/admin/affiliate-users/ar%2F7%3Fx%3D1"));
    }

    void refusedUpdateSaysSoAndShowsTheUnchangedValue()
    {
        AffiliateRig rig;
        // Created before the tab, so it is in place before anything can be logged.
        LogCapture log;
        // The pattern takes exactly one segment after the list path, so updates fail while the
        // list itself still loads.
        rig.server.routeJson("PUT", "/api/v1/affiliate/admin/affiliate-users/[^/]+", {{"detail", "boom"}}, 500);
        rig.open();
        QVERIFY(rig.loaded());
        rig.card(QStringLiteral("ar-1"))->commissionSwitch()->click();
        QTRY_COMPARE(shownNotice(rig.tab.get()), QStringLiteral("操作失败"));
        QVERIFY(log.contains(QStringLiteral("更新推广用户配置失败: ")));
        // The list is read again after a refused update as well. The click had turned ar-1's
        // switch off, and the reload is what brings it back on.
        QVERIFY(rig.loaded(2));
        QVERIFY(rig.card(QStringLiteral("ar-1"))->commissionSwitch()->isChecked());
    }

    // A 200 answer can fail too. A missing items key, a switch given as text or an entry that is
    // no object each count as a failed load, and one bad entry discards the whole list.
    void failedListShowsNoUsersFound_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answer");
        QTest::newRow("server error") << 500 << R"({"detail":"boom"})";
        QTest::newRow("no items") << 200 << R"({"total":0})";
        QTest::newRow("unreadable entry") << 200 << R"({"items":[{"id":"x","commission_enabled":"yes"}]})";
        QTest::newRow("entry not an object") << 200 << R"({"items":[1]})";
    }

    void failedListShowsNoUsersFound()
    {
        QFETCH(int, status);
        QFETCH(QString, answer);
        AffiliateRig rig;
        LogCapture log;
        // Captures by value, because the handler is kept by the server and called later. The body
        // goes out as raw text with its content type set to JSON, so each row's answer reaches the
        // tab exactly as written.
        rig.server.route("GET", listPath, [status, answer](const RecordedRequest &) {
            FixtureResponse response = FixtureResponse::text(answer.toStdString(), status);
            response.contentType = "application/json";
            return response;
        });
        rig.open();
        QVERIFY(rig.loaded());
        // This notice is in English even though the rig's texts are Chinese.
        QCOMPARE(rig.tab->notice(), QStringLiteral("No users found"));
        QVERIFY(rig.tab->cards().isEmpty());
        QVERIFY(log.contains(QStringLiteral("获取推广用户列表失败: ")));
    }

    void answerOfAnOverTakenLoadIsDropped()
    {
        AffiliateRig rig;
        rig.server.route("GET", listPath, [](const RecordedRequest &request) {
            // The two answers differ in length, two entries without the filter and one with it, so
            // the count tells which one the tab kept.
            const bool enabled = request.queryValue("only_enabled") == "true";
            FixtureResponse response = FixtureResponse::json(
                {{"items", enabled ? Json::array({{{"id", "e"}, {"commission_enabled", true}}})
                                   : Json::array({{{"id", "a"}}, {{"id", "b"}}})}});
            // The unfiltered answer is held back for 600 ms and so arrives after the filtered one
            // asked for later.
            response.delayMs = enabled ? 0 : 600;
            return response;
        });
        AdminAffiliateTab &tab = rig.open();
        // Wait until the slow request has reached the server; otherwise the click might come
        // before there is a load to overtake.
        QTRY_COMPARE(rig.server.requestsTo(listPath).size(), size_t(1));
        tab.enabledChip()->click();
        QTRY_VERIFY(!tab.isLoading());
        QCOMPARE(tab.referrers().size(), 1);
        // 900 ms is longer than the 600 ms delay, so the late answer has had time to come in. The
        // list must still be the single entry "e", and the late answer must not set the tab
        // loading again.
        QTest::qWait(900);
        QCOMPARE(tab.referrers().size(), 1);
        QCOMPARE(tab.referrers().first().id, QStringLiteral("e"));
        QVERIFY(!tab.isLoading());
    }
};

// Widgets need a QApplication, which the guiless main would not create.
QTEST_MAIN(TestAdminAffiliateTab)
#include "tst_admin_affiliate_tab.moc"
