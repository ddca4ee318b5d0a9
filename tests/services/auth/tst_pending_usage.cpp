#include "backend_fixture.h"
#include "log_capture.h"

#include "services/auth/current_user.h"
#include "services/auth/pending_usage.h"
#include "services/auth/usage_queue_rules.h"
#include "services/auth/usage_reporter.h"

#include <QTest>

namespace {

constexpr qint64 kDayMs = 86'400'000;
const QDateTime kNow = QDateTime::fromMSecsSinceEpoch(1'767'000'000'000, Qt::UTC);

Json record(const std::string &mid, qint64 total = 10, Json ts = kNow.toMSecsSinceEpoch())
{
    return {{"mid", mid}, {"model", "m"}, {"p", 6}, {"pc", 1}, {"c", 4}, {"t", total}, {"ts", ts}};
}

Json queueOf(int count)
{
    Json queue = Json::array();
    for (int i = 0; i < count; ++i)
        queue.push_back(record("r" + std::to_string(i)));
    return queue;
}

std::vector<std::string> mids(const Json &queue)
{
    std::vector<std::string> out;
    for (const Json &r : queue)
        out.push_back(r.at("mid").get<std::string>());
    return out;
}

// The queue service against the fixture server, with time standing still.
struct UsageFixture : BackendFixture
{
    ManualClock manual{kNow};
    PendingUsage pending{backend, manual};

    int flush(const QString &user = QStringLiteral("u1"))
    {
        return *awaitResult<int>([&](auto done) { pending.flushPendingUsage(user, done); });
    }
    void routeUsage(int status, int delayMs = 0)
    {
        server.route("POST", "/api/v1/usage/record", [status, delayMs](const RecordedRequest &) {
            FixtureResponse response = FixtureResponse::json({{"ok", status < 400}}, status);
            response.delayMs = delayMs;
            return response;
        });
    }
};

}  // namespace

class TestPendingUsage : public QObject
{
    Q_OBJECT

private slots:
    void sameMessageAndTotalIsQueuedOnce()
    {
        AddOutcome first = addQueued(Json::array(), record("m1", 10));
        QCOMPARE(first.toString(), QStringLiteral("AddOutcome(added: true, len: 1)"));
        const AddOutcome again = addQueued(first.queue, record("m1", 10));
        QCOMPARE(again.toString(), QStringLiteral("AddOutcome(added: false, len: 1)"));
        QCOMPARE(addQueued(first.queue, record("m1", 11)).toString(), QStringLiteral("AddOutcome(added: true, len: 2)"));
    }

    void hundredFirstRecordPushesOutTheOldest()
    {
        const AddOutcome outcome = addQueued(queueOf(100), record("new"));
        QVERIFY(outcome.added);
        QCOMPARE(outcome.queue.size(), size_t(100));
        QCOMPARE(mids(outcome.queue).front(), std::string("r1"));
        QCOMPARE(mids(outcome.queue).back(), std::string("new"));
    }

    // Each character is one send answer: s sent, f failed.
    void resendStopsAtTheLimits_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("remain");
        QTest::addColumn<int>("attempts");
        QTest::newRow("25 fresh") << 25 << QString(25, QLatin1Char('s')) << 20 << 5 << 20;
        QTest::newRow("three failures") << 5 << "fffff" << 0 << 5 << 3;
        QTest::newRow("failures apart") << 6 << "ffsffs" << 2 << 4 << 6;
        QTest::newRow("third failure after a success") << 6 << "sfffss" << 1 << 5 << 4;
        QTest::newRow("twenty attempts with failures") << 22 << "fsfsfsfsfsfsfsfsfsfsss" << 10 << 12 << 20;
    }
    void resendStopsAtTheLimits()
    {
        QFETCH(int, records);
        QFETCH(QString, answers);
        QFETCH(int, sent);
        QFETCH(int, remain);
        QFETCH(int, attempts);
        int asked = 0;
        std::optional<FlushOutcome> outcome;
        resendQueued(
            queueOf(records), kNow.toMSecsSinceEpoch(),
            [&](const Json &, std::function<void(bool)> done) { done(answers.at(asked++) == QLatin1Char('s')); },
            [&](FlushOutcome o) { outcome = o; });
        QVERIFY(outcome);
        QCOMPARE(outcome->toString(), QStringLiteral("FlushOutcome(sent: %1, remain: %2)").arg(sent).arg(remain));
        QCOMPARE(asked, attempts);
    }

    void keptRecordsStayInQueueOrder()
    {
        std::optional<FlushOutcome> outcome;
        resendQueued(
            queueOf(6), kNow.toMSecsSinceEpoch(),
            [](const Json &r, std::function<void(bool)> done) { done(r.at("mid") == "r1" || r.at("mid") == "r4"); },
            [&](FlushOutcome o) { outcome = o; });
        QCOMPARE(mids(outcome->remaining), (std::vector<std::string>{"r0", "r2", "r3", "r5"}));
    }

    void weekOldRecordIsDroppedUnsent()
    {
        Json queue = Json::array({record("old", 10, kNow.toMSecsSinceEpoch() - 8 * kDayMs),
                                  record("text-ts", 10, "yesterday"),
                                  record("edge", 10, kNow.toMSecsSinceEpoch() - 7 * kDayMs), record("fresh")});
        std::vector<std::string> sentMids;
        std::optional<FlushOutcome> outcome;
        resendQueued(
            queue, kNow.toMSecsSinceEpoch(),
            [&](const Json &r, std::function<void(bool)> done) {
                sentMids.push_back(r.at("mid").get<std::string>());
                done(true);
            },
            [&](FlushOutcome o) { outcome = o; });
        QCOMPARE(sentMids, (std::vector<std::string>{"text-ts", "edge", "fresh"}));
        QCOMPARE(outcome->toString(), QStringLiteral("FlushOutcome(sent: 3, remain: 0)"));
    }

    void flushSendsTwentyOfTwentyFiveAndKeepsTheRest()
    {
        UsageFixture f;
        f.routeUsage(200);
        f.pending.writeUsageQueue("u1", queueOf(25));
        LogCapture log;
        QCOMPARE(f.flush(), 20);
        QVERIFY(log.contains(QStringLiteral("📤 [PendingUsage] 补发 20 笔，剩余 5 笔")));
        QCOMPARE(mids(f.pending.readUsageQueue("u1")), (std::vector<std::string>{"r20", "r21", "r22", "r23", "r24"}));
        QCOMPARE(f.server.requestsTo("/api/v1/usage/record").at(0).body,
                 std::string(R"({"message_id":"r0","model":"m","prompt_tokens":6,"completion_tokens":4,)"
                             R"("total_tokens":10,"prompt_cache_tokens":1})"));

        QCOMPARE(f.flush(), 5);
        QVERIFY(!f.backend.prefsGetString("pending_usage_v1_u1"));
    }

    void unreachableServerGetsThreeAttemptsAndKeepsEverything()
    {
        UsageFixture f;
        f.routeUsage(502);
        f.pending.writeUsageQueue("u1", queueOf(5));
        LogCapture log;
        QCOMPARE(f.flush(), 0);
        QCOMPARE(f.server.requestsTo("/api/v1/usage/record").size(), size_t(3));
        QCOMPARE(f.pending.readUsageQueue("u1").size(), size_t(5));
        QCOMPARE(log.count(QStringLiteral("上报用量失败: HTTP 502")), 3);
        QVERIFY(log.contains(QStringLiteral("📤 [PendingUsage] 补发 0 笔，剩余 5 笔")));
    }

    void recordWithMissingFieldsIsSentWithDefaults()
    {
        UsageFixture f;
        f.routeUsage(200);
        f.pending.writeUsageQueue("u1", Json::array({Json{{"t", 3}}}));
        QCOMPARE(f.flush(), 1);
        QCOMPARE(f.server.requestsTo("/api/v1/usage/record").at(0).body,
                 std::string(R"({"model":"","prompt_tokens":0,"completion_tokens":0,"total_tokens":3,)"
                             R"("prompt_cache_tokens":0})"));
    }

    void flushWithoutUserTouchesNothing()
    {
        UsageFixture f;
        f.routeUsage(200);
        f.backend.prefsSetString("pending_usage_v1_", json::toBytes(queueOf(1)));
        QCOMPARE(f.flush(QString()), 0);
        QVERIFY(f.backend.prefsGetString("pending_usage_v1_"));
        QCOMPARE(f.server.requestCount(), size_t(0));
    }

    void enqueueDuringAFlushWaitsForIt()
    {
        UsageFixture f;
        f.routeUsage(200, 100);
        f.pending.writeUsageQueue("u1", queueOf(2));
        std::optional<int> sent, second;
        bool enqueued = false;
        f.pending.flushPendingUsage("u1", [&](int n) { sent = n; });
        f.pending.flushPendingUsage("u1", [&](int n) { second = n; });
        QCOMPARE(second, std::optional<int>(0));
        f.pending.enqueueUsage("u1", "late", "m", UsageCounts{5, 3, 8, 0}, [&] { enqueued = true; });
        QVERIFY(!enqueued);
        QTRY_VERIFY(sent && enqueued);
        QCOMPARE(*sent, 2);
        QCOMPARE(mids(f.pending.readUsageQueue("u1")), std::vector<std::string>{"late"});
        QCOMPARE(f.server.requestsTo("/api/v1/usage/record").size(), size_t(2));
    }

    void enqueueLogsAndRefusesUnusableRecords()
    {
        UsageFixture f;
        LogCapture log;
        const UsageCounts counts{5, 3, 8, 0};
        f.pending.enqueueUsage("", "m1", "m", counts);
        QVERIFY(log.contains(QStringLiteral("⚠️ [PendingUsage] 无 userId，放弃入队（这笔用量会丢失）")));
        f.pending.enqueueUsage("u1", "", "m", counts);
        QVERIFY(log.contains(QStringLiteral("⚠️ [PendingUsage] 无 messageId，放弃入队（无法幂等，重发会重复计费）")));
        f.pending.enqueueUsage("u1", "m1", "m", UsageCounts{});
        QVERIFY(f.pending.readUsageQueue("u1").empty());

        f.pending.enqueueUsage("u1", "m1", "m", counts);
        f.pending.enqueueUsage("u1", "m1", "m", counts);
        QCOMPARE(log.count(QStringLiteral("📥 [PendingUsage] 已入队 1 笔（当前 1 笔待补）")), 1);
        QCOMPARE(f.pending.readUsageQueue("u1").at(0).dump(),
                 std::string(R"({"mid":"m1","model":"m","p":5,"pc":0,"c":3,"t":8,"ts":)") +
                     std::to_string(kNow.toMSecsSinceEpoch()) + "}");
    }

    void userIdCannotLeaveItsOwnKey()
    {
        UsageFixture f;
        const QString user = QStringLiteral("../a/b\\c");
        f.pending.enqueueUsage(user, "m1", "m", UsageCounts{5, 3, 8, 0});
        QCOMPARE(f.pending.readUsageQueue(user).size(), size_t(1));
        QSettings &settings = f.preferences.settings();
        QVERIFY(settings.childGroups().isEmpty());
        QCOMPARE(settings.childKeys(), QStringList{QStringLiteral("pending_usage_v1_..%2Fa%2Fb%5Cc")});
        QVERIFY(f.pending.readUsageQueue(QStringLiteral("../a")).empty());
    }

    void unreadableQueueCountsAsEmpty_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("logged");
        QTest::newRow("not json") << "[{" << 0 << true;
        QTest::newRow("not an array") << R"({"mid":"x"})" << 0 << false;
        QTest::newRow("mixed elements") << R"([1,{"mid":"a"},"x",{"mid":"b"}])" << 2 << false;
    }
    void unreadableQueueCountsAsEmpty()
    {
        QFETCH(QString, stored);
        QFETCH(int, length);
        QFETCH(bool, logged);
        UsageFixture f;
        f.backend.prefsSetString("pending_usage_v1_u1", stored);
        LogCapture log;
        QCOMPARE(int(f.pending.readUsageQueue("u1").size()), length);
        QCOMPARE(log.contains(QStringLiteral("⚠️ [PendingUsage] 读取失败: ")), logged);
    }

    void turnUsageGoesToTheQueueOnlyWhenTheReportFails()
    {
        UsageFixture f;
        CurrentUser current{QStringLiteral("u1"), QString()};
        UsageReporter reporter(f.backend, f.pending, current, [] { return QStringLiteral("deepseek-chat"); });
        const auto report = [&](const QString &mid) {
            return awaitResult<bool>([&](auto done) {
                reporter.recordTurnUsage(UsageCounts{100, 20, 120, 64}, mid, [done] { done(true); });
            });
        };

        f.routeUsage(500);
        LogCapture log;
        QVERIFY(report("m1"));
        QVERIFY(log.contains(QStringLiteral("⚠️ Token 用量上报失败，转入本地补报队列")));
        QCOMPARE(mids(f.pending.readUsageQueue("u1")), std::vector<std::string>{"m1"});
        QVERIFY(f.pending.readUsageQueue("u1").at(0).at("model") == "deepseek-chat");

        f.routeUsage(200);
        QVERIFY(report("m2"));
        QTRY_VERIFY(f.pending.readUsageQueue("u1").empty());
        const auto bodies = f.server.requestsTo("/api/v1/usage/record");
        QCOMPARE(bodies.size(), size_t(3));
        QCOMPARE(bodies.at(1).body, std::string(R"({"message_id":"m2","model":"deepseek-chat","prompt_tokens":100,)"
                                                R"("completion_tokens":20,"total_tokens":120,"prompt_cache_tokens":64})"));
        QVERIFY(bodies.at(2).json().at("message_id") == "m1");
    }
};

QTEST_GUILESS_MAIN(TestPendingUsage)
#include "tst_pending_usage.moc"
