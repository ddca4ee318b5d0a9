// The daily fortune card against the fixture server: which card each answer
// brings, the taps, and the new request of the pending card.
#include "backend_fixture.h"

#include "core/app_flavor.h"
#include "ui/charts/common/chart_label.h"
#include "ui/daily/daily_sky_card.h"
#include "ui/daily/daily_sky_service.h"

#include <QTest>

namespace {

// The answer that fills the fortune card. Score 4 becomes four solid stars and a hollow one, the
// two do items share one line joined by " · ", and the single don't item makes the second line.
Json fortuneReport()
{
    return {
        {"date", "2026-12-31"},
        {"overall_score", 4},
        {"overall_level", "吉"},
        {"dos_and_donts",
         {{"do_list", Json::array({{{"item", "推进计划"}}, {{"item", "结交新友"}}})},
          {"dont_list", Json::array({{{"item", "与人争执"}}})}}},
    };
}

// Members are built in the order written, so the fixture stands before the service that takes its
// parts, and the counters stand before the card whose callbacks change them. The card is destroyed
// first, while everything its callbacks touch still exists.
struct Setup
{
    BackendFixture f;
    DailySkyService service{f.backend, f.transport, f.clock, f.dir.path()};
    int status = 200;
    int starts = 0;
    int profileEditors = 0;
    QList<DailyFortuneReport> pages;
    DailySkyCard::Fortune fortune;
    // Two of the four callbacks run start(), so `starts` counts both the request made on showing
    // the card and the one made by tapping the pending card.
    DailySkyCard card{{[this] { start(); }, [this] { ++profileEditors; }, [this] { start(); },
                       [this](const DailyFortuneReport &report) { pages << report; }}};

    Setup()
    {
        // The handler reads `status` when a request comes in, so a test can change the next answer
        // without setting a new route.
        f.server.route("GET", "/api/v1/fortune/v2/today", [this](const RecordedRequest &) {
            return status == 200 ? FixtureResponse::json(fortuneReport())
                                 : FixtureResponse::json({{"detail", "no"}}, status);
        });
        card.resize(420, 120);
    }

    // Each call makes a fresh shared result and hands it to the card, which from then on follows
    // that one in place of the earlier.
    void start()
    {
        ++starts;
        fortune = SharedResult<FortuneV2Result>::create();
        // The callback holds its own result rather than reading the member, so a late answer
        // resolves the request it belongs to even after `fortune` has been replaced.
        service.fetchFortuneV2(&card, [f = fortune](FortuneV2Result result) { f->resolve(std::move(result)); });
        card.follow(fortune);
    }

    QString label(const char *name) const
    {
        const auto *found = card.findChild<ChartLabel *>(QString::fromLatin1(name));
        return found ? found->text() : QStringLiteral("<none>");
    }

    // Finds the box by the shown card's name, so "pending" leads to "pendingCard". A failed
    // QVERIFY here leaves this helper, not the test that called it.
    void tap()
    {
        QWidget *box = card.findChild<QWidget *>(card.shownCard() + QStringLiteral("Card"));
        QVERIFY(box);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, 20));
    }

    // Counts what reached the server, while `starts` counts what the card asked for; the two
    // differ when the server is stopped.
    size_t requests() const { return f.server.requestsTo("/api/v1/fortune/v2/today").size(); }
};

}  // namespace

class TestDailySkyCard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setAppFlavor(AppFlavor::cn); }

    void eachAnswerBringsItsCard_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("400") << 400 << "birthInfo" << "开启专属天象运势" << "补全出生信息，开启七政四余今日天象运势";
        QTest::newRow("404") << 404 << "pending" << "今日天象运势准备中"
                             << "天象报告生成中或网络暂不可用，点击重新获取";
        QTest::newRow("500") << 500 << "pending" << "今日天象运势准备中"
                             << "天象报告生成中或网络暂不可用，点击重新获取";
        QTest::newRow("report") << 200 << "fortune" << "我的今日天象运势" << "宜：推进计划 · 结交新友\n忌：与人争执";
    }
    void eachAnswerBringsItsCard()
    {
        QFETCH(int, status);
        QFETCH(QString, shown);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Setup s;
        s.status = status;
        s.card.show();
        // Shown with no request: it asks once, and shows nothing meanwhile.
        QCOMPARE(s.starts, 1);
        // The answer needs the event loop, which has not run since show(), so no card can be up
        // yet.
        QCOMPARE(s.card.shownCard(), QString());
        QTRY_COMPARE(s.card.shownCard(), shown);
        QCOMPARE(s.label("cardTitle"), title);
        QCOMPARE(s.label("cardText"), text);
        if (status == 200) {
            QCOMPARE(s.label("cardStars"), QStringLiteral("★★★★☆"));
            QCOMPARE(s.label("cardLevel"), QStringLiteral("吉"));
        }
    }

    // Tapping the pending card sends one new request and hides the card
    // until the answer is in.
    void thePendingCardAsksAgain()
    {
        Setup s;
        s.status = 404;
        s.card.show();
        QTRY_COMPARE(s.card.shownCard(), QStringLiteral("pending"));
        QCOMPARE(s.requests(), size_t(1));
        s.status = 200;
        s.tap();
        QCOMPARE(s.card.shownCard(), QString());
        QTRY_COMPARE(s.card.shownCard(), QStringLiteral("fortune"));
        QCOMPARE(s.requests(), size_t(2));
        QCOMPARE(s.starts, 2);
    }

    void aRefusedConnectionShowsThePendingCard()
    {
        // With the server stopped there is no HTTP status at all, yet the card ends where 404 and
        // 500 do. The second round shows that a repeated failure brings the tap target back.
        Setup s;
        s.f.server.stop();
        s.card.show();
        QTRY_COMPARE(s.card.shownCard(), QStringLiteral("pending"));
        s.tap();
        QCOMPARE(s.starts, 2);
        QCOMPARE(s.card.shownCard(), QString());
        QTRY_COMPARE(s.card.shownCard(), QStringLiteral("pending"));
    }

    void theOtherCardsLeadOn()
    {
        Setup s;
        s.status = 400;
        s.card.show();
        QTRY_COMPARE(s.card.shownCard(), QStringLiteral("birthInfo"));
        s.tap();
        QCOMPARE(s.profileEditors, 1);
        s.status = 200;
        s.start();
        QTRY_COMPARE(s.card.shownCard(), QStringLiteral("fortune"));
        s.tap();
        QCOMPARE(s.pages.size(), 1);
        QCOMPARE(s.pages[0].overallLevel, QStringLiteral("吉"));
    }

    // An answer to a request that was replaced never shows.
    void aReplacedRequestIsIgnored()
    {
        Setup s;
        s.status = 400;
        s.card.show();
        // start() below replaces s.fortune, so the first result is kept here to be watched on its
        // own.
        const DailySkyCard::Fortune first = s.fortune;
        s.status = 200;
        s.start();
        QTRY_COMPARE(s.card.shownCard(), QStringLiteral("fortune"));
        // Wait until the first request has ended as well; without this the last check could pass
        // before its answer had any chance to change the card.
        QTRY_VERIFY(first->finished());
        QCOMPARE(s.card.shownCard(), QStringLiteral("fortune"));
    }
};

QTEST_MAIN(TestDailySkyCard)
#include "tst_daily_sky_card.moc"
