// The daily fortune through the application root against the fixture
// server: the card for each answer, the fortune page, the sky report page
// and the conversations their questions open, and the settings entry.
#include "app/app_services.h"
#include "app/root_app.h"
#include "app/startup.h"
#include "backend_fixture.h"
#include "canned_routes.h"
#include "core/app_flavor.h"
#include "ui/chat/chat_screen.h"
#include "ui/chat/daily_sky_entry.h"
#include "ui/chat/home_screen.h"
#include "ui/chat/welcome_view.h"
#include "ui/daily/daily_fortune_page.h"
#include "ui/daily/daily_sky_card.h"
#include "ui/daily/sky_report_page.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_stack.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// The answer for a fortune that is ready. The palace name "卯宫" comes back in the question that the
// fortune page sends.
Json fortuneReport()
{
    return {{"date", "2026-12-31"},
            {"title", "贵人相助"},
            {"overall_score", 5},
            {"overall_level", "大吉"},
            {"mingong_name", "卯宫"}};
}

// One application against a fixture server whose fortune answer a test can change while it runs.
// The helpers tap the card, wait for pages and read back the tracked events, so a test can follow
// a question from the card to the server.
struct Road
{
    BackendFixture::StartedServer server;
    QTemporaryDir dir;
    // Built in the constructor body, after the routes. It stays above root so that the root is
    // destroyed before the services it uses.
    std::unique_ptr<AppServices> services;
    std::unique_ptr<RootApp> root;
    // Decides which card appears: 400 gives the birth data card, 404 the pending card and 200 the
    // fortune card. A change takes effect with the next request.
    int fortuneStatus = 400;

    Road()
    {
        addCannedRoutes(server);
        // Reads fortuneStatus through this at each request, not once at registration, so the
        // object must stay where it was built.
        server.route("GET", "/api/v1/fortune/v2/today", [this](const RecordedRequest &) {
            return fortuneStatus == 200 ? FixtureResponse::json(fortuneReport())
                                        : FixtureResponse::json({{"detail", "no"}}, fortuneStatus);
        });
        services = std::make_unique<AppServices>(server.baseUrl(),
                                                 std::make_unique<PreferenceStore>(dir.path() + "/prefs.ini"),
                                                 std::make_unique<MemorySecretStore>(), dir.path());
        root = runStartup(*services, AppLocale(QStringLiteral("zh")), {});
        QSignalSpy framed(&root->home(), &HomeScreen::firstFrameActionsDone);
        (void)framed.wait(5000);
    }

    // Success ends the wait; a refusal or no answer gives false after 10 seconds.
    bool signIn()
    {
        bool signedIn = false;
        root->auth().smsLogin(QString::fromStdString(cannedSmsCode()), std::nullopt, QStringLiteral("13800000000"),
                              std::nullopt, [&signedIn](bool success) { signedIn = success; });
        return QTest::qWaitFor([&] { return signedIn; }, 10000);
    }

    DailySkyCard &card() { return *root->home().findChild<DailySkyCard *>(); }
    size_t fortuneRequests() const { return server.requestsTo("/api/v1/fortune/v2/today").size(); }

    void tapCard()
    {
        // The box is named after the card on show: "pending" leads to "pendingCard". Between
        // answers shownCard() is empty, so a tap needs a card to be showing.
        QWidget *box = card().findChild<QWidget *>(card().shownCard() + QStringLiteral("Card"));
        QVERIFY(box);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, 20));
    }

    // Polls until the page in front is of the wanted type. The last poll leaves the pointer null
    // on a timeout, so callers check the result.
    template <typename Page>
    Page *waitForPage()
    {
        Page *page = nullptr;
        (void)QTest::qWaitFor([&] { return (page = qobject_cast<Page *>(root->pages().currentWidget())) != nullptr; },
                              10000);
        return page;
    }

    void press(QWidget *page, const char *name)
    {
        auto *button = page->findChild<QAbstractButton *>(QString::fromLatin1(name));
        QVERIFY2(button, name);
        button->click();
    }

    // Signed in with a fortune ready: its card opens the fortune page.
    DailyFortunePage *openFortunePage()
    {
        // Set before signing in, because the fortune is asked for right after; with the initial
        // 400 the birth data card would come instead.
        fortuneStatus = 200;
        if (!signIn() || !QTest::qWaitFor([this] { return card().shownCard() == QLatin1String("fortune"); }, 10000))
            return nullptr;
        tapCard();
        return waitForPage<DailyFortunePage>();
    }

    // A tracking request carries a list of events, so the number of requests says nothing about
    // the number of events. This goes through all lists and keeps the events of one type in order
    // of arrival.
    std::vector<Json> events(const std::string &type) const
    {
        std::vector<Json> found;
        for (const RecordedRequest &request : server.requestsTo("/api/v1/events/track")) {
            const Json body = request.json();
            for (const Json &event : body.at("events"))
                if (event.at("event_type") == type)
                    found.push_back(event);
        }
        return found;
    }
};

}  // namespace

// The cases differ in what the server says about the fortune and in which page the question is
// asked from.
class TestDailyFortuneRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setAppFlavor(AppFlavor::cn); }

    void theCardFollowsTheServer()
    {
        Road road;
        QVERIFY(road.signIn());
        QTRY_COMPARE_WITH_TIMEOUT(road.card().shownCard(), QStringLiteral("birthInfo"), 10000);
        // The request counts in this test go 1, 2, 3: after sign-in, after the editor closes and
        // after the tap on the pending card. A higher count would mean a repeated request.
        QCOMPARE(road.fortuneRequests(), size_t(1));

        // From the birth data card to the editor; closing it asks again.
        road.fortuneStatus = 404;
        road.tapCard();
        QWidget *editor = road.root->pages().currentWidget();
        QVERIFY(editor != &road.root->home());
        editor->close();
        QTRY_COMPARE(road.card().shownCard(), QStringLiteral("pending"));
        QCOMPARE(road.fortuneRequests(), size_t(2));

        road.fortuneStatus = 200;
        road.tapCard();
        // Checked straight after the tap: the old card goes at once, and none is shown until the
        // answer is in.
        QCOMPARE(road.card().shownCard(), QString());
        QTRY_COMPARE(road.card().shownCard(), QStringLiteral("fortune"));
        QCOMPARE(road.fortuneRequests(), size_t(3));
    }

    void aRefusedConnectionShowsThePendingCard()
    {
        Road road;
        QVERIFY(road.signIn());
        // Waits for a different card first, so that the pending card seen later must come from the
        // failed connection.
        QTRY_COMPARE_WITH_TIMEOUT(road.card().shownCard(), QStringLiteral("birthInfo"), 10000);
        // From here the connection itself fails, so there is no status to go by, unlike the 404
        // that leads to the same card.
        road.server.stop();
        road.root->home().retryFortune();
        QTRY_COMPARE_WITH_TIMEOUT(road.card().shownCard(), QStringLiteral("pending"), 10000);
    }

    // Card, fortune page, "查看完整天象报告", the report page's ask button:
    // one titled conversation whose first message is the prompt.
    void theReportPagesQuestionOpensOneTitledConversation()
    {
        Road road;
        DailyFortunePage *fortunePage = road.openFortunePage();
        QVERIFY(fortunePage);
        // The report may have been fetched before, so only growth over this count shows that the
        // page asked for it.
        const size_t reportsBefore = road.server.requestsTo("/api/v1/sky-report/today").size();
        road.press(fortunePage, "OpenSkyReportButton");
        auto *reportPage = road.waitForPage<SkyReportPage>();
        QVERIFY(reportPage);
        QVERIFY(road.server.requestsTo("/api/v1/sky-report/today").size() > reportsBefore);
        // The ask button may appear later than the page itself.
        QTRY_VERIFY(reportPage->findChild<QWidget *>(QStringLiteral("AskAboutTheSkyButton")));
        road.press(reportPage, "AskAboutTheSkyButton");
        QTRY_VERIFY_WITH_TIMEOUT(road.root->chat().currentSession().has_value(), 10000);
        // The conversation opens before its first message goes: wait for the send.
        QTRY_COMPARE_WITH_TIMEOUT(road.events("chat_send").size(), size_t(1), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!road.root->chat().isSending(), 20000);
        QCOMPARE(road.root->chat().currentSession()->title, QStringLiteral("每日天象探讨"));
        const auto &messages = road.root->chat().messages();
        // Looks for the first message by role, so that the check does not depend on its position
        // in the list.
        const auto firstUser = std::find_if(messages.begin(), messages.end(),
                                            [](const ChatMessage &m) { return m.role == MessageRole::user; });
        QVERIFY(firstUser != messages.end());
        // Only the start and the end are compared; the part between them depends on the day and
        // would tie the test to a date.
        QVERIFY(firstUser->content.startsWith(QStringLiteral("今天是")));
        QVERIFY(firstUser->content.endsWith(QStringLiteral("，帮我分析一下今天的天象，并给出时辰与方位的参考建议。")));
        // Asked again after the answer is complete: still one send, so the prompt did not go out
        // twice.
        QTRY_COMPARE(road.events("chat_send").size(), size_t(1));
        // The reported length is QString::size(), which counts UTF-16 units; a count of UTF-8
        // bytes would be larger for this Chinese text.
        QCOMPARE(road.events("chat_send")[0].at("properties").at("message_length").get<int>(),
                 int(firstUser->content.size()));
        // Exactly one conversation has this title, so opening it and sending into it did not
        // create two.
        QCOMPARE(std::count_if(road.root->chat().sessions().begin(), road.root->chat().sessions().end(),
                               [](const ChatSession &s) { return s.title == QStringLiteral("每日天象探讨"); }),
                 1);
    }

    void theFortunePagesQuestionOpensAnUntitledConversation()
    {
        Road road;
        DailyFortunePage *fortunePage = road.openFortunePage();
        QVERIFY(fortunePage);
        road.press(fortunePage, "ChatAboutFortuneButton");
        // "卯宫" is the mingong_name from fortuneReport(); changing it there means changing it here.
        const QString prompt = QStringLiteral("请根据我今日的七政四余天象运势（命宫卯宫）为我详细解读今天需要注意什么。");
        // The page opens the conversation and sends by itself, so the messages are polled until
        // the exact prompt is among them.
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(road.root->chat().messages().begin(), road.root->chat().messages().end(),
                                             [&](const ChatMessage &m) {
                                                 return m.role == MessageRole::user && m.content == prompt;
                                             }),
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!road.root->chat().isSending(), 20000);
        QVERIFY(road.root->chat().currentSession());
        // Only the sky report's question sets that fixed title.
        QVERIFY(road.root->chat().currentSession()->title != QStringLiteral("每日天象探讨"));
    }

    // The account sheet's entry while the fortune is not ready: a notice,
    // and no page opens.
    void theSheetEntryWithAPendingFortune()
    {
        Road road;
        // Changed before sign-in, so the first fortune request already gets the 404.
        road.fortuneStatus = 404;
        QVERIFY(road.signIn());
        QTRY_COMPARE_WITH_TIMEOUT(road.card().shownCard(), QStringLiteral("pending"), 10000);
        QTest::mouseClick(road.root->home().findChild<QToolButton *>(QStringLiteral("AccountButton")), Qt::LeftButton);
        QWidget *sheet = nullptr;
        // The sheet is searched for from the window, while the notice further down is found under
        // the home screen.
        QTRY_VERIFY((sheet = road.root->window().findChild<QWidget *>(QStringLiteral("AccountSheet"))) != nullptr);
        auto *entry = sheet->findChild<QAbstractButton *>(QStringLiteral("DailyFortuneEntry"));
        QVERIFY(entry);
        QCOMPARE(entry->text(), QStringLiteral("我的每日天象运势"));
        entry->click();
        MessageBar *bar = nullptr;
        QTRY_VERIFY((bar = road.root->home().findChild<MessageBar *>()) != nullptr);
        QCOMPARE(bar->text(), QStringLiteral("今日天象报告生成中，请稍后查看"));
        QCOMPARE(road.root->pages().currentWidget(), &road.root->home());
        // The choice is tracked even though no page opens.
        QTRY_COMPARE(road.events("view_fortune").size(), size_t(1));
    }
};

QTEST_MAIN(TestDailyFortuneRoad)
#include "tst_daily_fortune_road.moc"
