/*
 * Drives the report, notice and share actions against a fixture server, then judges them by the
 * requests that server recorded and by the text of the message bar on a bare screen widget. A
 * report test sets the answers its prompts will give, calls the action and waits for the request
 * and the notice, because the answer arrives through the event loop. Notice timing runs on a
 * manual clock, so no test sits through the real seconds. Each test builds its own Setup, so
 * routes, requests and notices do not carry over from one to the next.
 */
#include "backend_fixture.h"
#include "log_capture.h"
#include "platform/machine_id.h"
#include "services/auth/device_id_util.h"
#include "services/auth/event_tracker.h"
#include "ui/chat/report_actions.h"
#include "ui/chat/share_action.h"
#include "ui/widgets/clipboard.h"
#include "ui/widgets/message_bar.h"

#include <QTest>
#include <QWidget>

namespace {

// Keeps each copied text in order, so a test can tell one copy from two, and an empty list shows
// that nothing was copied.
struct RecordingClipboard : Clipboard
{
    void setText(const QString &text) override { texts << text; }
    QStringList texts;
};

struct FixedMachine : MachineId
{
    QString machineId() override { return QStringLiteral("machine"); }
};

// Gives the same id on each call, which is how a second reportMessage(reply()) finds the report
// made by the first. The 5000 characters let a test notice any shortening of the content.
ChatMessage reply()
{
    ChatMessage message;
    message.id = QStringLiteral("m/1");
    message.role = MessageRole::assistant;
    message.content = QString(5000, QLatin1Char('x'));
    message.sessionId = QStringLiteral("s-1");
    return message;
}

// Returns a null string when no bar exists. QString compares null and empty as equal, so a data
// row with the notice "" means that no bar was shown.
QString feedback(QWidget &screen)
{
    const auto bars = screen.findChildren<MessageBar *>();
    return bars.isEmpty() ? QString() : bars.last()->text();
}

}  // namespace

class TestReportAndShare : public QObject
{
    Q_OBJECT

    struct Setup
    {
        // The order of these members matters: actions is initialised from the backend, the clock
        // and the screen, so it is declared after them and destroyed before them.
        BackendFixture f;
        ManualClock clock;
        QWidget screen;
        std::optional<QString> reason;
        std::optional<bool> withdraw;
        int asked = 0;
        // The prompts are replaced by lambdas that read reason and withdraw when they are called,
        // so a test may change the answer between two reports. They capture this, so a Setup must
        // stay where it was built.
        ReportActions actions{f.backend, clock, &screen,
                              ReportPrompts{[this](QWidget *) {
                                                ++asked;
                                                return reason;
                                            },
                                            [this](QWidget *) {
                                                ++asked;
                                                return withdraw;
                                            }}};
        Setup()
        {
            addReportRoutes(f.server);
            screen.resize(400, 600);
        }
        // Registers both routes again with status 500; the failing rows rely on these winning over
        // the ones the constructor added. Call it after any report that has to succeed.
        void failReports()
        {
            f.server.routeJson("POST", "/api/v1/report/submit", {{"detail", "boom"}}, 500);
            f.server.routeJson("DELETE", "/api/v1/report/.*", {{"detail", "boom"}}, 500);
        }
        // Reports reply() and waits for its notice.
        void report()
        {
            // Counted before the call so that the wait is for a new request. The notice half of
            // the wait accepts any text, so this helper suits a screen that shows no notice yet.
            const int before = int(f.server.requests().size());
            actions.reportMessage(reply());
            QTRY_VERIFY(int(f.server.requests().size()) > before && !feedback(screen).isEmpty());
        }
    };

private slots:
    void reportOutcomes_data()
    {
        QTest::addColumn<bool>("reportedBefore");
        QTest::addColumn<QString>("answer");  // reason, or "yes"/"no" for the withdraw dialog; "" dismisses
        QTest::addColumn<bool>("serverFails");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("reportedAfter");
        QTest::newRow("sheet dismissed") << false << "" << false << "" << false;
        QTest::newRow("reported") << false << "misleading" << false << "举报已提交，感谢您的反馈" << true;
        QTest::newRow("report fails") << false << "other" << true << "操作失败" << false;
        // No request is made here, so the notice expected is the one still standing from the first
        // report. The next row works the same way.
        QTest::newRow("withdraw cancelled") << true << "no" << false << "举报已提交，感谢您的反馈" << true;
        QTest::newRow("withdraw dismissed") << true << "" << false << "举报已提交，感谢您的反馈" << true;
        QTest::newRow("withdrawn") << true << "yes" << false << "已撤回举报" << false;
        QTest::newRow("withdraw fails") << true << "yes" << true << "操作失败" << true;
    }

    void reportOutcomes()
    {
        QFETCH(bool, reportedBefore);
        QFETCH(QString, answer);
        QFETCH(bool, serverFails);
        QFETCH(QString, notice);
        QFETCH(bool, reportedAfter);
        Setup s;
        // The earlier report is made through the real action, and before the failing routes go in,
        // so that only the step under test can fail.
        if (reportedBefore) {
            s.reason = QStringLiteral("offensive");
            s.report();
        }
        if (serverFails)
            s.failReports();
        // With an earlier report the answer belongs to the withdraw dialog, so the reason is
        // cleared; otherwise "offensive" would still be set from the first report.
        s.reason = answer.isEmpty() || reportedBefore ? std::nullopt : std::optional<QString>(answer);
        s.withdraw = answer == "yes" ? std::optional<bool>(true) : answer == "no" ? std::optional<bool>(false)
                                                                                 : std::nullopt;
        const size_t requestsBefore = s.f.server.requests().size();
        s.actions.reportMessage(reply());
        // An empty answer and "no" stop at the dialog; a reason or "yes" leads to exactly one
        // request.
        const bool sends = !(answer.isEmpty() || answer == "no");
        if (sends)
            QTRY_VERIFY(s.f.server.requests().size() > requestsBefore && feedback(s.screen) == notice);
        QCOMPARE(s.f.server.requests().size(), requestsBefore + (sends ? 1 : 0));
        QCOMPARE(feedback(s.screen), notice);
        // A failed withdrawal must leave the message marked as reported, and a failed report must
        // leave it unmarked.
        QCOMPARE(s.actions.isReported(reply().id), reportedAfter);
    }

    void theReportCarriesTheWholeReplyAndTheWithdrawalEncodesTheId()
    {
        Setup s;
        // The id holds a blank and a slash, both of which need escaping once it becomes part of a
        // path.
        s.f.server.routeJson("POST", "/api/v1/report/submit", {{"report_id", "r 1/2"}});
        s.reason = QStringLiteral("misleading");
        s.report();
        const Json body = s.f.server.requestsTo("/api/v1/report/submit").at(0).json();
        // The bodies are compared as dumped text, so an extra field, a missing one or a shortened
        // excerpt all fail.
        QCOMPARE(QString::fromStdString(body.dump()),
                 QString::fromStdString(Json{{"reason", "misleading"},
                                             {"message_id", "m/1"},
                                             {"session_id", "s-1"},
                                             {"content_excerpt", std::string(5000, 'x')},
                                             {"platform", "windows"},
                                             {"app_version", ""}}
                                            .dump()));
        // The reason is still set, but the message now counts as reported, so the second call asks
        // about withdrawing instead.
        s.withdraw = true;
        s.actions.reportMessage(reply());
        QTRY_COMPARE(feedback(s.screen), QStringLiteral("已撤回举报"));
        // "r 1/2" becomes r%201%2F2: with the slash escaped, the id stays a single path segment.
        QCOMPARE(QString::fromStdString(s.f.server.requests().back().path), QStringLiteral("/api/v1/report/r%201%2F2"));
    }

    // The request itself succeeds, but an id that is not text is handled like a server error:
    // failure notice, a log line, and the message stays unreported.
    void aNumericReportIdCountsAsFailed()
    {
        Setup s;
        LogCapture log;
        s.f.server.routeJson("POST", "/api/v1/report/submit", {{"report_id", 42}});
        s.reason = QStringLiteral("other");
        s.report();
        QCOMPARE(feedback(s.screen), QStringLiteral("操作失败"));
        QVERIFY(!s.actions.isReported(reply().id));
        QVERIFY(log.contains(QStringLiteral("举报提交失败: ")));
    }

    void eachNoticeKeepsItsOwnFourSeconds()
    {
        Setup s;
        showFeedback(&s.screen, QStringLiteral("first"), s.clock);
        s.clock.advance(2000);
        showFeedback(&s.screen, QStringLiteral("second"), s.clock);
        // A widget discarded with deleteLater remains a child until its deferred delete is
        // handled, and findChildren would still list it. No event loop runs here, so the test
        // handles those deletes by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(s.screen.findChildren<MessageBar *>().size(), 1);
        // The clock now stands at 4500. The first notice's time ended at 4000, but the second
        // began at 2000 and lasts until 6000, so it must survive.
        s.clock.advance(2500);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(feedback(s.screen), QStringLiteral("second"));
        s.clock.advance(1500);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(feedback(s.screen), QString());
    }

    void aShareCopiesTheExactLinkAndRecordsTheEvent()
    {
        Setup s;
        FixedMachine machine;
        DeviceIdUtil ids{s.f.backend, machine};
        EventTracker events{s.f.backend, ids};
        RecordingClipboard clipboard;
        ShareAction share(s.f.backend, events, clipboard, s.clock, &s.screen);
        s.f.backend.setToken(QStringLiteral("token"));
        share.shareConversation(QStringLiteral("abc"));
        // Comparing the whole list also proves that the link was copied only once.
        QTRY_COMPARE(clipboard.texts, QStringList{s.f.server.baseUrl() + QStringLiteral("/api/v1/share/shr-abc")});
        QCOMPARE(feedback(s.screen), QStringLiteral("分享链接已复制到剪贴板"));
        const Json expected = {{"session_id", "abc"}};
        QVERIFY(s.f.server.requestsTo("/api/v1/share").at(0).json() == expected);
        // The tracking request is waited for separately, as it need not have arrived by the time
        // the link is copied.
        QTRY_COMPARE(s.f.server.requestsTo("/api/v1/events/track").size(), size_t(1));
    }

    void aShareWithoutConversationOrTokenFails()
    {
        Setup s;
        FixedMachine machine;
        DeviceIdUtil ids{s.f.backend, machine};
        EventTracker events{s.f.backend, ids};
        RecordingClipboard clipboard;
        ShareAction share(s.f.backend, events, clipboard, s.clock, &s.screen);
        // Without a conversation the failure is immediate: the notice is there with no waiting and
        // the server sees no request.
        share.shareConversation(std::nullopt);
        QCOMPARE(feedback(s.screen), QStringLiteral("分享失败，请先登录"));
        QVERIFY(s.f.server.requests().empty());

        s.f.server.routeJson("POST", "/api/v1/share", Json::object());
        // The old bar has the same text as the one expected next, so leaving it would let the wait
        // below pass at once.
        delete s.screen.findChild<MessageBar *>();
        share.shareConversation(QStringLiteral("abc"));
        QTRY_COMPARE(feedback(s.screen), QStringLiteral("分享失败，请先登录"));
        QVERIFY(clipboard.texts.isEmpty());
    }
};

QTEST_MAIN(TestReportAndShare)
#include "tst_report_and_share.moc"
