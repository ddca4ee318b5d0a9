/*
 * Checks how chart requests are sent and how their failures reach the caller, using a fixture
 * server that records each request. The two POST helpers wait for the callback and return what it
 * delivered. The chart calls report failure inside the result, as a map with an "error" key, while
 * the datablock call passes 4xx bodies through and gives none for a server error or an unreadable
 * answer. Routes, or the server stop, must be in place before the helper is called.
 */
#include "backend_fixture.h"
#include "log_capture.h"

#include <QTest>

class TestBackendClientCharts : public QObject
{
    Q_OBJECT

    static Json bazi(BackendFixture &f, const Json &body)
    {
        return *awaitResult<Json>([&](auto done) { f.backend.requestBaziChart(body, &f.context, done); });
    }

    static std::optional<Json> datablock(BackendFixture &f)
    {
        // There are two optional layers: the outer one is empty when awaitResult times out, the
        // inner one when the client reports failure. The star removes the outer one.
        return *awaitResult<std::optional<Json>>(
            [&](auto done) { f.backend.computeJyotishDatablock({{"birth", "1990-01-01 10:00"}}, &f.context, done); });
    }

private slots:
    void chartRequestPostsTheBodyWithTheToken()
    {
        BackendFixture f;
        f.backend.setToken(QStringLiteral("tok"));
        f.server.routeJson("POST", "/api/v1/bazi/chart", {{"paipan_result", "盘"}});
        const Json answer = bazi(f, {{"date", "1990-01-01"}, {"time", "10:00"}});
        QCOMPARE(answer.dump(), Json({{"paipan_result", "盘"}}).dump());
        const RecordedRequest request = f.server.requestsTo("/api/v1/bazi/chart").at(0);
        // The exact text is compared, so key order and the lack of spaces count as well as the
        // values.
        QCOMPARE(request.body, std::string(R"({"date":"1990-01-01","time":"10:00"})"));
        QCOMPARE(request.header("Authorization"), std::string("Bearer tok"));
    }

    void chartFailureCarriesTheDetailOrTheClientError_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        // A text detail is used as it stands, without quotes or the status code.
        QTest::newRow("text detail") << 400 << QByteArray(R"({"detail":"日期无效"})") << "日期无效";
        // A detail that isn't text is written back as compact JSON, so the field location isn't
        // lost.
        QTest::newRow("structured detail") << 422 << QByteArray(R"({"detail":[{"loc":["date"]}]})")
                                           << R"([{"loc":["date"]}])";
        // A body without a detail falls back to the status and the raw text: 500 and "oops" give
        // "HTTP 500: oops".
        QTest::newRow("no detail") << 500 << QByteArray("oops") << "HTTP 500: oops";
        // Success status and valid JSON still fail here, because a chart answer has to be an
        // object.
        QTest::newRow("not a map") << 200 << QByteArray("[1]") << "response is not a JSON object";
    }

    void chartFailureCarriesTheDetailOrTheClientError()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        BackendFixture f;
        // The handler refers to body and status by reference. Both are declared before the
        // fixture, so they outlive the server that calls it.
        f.server.route("POST", "/api/v1/bazi/chart", [&](const RecordedRequest &) {
            return FixtureResponse::text(body.toStdString(), status);
        });
        LogCapture log;
        QCOMPARE(bazi(f, Json::object()).dump(), Json({{"error", json::toStd(error)}}).dump());
        QVERIFY(log.contains(QStringLiteral("八字排盘失败: ") + error));
    }

    void chartFailureWithoutAnAnswerIsAnErrorMap()
    {
        BackendFixture f;
        // With the server stopped there is neither a status nor a detail. The wording then comes
        // from the transport, so the test asks only for a non-empty text.
        f.server.stop();
        const Json answer = bazi(f, Json::object());
        QVERIFY(answer.contains("error"));
        QVERIFY(!answer.at("error").get<std::string>().empty());
    }

    void getRequestsSendTheMapAsQuery()
    {
        BackendFixture f;
        f.server.routeJson("GET", "/api/v1/tieban/kaoke/present", {{"groups", Json::array()}});
        const auto answer = awaitResult<Json>([&](auto done) {
            // The values mix types: the number 3 must arrive as "3" and true as "true". The note
            // holds characters with a meaning of their own in a query; unescaped, "&" would end
            // the value and "#" would cut off the rest of the address.
            f.backend.requestKaokePresent({{"date", "1990-05-15"}, {"gender", "男"}, {"per_shichen", 3}, {"is_dst", true},
                                           {"note", "a+b c&d=e%f#"}},
                                          &f.context, done);
        });
        QVERIFY(answer && answer->contains("groups"));
        const RecordedRequest request = f.server.requestsTo("/api/v1/tieban/kaoke/present").at(0);
        QCOMPARE(request.queryValue("date"), std::string("1990-05-15"));
        QCOMPARE(request.queryValue("gender"), std::string("男"));
        QCOMPARE(request.queryValue("per_shichen"), std::string("3"));
        QCOMPARE(request.queryValue("is_dst"), std::string("true"));
        QCOMPARE(request.queryValue("note"), std::string("a+b c&d=e%f#"));
        QVERIFY(request.body.empty());
    }

    void jyotishPassesClientErrorBodiesThrough()
    {
        BackendFixture f;
        f.server.routeJson("POST", "/api/v1/jyotish/datablock", {{"ok", false}, {"detail", "纬度无效"}}, 422);
        const auto answer = datablock(f);
        // A 422 isn't treated as none here: the caller gets the server's body unchanged, including
        // "ok": false and the detail.
        QVERIFY(answer);
        QCOMPARE(answer->dump(), Json({{"ok", false}, {"detail", "纬度无效"}}).dump());
    }

    void jyotishServerErrorsGiveNone()
    {
        BackendFixture f;
        // The body is valid JSON, so it is the 500 alone that turns the result into none.
        f.server.routeJson("POST", "/api/v1/jyotish/datablock", {{"ok", false}}, 500);
        LogCapture log;
        QVERIFY(!datablock(f));
        QVERIFY(log.contains(QStringLiteral("[BackendClient] computeJyotishDatablock 失败: HTTP 500: ")));

        // A 200 answer that isn't JSON also gives none, but it is logged with a different word
        // from the HTTP failure above, so the two cases can be told apart.
        f.server.route("POST", "/api/v1/jyotish/datablock",
                       [](const RecordedRequest &) { return FixtureResponse::text("plain"); });
        QVERIFY(!datablock(f));
        QVERIFY(log.contains(QStringLiteral("[BackendClient] computeJyotishDatablock 异常: ")));
    }
};

QTEST_GUILESS_MAIN(TestBackendClientCharts)
#include "tst_backend_client_charts.moc"
