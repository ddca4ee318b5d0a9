// The ways from the daily fortune to its pages and to a conversation, with
// stand-in pages that answer at once, against the fixture server.
#include "chat_holder_rig.h"
#include "core/app_flavor.h"
#include "platform/machine_id.h"
#include "services/auth/device_id_util.h"
#include "services/auth/event_tracker.h"
#include "ui/chat/daily_sky_entry.h"
#include "ui/daily/daily_sky_service.h"
#include "ui/daily/sky_report_holder.h"

#include <QTest>

namespace {

// A constant id, so the tracked events do not depend on the computer.
struct FixedMachine : MachineId
{
    QString machineId() override { return QStringLiteral("machine"); }
};

using Fortune = DailySkyEntry::Fortune;

}  // namespace

class TestDailySkyEntry : public QObject
{
    Q_OBJECT

    struct Setup
    {
        Holders h;
        FixedMachine machine;
        DeviceIdUtil ids{h.r.f.backend, machine};
        EventTracker events{h.r.f.backend, ids};
        // Keeps the lock requests in order, true for taking and false for releasing.
        CountingWakeLock wakeLock;
        DailySkyService sky{h.r.f.backend, h.r.f.transport, h.r.f.clock, h.r.f.dir.path()};
        SkyReportHolder holder{sky};
        // Parent of the entry, which is deleted with it. Because it is declared after the
        // services, that happens while they still exist.
        QObject screen;
        // No value means that the fortune page was closed without an answer. Otherwise it is a
        // question to send, or the marker text that leads on to the report page.
        std::optional<QString> fortuneResult;
        std::optional<QString> reportResult;
        // The report's state at the moment its page opened, taken then because a later look could
        // not tell whether the loading came first.
        QList<std::optional<FortuneState>> reportPagesOpened;
        int fortunePages = 0;
        int profileEditors = 0;
        int retries = 0;
        bool homeShown = true;
        QStringList messages;
        // Stays open until a test resolves it. The hook below reads the member on each call and
        // hands out this same result.
        Fortune fortune = SharedResult<FortuneV2Result>::create();
        DailySkyEntry *entry = new DailySkyEntry(
            {h.provider, events, wakeLock, holder, [] { return false; }, QStringLiteral("每日天象探讨"),
             QStringLiteral("回复中"), [this] { return fortune; }, [this] { ++retries; },
             [this] { return homeShown; }},
            {[this](const DailyFortuneReport &, DailySkyPages::Result done) {
                 // Counted before done() runs, since done() may lead straight on to the report
                 // page or to a new conversation.
                 ++fortunePages;
                 done(fortuneResult);
             },
             [this](DailySkyPages::Result done) {
                 reportPagesOpened << holder.state();
                 done(reportResult);
             },
             [this](std::function<void()> closed) {
                 // Reports the editor as closed at once, so the entry's reaction to the closing is
                 // part of the same call.
                 ++profileEditors;
                 closed();
             },
             [this](const QString &text) { messages << text; }},
            &screen);

        // One tracking request can carry several events, so the batches are flattened before the
        // type is compared. It looks at what has arrived so far and does not wait; tests that
        // expect an event poll it.
        std::vector<Json> events_(const std::string &type) const
        {
            std::vector<Json> found;
            for (const RecordedRequest &request : h.r.f.server.requestsTo("/api/v1/events/track")) {
                const Json body = request.json();
                for (const Json &event : body.at("events"))
                    if (event.at("event_type") == type)
                        found.push_back(event);
            }
            return found;
        }
    };

private slots:
    void initTestCase() { setAppFlavor(AppFlavor::cn); }

    // The fortune page's chat button: an untitled conversation whose first
    // message is the page's question; no event, no wake lock.
    void theFortunePagesQuestionStartsAnUntitledConversation()
    {
        Setup s;
        s.fortuneResult = QStringLiteral("请根据我今日的七政四余天象运势为我详细解读今天需要注意什么。");
        s.entry->showDailyFortunePage(DailyFortuneReport());
        // The question reaches the engine after the call has returned, hence the polling.
        QTRY_COMPARE(s.h.engine.texts, QStringList{*s.fortuneResult});
        // Accepts both a conversation that does not exist yet and one with another title, as only
        // the fixed title is ruled out.
        QVERIFY(!s.h.provider.currentSession() || s.h.provider.currentSession()->title != QStringLiteral("每日天象探讨"));
        s.h.engine.answer(QStringLiteral("好的。"));
        QVERIFY(s.h.turnOver());
        QVERIFY(s.wakeLock.calls.isEmpty());
        QVERIFY(s.events_("chat_send").empty());
    }

    // "查看完整天象报告": the report is loaded before the page opens; its
    // question goes to one titled conversation with one "chat_send".
    void theReportPageOpensOnTheLoadedReportAndItsQuestionIsTitled()
    {
        Setup s;
        // This marker is no question: the entry reacts to it by opening the report page. One call
        // thus passes through both pages, and just the report page's text reaches the engine.
        s.fortuneResult = QStringLiteral("__open_sky_report__");
        s.reportResult = QStringLiteral("今天是2026-12-31，七政四余天象：「月入心宿」。");
        s.entry->showDailyFortunePage(DailyFortuneReport());
        QTRY_COMPARE(s.h.engine.texts, QStringList{*s.reportResult});
        QCOMPARE(s.reportPagesOpened.size(), 1);
        QCOMPARE(int(*s.reportPagesOpened[0]), int(FortuneState::loaded));
        QCOMPARE(s.h.provider.currentSession()->title, QStringLiteral("每日天象探讨"));
        // One request while the reply is awaited. The matching release has to follow once the turn
        // is over, so that the device may sleep again.
        QCOMPARE(s.wakeLock.calls, QList<bool>{true});
        s.h.engine.answer(QStringLiteral("运势平稳。"));
        QVERIFY(s.h.turnOver());
        QCOMPARE(s.wakeLock.calls, (QList<bool>{true, false}));
        QTRY_COMPARE(s.events_("view_fortune").size(), size_t(1));
        QTRY_COMPARE(s.events_("chat_send").size(), size_t(1));
        const Json props = s.events_("chat_send")[0].at("properties");
        QCOMPARE(props.at("session_id").get<std::string>(), json::toStd(s.h.provider.currentSession()->id));
        // The length is QString::size(), which counts UTF-16 units and not bytes: a Chinese
        // character such as "今" counts 1, though it takes 3 bytes in UTF-8.
        QCOMPARE(props.at("message_length").get<int>(), int(s.reportResult->size()));
        QCOMPARE(s.h.provider.sessions().size(), 1);
    }

    void closedPagesStartNothing()
    {
        Setup s;
        s.entry->showDailyFortunePage(DailyFortuneReport());
        // An empty text and no value are different answers from a page. Both have to count as
        // closed, so the report page is opened once with each.
        s.reportResult = QString();
        s.entry->openSkyReportPage();
        s.reportResult = std::nullopt;
        s.entry->openSkyReportPage();
        QTRY_COMPARE(s.reportPagesOpened.size(), 2);
        // A turn that should not start cannot be polled for, so a mistaken one gets 50 ms to show
        // itself before the lists are checked.
        QTest::qWait(50);
        QVERIFY(s.h.engine.texts.isEmpty());
        QVERIFY(s.events_("chat_send").empty());
    }

    // A question that comes while a reply streams starts nothing: the
    // running turn keeps its conversation.
    void aQuestionDuringAReplyIsRefused()
    {
        Setup s;
        s.h.provider.sendText(QStringLiteral("第一问"));
        // From here the first question is with the engine and unanswered, so the turn stays open
        // while the next two questions come.
        QTRY_COMPARE(s.h.engine.texts.size(), 1);
        const auto before = s.h.provider.currentSession();
        s.fortuneResult = QStringLiteral("第二问");
        s.entry->showDailyFortunePage(DailyFortuneReport());
        s.reportResult = QStringLiteral("第三问");
        s.entry->openSkyReportPage();
        QTRY_COMPARE(s.messages.size(), 2);
        // One notice per refused question. The texts are not queued either: the engine still knows
        // just the first one.
        QCOMPARE(s.messages, (QStringList{"回复中", "回复中"}));
        QCOMPARE(s.h.engine.texts, QStringList{"第一问"});
        QCOMPARE(s.h.provider.isSending(), true);
        QCOMPARE(s.h.provider.currentSession().has_value(), before.has_value());
        // The running turn must still be able to end normally after the two refusals.
        s.h.engine.answer(QStringLiteral("答"));
        QVERIFY(s.h.turnOver());
    }

    // The settings entry waits for the fortune, then acts on its answer.
    void theSettingsEntryFollowsTheFortune_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("homeShown");
        QTest::addColumn<int>("fortunePages");
        QTest::addColumn<int>("profileEditors");
        QTest::addColumn<QStringList>("messages");
        // Three outcomes are told apart: a report opens the fortune page, missing birth data opens
        // the editor, and pending or failed gives the same message. When home is no longer shown,
        // even a finished report opens nothing.
        QTest::newRow("report") << int(FortuneV2Status::ok) << true << 1 << 0 << QStringList();
        QTest::newRow("no birth data") << int(FortuneV2Status::needBirthInfo) << true << 0 << 1 << QStringList();
        QTest::newRow("pending") << int(FortuneV2Status::pending) << true << 0 << 0
                                 << QStringList{"今日天象报告生成中，请稍后查看"};
        QTest::newRow("failed") << int(FortuneV2Status::error) << true << 0 << 0
                                << QStringList{"今日天象报告生成中，请稍后查看"};
        QTest::newRow("home no longer shown") << int(FortuneV2Status::ok) << false << 0 << 0 << QStringList();
    }
    void theSettingsEntryFollowsTheFortune()
    {
        QFETCH(int, status);
        QFETCH(bool, homeShown);
        QFETCH(int, fortunePages);
        QFETCH(int, profileEditors);
        QFETCH(QStringList, messages);
        Setup s;
        s.entry->openDailyFortune();
        // The fortune is still open at this point, so the call alone may show neither a page nor a
        // message.
        QCOMPARE(s.fortunePages + s.profileEditors + int(s.messages.size()), 0);
        // Set after the call and before the result, because what counts is whether home is shown
        // when the fortune arrives.
        s.homeShown = homeShown;
        // The report is filled in for the ok status alone; the other results arrive without one.
        FortuneV2Result result{FortuneV2Status(status), std::nullopt};
        if (result.status == FortuneV2Status::ok)
            result.report = DailyFortuneReport();
        // The reaction runs inside resolve(), so the counters are compared right after it without
        // waiting.
        s.fortune->resolve(result);
        QCOMPARE(s.fortunePages, fortunePages);
        QCOMPARE(s.profileEditors, profileEditors);
        QCOMPARE(s.messages, messages);
        // Closing the birth data editor asks for the fortune again.
        QCOMPARE(s.retries, profileEditors);
        // Expected in every row, including those that open no page.
        QTRY_COMPARE(s.events_("view_fortune").size(), size_t(1));
    }
};

QTEST_MAIN(TestDailySkyEntry)
#include "tst_daily_sky_entry.moc"
