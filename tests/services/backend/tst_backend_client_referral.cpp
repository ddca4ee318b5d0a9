/*
 * Covers the referral calls: which of them carry the token, what their results look like on
 * failure, and what they log. The two helpers take a pointer to a BackendClient method, so one
 * waiting routine serves several reads. Object reads give none on failure, list reads give an
 * empty array, and the payout gives false. The click report has no callback, so its tests poll the
 * server's records or the log instead.
 */
#include "backend_fixture.h"
#include "log_capture.h"

#include <QTest>

class TestBackendClientReferral : public QObject
{
    Q_OBJECT

    static std::optional<Json> object(BackendFixture &f, void (BackendClient::*read)(QObject *, std::function<void(std::optional<Json>)>))
    {
        // The parentheses around the member pointer expression are needed because a call binds
        // tighter than ".*". The star strips awaitResult's own optional and leaves the one the
        // client delivered.
        return *awaitResult<std::optional<Json>>([&](auto done) { (f.backend.*read)(&f.context, done); });
    }

    static Json list(BackendFixture &f, void (BackendClient::*read)(QObject *, std::function<void(Json)>))
    {
        // The list has no optional of its own: a failed read arrives as an empty array, so only
        // the log tells it from a real empty list.
        return *awaitResult<Json>([&](auto done) { (f.backend.*read)(&f.context, done); });
    }

private slots:
    void rewardRulesAndClickReportGoWithoutTokenWhileSignedIn()
    {
        BackendFixture f;
        addReferralRoutes(f.server);
        f.server.routeJson("GET", "/api/v1/affiliate/my-stats", {{"code", "AB12"}});
        f.backend.setToken(QStringLiteral("tok-1"));

        // A token is held during all three calls. The my-stats request does carry it, which shows
        // that its absence from the other two is the client's choice and not a missing token.
        QCOMPARE(object(f, &BackendClient::getRewardRules)->value("referrer_paid_pct", 0), 15);
        QCOMPARE(object(f, &BackendClient::getMyReferralStats)->value("code", ""), "AB12");
        f.backend.trackReferralClick(QStringLiteral("ab12"));
        // The click report offers nothing to wait on, so the test polls until the server has
        // recorded the request.
        QTRY_COMPARE(f.server.requestsTo("/api/v1/affiliate/track-click").size(), size_t(1));

        const RecordedRequest click = f.server.requestsTo("/api/v1/affiliate/track-click").at(0);
        QCOMPARE(click.method, std::string("POST"));
        // The code is sent as given; lower case isn't changed to upper case.
        QCOMPARE(click.body, std::string(R"({"code":"ab12"})"));
        QVERIFY(!click.hasHeader("Authorization"));
        QVERIFY(!f.server.requestsTo("/api/v1/affiliate/reward-rules").at(0).hasHeader("Authorization"));
        QCOMPARE(f.server.requestsTo("/api/v1/affiliate/my-stats").at(0).header("Authorization"),
                 std::string("Bearer tok-1"));
    }

    void listsComeFromItemsAndAnythingElseIsAnEmptyListWithALogLine_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("rows");
        QTest::newRow("items") << QByteArray(R"({"items":[{"status":"paid"},{"status":"signup"}]})") << 200 << 2;
        // A count of -1 stands for an empty list plus a log line. Zero would mean a valid list
        // without entries, which must not be logged.
        QTest::newRow("empty object") << QByteArray("{}") << 200 << -1;
        QTest::newRow("items not a list") << QByteArray(R"({"items":{"a":1}})") << 200 << -1;
        QTest::newRow("bare list") << QByteArray(R"([{"status":"paid"}])") << 200 << -1;
        QTest::newRow("server error") << QByteArray(R"({"detail":"boom"})") << 500 << -1;
    }

    void listsComeFromItemsAndAnythingElseIsAnEmptyListWithALogLine()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(int, rows);
        BackendFixture f;
        // Both list reads get the same answer, so each row checks that they follow the same rules.
        // The handlers refer to answer and status, which are declared before the fixture and so
        // outlive its server.
        for (const char *path : {"/api/v1/affiliate/my-referrals", "/api/v1/affiliate/my-commissions"})
            f.server.route("GET", path, [&](const RecordedRequest &) {
                FixtureResponse response = FixtureResponse::text(answer.toStdString(), status);
                // text() sends the row's bytes untouched; the content type is then set so that the
                // answer is still labelled as JSON.
                response.contentType = "application/json";
                return response;
            });
        LogCapture log;
        const Json referrals = list(f, &BackendClient::getMyReferrals);
        const Json commissions = list(f, &BackendClient::getMyCommissions);
        QVERIFY(referrals.is_array() && commissions.is_array());
        // For rows = 2 both lists must have 2 entries and no log line; for rows = -1 the expected
        // size becomes 0 and the log line is required.
        QCOMPARE(int(referrals.size()), std::max(rows, 0));
        QCOMPARE(int(commissions.size()), std::max(rows, 0));
        QCOMPARE(log.contains(QStringLiteral("获取邀请列表失败: ")), rows < 0);
        QCOMPARE(log.contains(QStringLiteral("获取返佣明细失败: ")), rows < 0);
    }

    void failedObjectReadsGiveNothingAndLogTheirOwnLine()
    {
        BackendFixture f;
        // An array with status 200 fails on its shape, while the two routes below fail on their
        // status. All three give none, each with its own log prefix.
        f.server.routeJson("GET", "/api/v1/affiliate/my-stats", Json::array({1}));
        f.server.routeJson("GET", "/api/v1/affiliate/my-commission", {{"detail", "no"}}, 403);
        f.server.routeJson("GET", "/api/v1/affiliate/reward-rules", {{"detail", "down"}}, 503);
        LogCapture log;
        QVERIFY(!object(f, &BackendClient::getMyReferralStats));
        QVERIFY(!object(f, &BackendClient::getMyCommission));
        QVERIFY(!object(f, &BackendClient::getRewardRules));
        QVERIFY(log.contains(QStringLiteral("获取邀请统计失败: response is not a JSON object")));
        QVERIFY(log.contains(QStringLiteral("获取返佣统计失败: HTTP 403")));
        QVERIFY(log.contains(QStringLiteral("获取奖励规则失败: HTTP 503")));
    }

    // The account is a bank card number: the request carries it, the log never.
    void payoutSendsMethodAndTrimmedAccountAndLogsOnlyTheMethod()
    {
        BackendFixture f;
        f.server.routeJson("POST", "/api/v1/affiliate/request-payout", {{"detail", "refused"}}, 400);
        f.backend.setToken(QStringLiteral("tok-1"));
        // The capture starts before the request, so the later check that the account is absent
        // covers everything logged during the refused payout.
        LogCapture log;
        const auto refused = awaitResult<bool>([&](auto done) {
            f.backend.requestPayout(QStringLiteral("bank"), QStringLiteral(" 6222020200112233 "), &f.context, done);
        });
        // The optional itself is compared with false, so a timeout, which leaves it empty, fails
        // the test instead of passing as a refusal.
        QCOMPARE(refused, false);
        // The account was passed with a space at each end; the body must hold it without them.
        QCOMPARE(f.server.requestsTo("/api/v1/affiliate/request-payout").at(0).body,
                 std::string(R"({"method":"bank","account":"6222020200112233"})"));
        QVERIFY(log.contains(QStringLiteral("申请提现失败 (bank): HTTP 400")));
        QVERIFY(!log.contains(QStringLiteral("6222020200112233")));

        // This replaces the 400 route, so the same call now succeeds and must deliver true.
        f.server.routeJson("POST", "/api/v1/affiliate/request-payout", {{"id", "p-1"}});
        QCOMPARE(awaitResult<bool>([&](auto done) {
                     f.backend.requestPayout(QStringLiteral("wechat"), QStringLiteral("abc"), &f.context, done);
                 }),
                 true);
    }

    void clickReportFailureIsOnlyLogged()
    {
        BackendFixture f;
        f.server.routeJson("POST", "/api/v1/affiliate/track-click", {{"detail", "down"}}, 502);
        LogCapture log;
        f.backend.trackReferralClick(QStringLiteral("AB12"));
        // The log line is the only sign of this failure, so the test polls for it while the event
        // loop runs.
        QTRY_VERIFY(log.contains(QStringLiteral("上报推广点击失败: HTTP 502")));
    }
};

QTEST_GUILESS_MAIN(TestBackendClientReferral)
#include "tst_backend_client_referral.moc"
