/*
 * Drives ContentFilter against a fixture server and a hand-moved clock, to pin down when the word
 * list is fetched, who decides a verdict and what is sent. A typical test sets the word and check
 * routes, builds a filter on the fixture's backend and sends a text through checkInput. The first
 * check also loads the list, so the routes have to be in place before it. Time limits are tested
 * by moving the ManualClock, so twelve hours cost no real waiting.
 */
#include "assistant/content_filter.h"
#include "backend_fixture.h"
#include "log_capture.h"

#include <QCoreApplication>
#include <QTest>

namespace {

const std::string wordsPath = "/api/v1/moderation/words";
const std::string checkPath = "/api/v1/moderation/check";
constexpr qint64 hourMs = 60LL * 60 * 1000;

// Registering the same route again later in a test changes what the next load receives, which the
// reload test relies on.
void serveWords(FixtureServer &server, const Json &words)
{
    server.routeJson("GET", wordsPath, {{"words", words}});
}

void serveVerdict(FixtureServer &server, const Json &reply, int status = 200)
{
    server.routeJson("POST", checkPath, reply, status);
}

// Turns the callback of checkInput into a return value by waiting for it. The optional says
// whether a verdict arrived, not whether it was a hit: QVERIFY(check(...)) passes for a harmless
// text too, so tests that care look at verdict->hit.
std::optional<FilterVerdict> check(ContentFilter &filter, BackendFixture &f, const QString &text,
                                   const std::optional<QString> &sessionId = std::nullopt)
{
    return awaitResult<FilterVerdict>(
        [&](auto done) { filter.checkInput(text, sessionId, &f.context, [done](const FilterVerdict &v) { done(v); }); });
}

Json numberedWords(int count)
{
    Json words = Json::array();
    for (int i = 0; i < count; ++i)
        words.push_back("词" + std::to_string(i));
    return words;
}

}  // namespace

class TestContentFilter : public QObject
{
    Q_OBJECT

private slots:
    // Entries are trimmed, and "s" picks the side: "out" and "in" join one list, while a plain
    // string or a missing "s" joins both. An unknown side, a blank word and a repeat add nothing.
    // That leaves 乙, 丙, 丁 for input and 甲, 乙, 丁 for output, hence the two counts of 3 in the log
    // line.
    void wordListEntriesJoinTheSidesTheyName()
    {
        BackendFixture f;
        ManualClock clock;
        serveWords(f.server, Json::array({{{"w", " 甲 "}, {"s", "out"}},
                                          "乙",
                                          {{"w", "丙"}, {"s", "in"}},
                                          {{"w", "丁"}},
                                          {{"w", "戊"}, {"s", "sideways"}},
                                          {{"w", "  "}},
                                          " 乙 "}));
        serveVerdict(f.server, {{"hit", false}});
        ContentFilter filter(f.backend, clock);
        LogCapture log;
        // The verdict itself is of no interest here; the check is made because it loads the list
        // that the direct matching calls below read.
        QVERIFY(check(filter, f, QStringLiteral("你好")));
        QVERIFY(log.contains(QStringLiteral("[ContentFilter] 词表已加载：输入侧 3 条 / 输出侧 3 条")));
        QCOMPARE(filter.matchInputWords(QStringLiteral("甲乙丙丁戊")), QStringList({"乙", "丙", "丁"}));
        QVERIFY(filter.outputHasBannedWord(QStringLiteral("……甲……")));
        QVERIFY(filter.outputHasBannedWord(QStringLiteral("丁")));
        // 丙 belongs to the input side alone and 戊 to neither, so a text holding both must pass as
        // output.
        QVERIFY(!filter.outputHasBannedWord(QStringLiteral("丙戊")));
        QVERIFY(!filter.outputHasBannedWord(QString()));
        QVERIFY(filter.matchInputWords(QString()).isEmpty());
    }

    void theVerdictComesFromTheServerAndFallsBackToTheLocalList_data()
    {
        QTest::addColumn<Json>("words");
        QTest::addColumn<int>("status");
        QTest::addColumn<Json>("reply");
        QTest::addColumn<bool>("hit");
        QTest::addColumn<QStringList>("matched");
        QTest::addColumn<QString>("source");

        // The question used with every row contains 毒品 but not 赌博, so a local decision has to name
        // exactly one word, and a server decision must not name it at all.
        const Json list = Json::array({"赌博", "毒品"});
        // The number 7 among the words must come out as the text "7" instead of being dropped or
        // failing the reply.
        QTest::newRow("server hit") << list << 200 << Json{{"hit", true}, {"words", {"服务端词", 7}}} << true
                                    << QStringList({"服务端词", "7"}) << "server";
        QTest::newRow("server pass despite local words") << list << 200 << Json{{"hit", false}} << false
                                                         << QStringList() << "server";
        // Only a JSON boolean counts as a hit. The reply is still a valid answer, so the source
        // stays "server" and the local list is not consulted.
        QTest::newRow("hit as text is no hit") << list << 200 << Json{{"hit", "true"}} << false << QStringList()
                                               << "server";
        QTest::newRow("server down, list decides") << list << 500 << Json{{"detail", "down"}} << true
                                                   << QStringList({"毒品"}) << "local";
        // Status 200 is not enough: a body that is not an object counts as a failed check, just
        // like a 500.
        QTest::newRow("reply not an object, list decides")
            << list << 200 << Json::array({true}) << true << QStringList({"毒品"}) << "local";
        // With neither a server answer nor local words the text passes, and the verdict still
        // arrives, marked "local".
        QTest::newRow("server down, no list") << Json::array() << 500 << Json{{"detail", "down"}} << false
                                              << QStringList() << "local";
    }

    void theVerdictComesFromTheServerAndFallsBackToTheLocalList()
    {
        QFETCH(Json, words);
        QFETCH(int, status);
        QFETCH(Json, reply);
        QFETCH(bool, hit);
        QFETCH(QStringList, matched);
        QFETCH(QString, source);

        BackendFixture f;
        ManualClock clock;
        serveWords(f.server, words);
        serveVerdict(f.server, reply, status);
        ContentFilter filter(f.backend, clock);
        LogCapture log;
        const std::optional<FilterVerdict> verdict = check(filter, f, QStringLiteral("问一下毒品的事"));
        QVERIFY(verdict);
        QCOMPARE(verdict->hit, hit);
        QCOMPARE(verdict->words, matched);
        QCOMPARE(verdict->source, source);
        // Checks both directions: the fallback line must be logged for local verdicts and must be
        // absent for server ones.
        QCOMPARE(log.contains(QStringLiteral("[ContentFilter] 服务端判定失败，降级本地词表: ")), source == "local");
    }

    void theInputCheckSendsItsFieldsInOrder()
    {
        BackendFixture f;
        ManualClock clock;
        serveWords(f.server, Json::array({"词"}));
        serveVerdict(f.server, {{"hit", false}});
        // The application version is global to the process, so it is set just for the two requests
        // and cleared again before the results are compared.
        QCoreApplication::setApplicationVersion(QStringLiteral("2.3.4"));
        ContentFilter filter(f.backend, clock);
        QVERIFY(check(filter, f, QStringLiteral("问题"), QStringLiteral("session-1")));
        QVERIFY(check(filter, f, QStringLiteral("第二问")));
        QCoreApplication::setApplicationVersion(QString());

        const auto checks = f.server.requestsTo(checkPath);
        QCOMPARE(checks.size(), size_t(2));
        // The dumped texts are compared instead of the values, so the order of the keys in the
        // dump counts as well.
        QCOMPARE(checks.at(0).json().dump(),
                 Json({{"text", "问题"},
                       {"direction", "input"},
                       {"action", "block"},
                       {"session_id", "session-1"},
                       {"platform", "windows"},
                       {"app_version", "2.3.4"}})
                     .dump());
        // Without a session the key is left out altogether, not sent as null or as an empty text.
        QVERIFY(!checks.at(1).json().contains("session_id"));
    }

    void aLocalVerdictListsAtMostTwentyWordsInListOrder()
    {
        BackendFixture f;
        ManualClock clock;
        const Json words = numberedWords(25);
        serveWords(f.server, words);
        serveVerdict(f.server, {{"detail", "down"}}, 503);
        ContentFilter filter(f.backend, clock);
        // The text names the words backwards, from 词24 down to 词0. A result that starts with 词0
        // and ends with 词19 therefore follows the list and not the text, and the cap of 20 drops
        // the last five words of the list.
        QString text;
        for (int i = 24; i >= 0; --i)
            text += QStringLiteral("词%1 ").arg(i);
        const std::optional<FilterVerdict> verdict = check(filter, f, text);
        QVERIFY(verdict && verdict->hit);
        QCOMPARE(verdict->words.size(), 20);
        QCOMPARE(verdict->words.front(), QStringLiteral("词0"));
        QCOMPARE(verdict->words.back(), QStringLiteral("词19"));
    }

    void aLoadedListIsTrustedForTwelveHours()
    {
        BackendFixture f;
        ManualClock clock;
        serveWords(f.server, Json::array({"词"}));
        serveVerdict(f.server, {{"hit", false}});
        ContentFilter filter(f.backend, clock);
        QVERIFY(check(filter, f, QStringLiteral("一")));
        // One millisecond short of twelve hours (43,199,999 ms) the list is still used without a
        // request. The single millisecond added below reaches the limit exactly, and that already
        // triggers the second load.
        clock.advance(12 * hourMs - 1);
        QVERIFY(check(filter, f, QStringLiteral("二")));
        QCOMPARE(f.server.requestsTo(wordsPath).size(), size_t(1));
        clock.advance(1);
        QVERIFY(check(filter, f, QStringLiteral("三")));
        QCOMPARE(f.server.requestsTo(wordsPath).size(), size_t(2));
    }

    // An empty list is an answer: it is trusted like any other, so a server
    // without words is not asked on every turn; a failure is tried again.
    void aFailedLoadIsTriedAgainAnEmptyOneIsTrustedBothKeepTheLists()
    {
        BackendFixture f;
        ManualClock clock;
        serveWords(f.server, Json::array({"旧词"}));
        // The check route fails throughout, so verdicts come from the local list. That makes it
        // visible whether 旧词 survived the later loads.
        serveVerdict(f.server, {{"detail", "down"}}, 500);
        ContentFilter filter(f.backend, clock);
        QVERIFY(check(filter, f, QStringLiteral("x")));
        // Past the twelve hours, so the next check has to load again and meets the failing route
        // set below.
        clock.advance(13 * hourMs);

        f.server.routeJson("GET", wordsPath, {{"detail", "boom"}}, 500);
        LogCapture log;
        QVERIFY(check(filter, f, QStringLiteral("x")));
        QVERIFY(log.contains(QStringLiteral("[ContentFilter] 词表加载失败: HTTP 500")));

        // An object without "words" counts as an empty list. The clock has not moved since the
        // failure, so this third request shows that a failed load is retried by the very next
        // check.
        f.server.routeJson("GET", wordsPath, Json::object());
        QVERIFY(check(filter, f, QStringLiteral("x")));
        QCOMPARE(f.server.requestsTo(wordsPath).size(), size_t(3));
        clock.advance(12 * hourMs - 1);
        // Twelve hours less one millisecond after the empty answer there is still no fourth
        // request, and 旧词 is still matched: the empty answer renewed the trust without clearing
        // the words.
        const std::optional<FilterVerdict> verdict = check(filter, f, QStringLiteral("含旧词"));
        QCOMPARE(f.server.requestsTo(wordsPath).size(), size_t(3));
        QVERIFY(verdict && verdict->hit);
        QCOMPARE(verdict->words, QStringList({"旧词"}));
        clock.advance(1);
        QVERIFY(check(filter, f, QStringLiteral("x")));
        QCOMPARE(f.server.requestsTo(wordsPath).size(), size_t(4));
    }

    void concurrentChecksShareOneWordListRequest()
    {
        BackendFixture f;
        ManualClock clock;
        f.server.route("GET", wordsPath, [](const RecordedRequest &) {
            FixtureResponse response = FixtureResponse::json({{"words", {"词"}}});
            // The delay keeps the first load under way while the loop below starts the other two
            // checks; an instant answer could let them find the list already loaded.
            response.delayMs = 100;
            return response;
        });
        serveVerdict(f.server, {{"hit", false}});
        ContentFilter filter(f.backend, clock);
        int verdicts = 0;
        for (int i = 0; i < 3; ++i)
            filter.checkInput(QStringLiteral("问"), std::nullopt, &f.context, [&](const FilterVerdict &) { ++verdicts; });
        QTRY_COMPARE(verdicts, 3);
        QCOMPARE(f.server.requestsTo(wordsPath).size(), size_t(1));
    }

    void aSlowWordListHoldsTheCheckNoLongerThanThreeSeconds()
    {
        BackendFixture f;
        ManualClock clock;
        // The list request is accepted but stalls, so what releases the check is the time limit
        // and not an error.
        f.server.route("GET", wordsPath,
                       [](const RecordedRequest &) { return FixtureResponse::fail(FixtureResponse::Fault::Stall); });
        serveVerdict(f.server, {{"hit", true}, {"words", {"词"}}});
        ContentFilter filter(f.backend, clock);
        std::optional<FilterVerdict> verdict;
        filter.checkInput(QStringLiteral("问"), std::nullopt, &f.context, [&](const FilterVerdict &v) { verdict = v; });
        // The request has to be out before the clock moves, so that the wait being measured has
        // begun.
        QTRY_COMPARE(f.server.requestsTo(wordsPath).size(), size_t(1));
        clock.advance(2999);
        // Gives a check released too early the chance to show itself before its absence is tested
        // at 2,999 ms.
        QCoreApplication::processEvents();
        QVERIFY(f.server.requestsTo(checkPath).empty());

        clock.advance(1);
        QTRY_VERIFY(verdict.has_value());
        QVERIFY(verdict->hit);
        // Giving up on the word list does not mean falling back to it: the server is still asked,
        // and its answer is used.
        QCOMPARE(verdict->source, QStringLiteral("server"));
    }

    void aBlockedAnswerIsReportedAndAFailedReportIsOnlyLogged()
    {
        BackendFixture f;
        ManualClock clock;
        serveVerdict(f.server, {{"detail", "down"}}, 500);
        ContentFilter filter(f.backend, clock);
        LogCapture log;
        // reportOutput takes no callback, so the log line is the only sign of failure the test can
        // wait for.
        filter.reportOutput(QStringLiteral("部分回答"), QStringLiteral("s-9"));
        QTRY_VERIFY(log.contains(QStringLiteral("[ContentFilter] 输出侧回报失败: HTTP 500")));
        const Json body = f.server.requestsTo(checkPath).front().json();
        QCOMPARE(body.value("direction", ""), std::string("output"));
        QCOMPARE(body.value("action", ""), std::string("replace"));
        QCOMPARE(body.value("session_id", ""), std::string("s-9"));
        QCOMPARE(body.value("text", ""), std::string("部分回答"));
        // A report needs no matching, so it must not cause the word list to be loaded.
        QVERIFY(f.server.requestsTo(wordsPath).empty());
    }
};

QTEST_GUILESS_MAIN(TestContentFilter)
#include "tst_content_filter.moc"
