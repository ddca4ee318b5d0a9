#include "core/clock.h"
#include "core/http_transport.h"
#include "black_hole.h"
#include "fixture_server.h"

#include <QTest>


#include <memory>
#include <optional>


class TestHttpTransport : public QObject
{
    Q_OBJECT

    struct Setup
    {
        Setup() { server.start(); }
        HttpRequest request(const std::string &path) const
        {
            HttpRequest request;
            request.url = QUrl(server.baseUrl() + QString::fromStdString(path));
            return request;
        }
        FixtureServer server;
        ManualClock clock;
        HttpTransport transport{clock};
        QObject context;
    };

    static std::optional<HttpResult> run(Setup &setup, const HttpRequest &request,
                                         std::function<void(const QByteArray &)> onData = {})
    {
        std::optional<HttpResult> result;
        setup.transport.send(request, &setup.context, [&](const HttpResult &r) { result = r; }, std::move(onData));
        (void)QTest::qWaitFor([&] { return result.has_value(); }, 10'000);
        return result;
    }

private slots:
    void successCarriesStatusHeadersAndBody()
    {
        Setup setup;
        setup.server.route("POST", "/echo", [](const RecordedRequest &request) {
            FixtureResponse response = FixtureResponse::text(request.body, 201);
            response.headers.push_back({"X-Trace", "t1"});
            return response;
        });
        HttpRequest request = setup.request("/echo");
        request.method = "POST";
        request.body = "{\"a\":1}";
        request.headers.emplaceBack("X-Client", "orvessa");
        const auto result = run(setup, request);
        QVERIFY(result);
        QVERIFY2(result->ok(), qPrintable(result->error));
        QCOMPARE(result->status, 201);
        QCOMPARE(result->body, QByteArray("{\"a\":1}"));
        QCOMPARE(result->header("x-trace"), QByteArray("t1"));
        const auto recorded = setup.server.requests().at(0);
        QCOMPARE(recorded.method, std::string("POST"));
        QCOMPARE(recorded.header("X-Client"), std::string("orvessa"));
    }

    void failuresAreDescribedInTheWordsRetriesLookFor()
    {
        Setup setup;
        setup.server.route("GET", "/boom", [](const RecordedRequest &) { return FixtureResponse::text("oops", 503); });
        setup.server.route("GET", "/close", [](const RecordedRequest &) {
            FixtureResponse response = FixtureResponse::fail(FixtureResponse::Fault::Close);
            response.body = "{\"par";
            return response;
        });

        const auto http = run(setup, setup.request("/boom"));
        QCOMPARE(http->error, QStringLiteral("HTTP 503: oops"));
        QCOMPARE(http->status, 503);
        QCOMPARE(http->body, QByteArray("oops"));

        const auto closed = run(setup, setup.request("/close"));
        QCOMPARE(closed->error, QStringLiteral("Connection closed"));
    }

    void connectLimitEndsAConnectionThatNeverOpens()
    {
        Setup setup;
        BlackHole hole;
        HttpRequest request;
        request.url = QUrl(QStringLiteral("http://127.0.0.1:%1/health").arg(hole.port));
        request.connectTimeoutMs = 30'000;
        std::optional<HttpResult> result;
        HttpCall *call = setup.transport.send(request, &setup.context, [&](const HttpResult &r) { result = r; });
        QTRY_VERIFY(call->phase() == HttpCall::Phase::Connecting);
        setup.clock.advance(29'000);
        QTest::qWait(20);
        QVERIFY(!result);
        setup.clock.advance(1'000);
        QTRY_VERIFY(result.has_value());
        QCOMPARE(result->error, QStringLiteral("connection timeout"));
    }

    // Qt opens at most six connections to one host; a request queued behind
    // them has no connect limit running while it waits.
    void aQueuedRequestIsNotTimedWhileItWaitsForAConnection()
    {
        Setup setup;
        setup.server.route("GET", "/stall", [](const RecordedRequest &) {
            return FixtureResponse::fail(FixtureResponse::Fault::Stall);
        });
        HttpRequest request = setup.request("/stall");
        request.connectTimeoutMs = 30'000;
        QList<HttpCall *> calls;
        int finished = 0;
        for (int i = 0; i < 8; ++i)
            calls << setup.transport.send(request, &setup.context, [&](const HttpResult &) { ++finished; });
        QTRY_COMPARE(setup.server.requestCount(), size_t(6));
        QTest::qWait(50);
        QCOMPARE(calls[7]->phase(), HttpCall::Phase::Waiting);
        setup.clock.advance(60'000);
        QTest::qWait(50);
        QCOMPARE(finished, 0);
        for (HttpCall *call : calls)
            call->abort();
        QTRY_COMPARE(finished, 8);
    }

    void receiveLimitEndsASilentAnswer()
    {
        Setup setup;
        setup.server.route("GET", "/stall", [](const RecordedRequest &) {
            return FixtureResponse::fail(FixtureResponse::Fault::Stall);
        });
        HttpRequest request = setup.request("/stall");
        request.connectTimeoutMs = 30'000;
        request.receiveTimeoutMs = 180'000;
        std::optional<HttpResult> result;
        HttpCall *call = setup.transport.send(request, &setup.context, [&](const HttpResult &r) { result = r; });
        QTRY_VERIFY(call->phase() == HttpCall::Phase::Receiving);
        setup.clock.advance(179'000);
        QTest::qWait(20);
        QVERIFY(!result);
        setup.clock.advance(1'000);
        QTRY_VERIFY(result.has_value());
        QCOMPARE(result->error, QStringLiteral("receive timeout"));
    }

    void streamedBodyArrivesPieceByPiece()
    {
        Setup setup;
        setup.server.route("POST", "/stream", [](const RecordedRequest &) {
            return FixtureResponse::sse({{"data: {\"a\"", 0}, {":1}\n\n", 30}, {"data: [DONE]\n\n", 30}});
        });
        HttpRequest request = setup.request("/stream");
        request.method = "POST";
        QList<QByteArray> pieces;
        const auto result = run(setup, request, [&](const QByteArray &piece) { pieces << piece; });
        QVERIFY(result->ok());
        QVERIFY(result->body.isEmpty());
        QVERIFY(pieces.size() >= 2);
        QCOMPARE(pieces.join(), QByteArray("data: {\"a\":1}\n\ndata: [DONE]\n\n"));
    }

    void abortAndLostContext()
    {
        Setup setup;
        setup.server.route("GET", "/stall", [](const RecordedRequest &) {
            return FixtureResponse::fail(FixtureResponse::Fault::Stall);
        });
        std::optional<HttpResult> result;
        HttpCall *call = setup.transport.send(setup.request("/stall"), &setup.context,
                                              [&](const HttpResult &r) { result = r; });
        call->abort();
        QTRY_VERIFY(result.has_value());
        QCOMPARE(result->error, QStringLiteral("cancelled"));

        bool delivered = false;
        auto context = std::make_unique<QObject>();
        setup.transport.send(setup.request("/health"), context.get(), [&](const HttpResult &) { delivered = true; });
        context.reset();
        QTest::qWait(100);
        QVERIFY(!delivered);
    }
};

QTEST_GUILESS_MAIN(TestHttpTransport)
#include "tst_http_transport.moc"
