/*
 * Runs an HttpTransport against a FixtureServer, with sockets and event loop at work but the time
 * limits on a ManualClock, so limits of minutes are tested in moments. A call is Waiting,
 * Connecting or Receiving and ends in one HttpResult, unless it is aborted or loses its context,
 * which ends it silently. The tests on limits share one pattern: wait until the call has reached
 * its phase, advance to just short of the limit and see that nothing came, then advance the rest.
 */
#include "core/clock.h"
#include "core/http_transport.h"
#include "black_hole.h"
#include "fixture_server.h"

#include <QPointer>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>


namespace {

// A widget tells of its end from its own destructor, before the guards on it
// clear; this context does the same.
struct EarlyNotice : QObject
{
    // QObject's own destructor emits the signal once more, so a listener hears of the same end
    // twice.
    ~EarlyNotice() override { emit destroyed(this); }
};

}  // namespace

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
        // Declared after the clock it is built on, and so destroyed before it. The context below
        // goes first of all, so calls still open lose their context while the transport exists.
        HttpTransport transport{clock};
        QObject context;
    };

    // Takes the request and never answers, not even the head.
    static void routeHanging(FixtureServer &server, const std::string &path)
    {
        server.route("GET", path, [](const RecordedRequest &) {
            FixtureResponse response = FixtureResponse::json(Json::object());
            // The server is not given the manual clock, so advancing that clock brings this answer
            // no nearer.
            response.delayMs = 24 * 60 * 60 * 1000;
            return response;
        });
    }

    // Sends and turns the event loop until the callback has run. The manual clock stands still
    // meanwhile, so the ten real seconds are what bounds the wait; an empty optional means that no
    // result came. With onData the body goes there piece by piece and the body of the result stays
    // empty.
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
        // Set as X-Trace and asked for as x-trace: header names are looked up without regard to
        // case.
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
        // The error text joins status and body, and both stay readable by themselves as well.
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
        // Waits for the phase before moving the clock, since a limit counts from the clock's time
        // at which it is set.
        QTRY_VERIFY(call->phase() == HttpCall::Phase::Connecting);
        setup.clock.advance(29'000);
        // Gives the event loop a turn, so that a result coming too early would have time to
        // arrive.
        QTest::qWait(20);
        QVERIFY(!result);
        setup.clock.advance(1'000);
        QTRY_VERIFY(result.has_value());
        QCOMPARE(result->error, QStringLiteral("connection timeout"));
    }

    // Six requests to one host go out at once; the rest wait for a
    // connection, under the connect limit as a bound of its own. A request
    // that is out waits for the answer under the receive limit.
    void everyRequestToAHangingServerEndsWithinItsBound()
    {
        Setup setup;
        routeHanging(setup.server, "/hang");
        HttpRequest request = setup.request("/hang");
        request.connectTimeoutMs = 30'000;
        request.receiveTimeoutMs = 180'000;
        QList<HttpCall *> calls;
        // Sized before the first send: the callbacks write into this list by index, and it does
        // not grow afterwards.
        QList<std::optional<HttpResult>> results(13);
        for (int i = 0; i < 13; ++i)
            calls << setup.transport.send(request, &setup.context,
                                          [&results, i](const HttpResult &r) { results[i] = r; });
        // Reads through plain pointers, so it is used only while all thirteen calls are open; a
        // call that has ended may be gone.
        const auto inPhase = [&](HttpCall::Phase phase) {
            return int(std::count_if(calls.begin(), calls.end(),
                                     [phase](HttpCall *call) { return call->phase() == phase; }));
        };
        QTRY_COMPARE(inPhase(HttpCall::Phase::Receiving), 6);
        QCOMPARE(inPhase(HttpCall::Phase::Waiting), 7);
        QTRY_COMPARE(setup.server.requestCount(), size_t(6));

        setup.clock.advance(29'999);
        QTest::qWait(20);
        QVERIFY(std::none_of(results.begin(), results.end(), [](const auto &r) { return r.has_value(); }));
        // Reaches 30000 exactly. The seven waiting requests were bounded from the moment they were
        // sent; the six that are out have left the connect limit behind.
        setup.clock.advance(1);
        for (int i = 6; i < 13; ++i) {
            QTRY_VERIFY(results[i].has_value());
            QCOMPARE(results[i]->error, QStringLiteral("connection timeout"));
        }
        QVERIFY(std::none_of(results.begin(), results.begin() + 6, [](const auto &r) { return r.has_value(); }));

        // 149999 more brings the clock to 179999, one short of the receive limit, which began at 0
        // because the clock had not moved when the six went out.
        setup.clock.advance(179'999 - 30'000);
        QTest::qWait(20);
        QVERIFY(std::none_of(results.begin(), results.begin() + 6, [](const auto &r) { return r.has_value(); }));
        setup.clock.advance(1);
        for (int i = 0; i < 6; ++i) {
            QTRY_VERIFY(results[i].has_value());
            QCOMPARE(results[i]->error, QStringLiteral("receive timeout"));
        }
    }

    void aWaitingRequestGoesOutWhenAConnectionFrees()
    {
        Setup setup;
        routeHanging(setup.server, "/hang");
        setup.server.routeJson("GET", "/quick", {{"ok", true}});
        QList<HttpCall *> hanging;
        for (int i = 0; i < 6; ++i)
            hanging << setup.transport.send(setup.request("/hang"), &setup.context, [](const HttpResult &) {});
        std::optional<HttpResult> quick;
        HttpCall *waiting =
            setup.transport.send(setup.request("/quick"), &setup.context, [&](const HttpResult &r) { quick = r; });
        // Six requests are at the server though seven were sent: the quick one is held back. As
        // the clock stands still, what lets it out is the connection freed by the abort below.
        QTRY_COMPARE(setup.server.requestCount(), size_t(6));
        QCOMPARE(waiting->phase(), HttpCall::Phase::Waiting);
        hanging.first()->abort();
        QTRY_VERIFY(quick.has_value());
        QVERIFY2(quick->ok(), qPrintable(quick->error));
        QCOMPARE(quick->body, QByteArray("{\"ok\":true}"));
    }

    // Qt tells of no connection for a request without a body; the receive
    // limit still takes over from the connect limit once it is out.
    void receiveLimitEndsAGetThatIsNeverAnswered()
    {
        Setup setup;
        routeHanging(setup.server, "/hang");
        HttpRequest request = setup.request("/hang");
        request.connectTimeoutMs = 30'000;
        request.receiveTimeoutMs = 180'000;
        std::optional<HttpResult> result;
        HttpCall *call = setup.transport.send(request, &setup.context, [&](const HttpResult &r) { result = r; });
        QTRY_VERIFY(call->phase() == HttpCall::Phase::Receiving);
        // Passes 30000 on the way, so a connect limit still running would show here as an early
        // result.
        setup.clock.advance(179'000);
        QTest::qWait(20);
        QVERIFY(!result);
        setup.clock.advance(1'000);
        QTRY_VERIFY(result.has_value());
        QCOMPARE(result->error, QStringLiteral("receive timeout"));
    }

    void answersAboveTheBoundAreRefused_data()
    {
        QTest::addColumn<bool>("chunked");
        QTest::newRow("length announced") << false;
        QTest::newRow("length unknown, counted as it arrives") << true;
    }

    void answersAboveTheBoundAreRefused()
    {
        QFETCH(bool, chunked);
        Setup setup;
        const std::string piece(256 * 1024, 'x');
        setup.server.route("GET", "/big", [&](const RecordedRequest &) {
            if (!chunked)
                return FixtureResponse::text(std::string(5 * piece.size(), 'x'));
            FixtureResponse response = FixtureResponse::text({});
            for (int i = 0; i < 5; ++i)
                response.chunks.push_back({piece, 0});
            return response;
        });
        HttpRequest request = setup.request("/big");
        // Four pieces are 1048576 bytes and the answer has five, 1310720. With the length
        // announced the answer can be refused up front; without it, only once the bytes counted
        // pass the bound.
        request.maxBodyBytes = 4 * qint64(piece.size());
        const auto refused = run(setup, request);
        QVERIFY(refused);
        QCOMPARE(refused->error, QStringLiteral("answer too large (over 1048576 bytes)"));
        QVERIFY(refused->body.isEmpty());

        // Now the bound equals the size of the answer: the limit itself is still allowed.
        request.maxBodyBytes = 5 * qint64(piece.size());
        const auto accepted = run(setup, request);
        QVERIFY2(accepted->ok(), qPrintable(accepted->error));
        QCOMPARE(qint64(accepted->body.size()), request.maxBodyBytes);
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
        // Three pieces were sent, but neighbours may arrive joined, so only the joined content is
        // fixed. The first cut falls inside the JSON text: a piece need not be a whole event.
        QVERIFY(pieces.size() >= 2);
        QCOMPARE(pieces.join(), QByteArray("data: {\"a\":1}\n\ndata: [DONE]\n\n"));
    }

    void abortedOrLostCallsDeliverNothing()
    {
        Setup setup;
        routeHanging(setup.server, "/hang");
        bool delivered = false;
        QPointer<HttpCall> call = setup.transport.send(setup.request("/hang"), &setup.context,
                                                       [&](const HttpResult &) { delivered = true; });
        // Waits until the request has reached the server, so that the abort hits a call that is
        // under way.
        QTRY_COMPARE(setup.server.requestCount(), size_t(1));
        call->abort();
        QTRY_VERIFY(call.isNull());
        QVERIFY(!delivered);

        // A plain QObject clears the guards on it before it emits destroyed; EarlyNotice emits
        // first, while they still point to it. The call has to end silently in both orders.
        for (bool early : {false, true}) {
            std::unique_ptr<QObject> context(early ? new EarlyNotice : new QObject);
            QPointer<HttpCall> lost = setup.transport.send(setup.request("/hang"), context.get(),
                                                           [&](const HttpResult &) { delivered = true; });
            context.reset();
            QTRY_VERIFY(lost.isNull());
            QVERIFY(!delivered);
        }
    }
};

QTEST_GUILESS_MAIN(TestHttpTransport)
#include "tst_http_transport.moc"
