/*
 * Turns each HTTP request into a RecordedRequest, stores it, and asks the scripted routes for a
 * FixtureResponse that is then sent, delayed, cut short or held open. A single handler, registered
 * for the supported methods, does this on the library's worker threads. `mutex_` guards the routes
 * and the recorded requests, while `stopMutex_` and its condition let stop() interrupt waiting
 * answers. start() must succeed before baseUrl() names a usable address.
 */
#include "fixture_server.h"

#include <httplib.h>

#include <QUrlQuery>

#include <algorithm>
#include <cctype>
#include <chrono>

namespace {

bool equalsIgnoringCase(const std::string &a, const std::string &b)
{
    // The sizes are compared first because std::equal reads as many characters from `b` as `a`
    // has. The casts are needed since tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// When a header was sent more than once, the first one in the recorded order is returned.
std::string RecordedRequest::header(const std::string &name) const
{
    for (const auto &[key, value] : headers) {
        if (equalsIgnoringCase(key, name))
            return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(const std::string &name) const
{
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto &pair) { return equalsIgnoringCase(pair.first, name); });
}

std::string RecordedRequest::queryValue(const std::string &name) const
{
    // Read as a web server reads a query: a bare '+' is a space.
    const QUrlQuery parsed(QString::fromStdString(query).replace(u'+', QStringLiteral("%20")));
    return parsed.queryItemValue(QString::fromStdString(name), QUrl::FullyDecoded).toStdString();
}

// Cuts at the next slash before decoding, so an encoded slash stays inside the segment. With
// prefix "/sessions/", the path "/sessions/a%2Fb/messages" gives "a/b". A path without the prefix
// gives an empty string.
std::string RecordedRequest::segmentAfter(const std::string &prefix) const
{
    if (path.rfind(prefix, 0) != 0)
        return {};
    const std::string rest = path.substr(prefix.size());
    return QUrl::fromPercentEncoding(QByteArray::fromStdString(rest.substr(0, rest.find('/')))).toStdString();
}

Json RecordedRequest::json() const
{
    // With exceptions switched off, a parse failure yields a discarded value, which is turned into
    // an ordinary null.
    Json value = Json::parse(body, nullptr, false);
    return value.is_discarded() ? Json() : value;
}

FixtureResponse FixtureResponse::json(const Json &body, int status)
{
    FixtureResponse response;
    response.status = status;
    response.body = body.dump();
    return response;
}

FixtureResponse FixtureResponse::text(const std::string &body, int status)
{
    FixtureResponse response;
    response.status = status;
    response.contentType = "text/plain; charset=utf-8";
    response.body = body;
    return response;
}

FixtureResponse FixtureResponse::sse(std::vector<FixtureChunk> chunks)
{
    FixtureResponse response;
    response.contentType = "text/event-stream";
    response.chunks = std::move(chunks);
    return response;
}

FixtureResponse FixtureResponse::fail(Fault fault)
{
    FixtureResponse response;
    response.fault = fault;
    return response;
}

FixtureResponse FixtureResponse::passOn()
{
    return fail(Fault::PassOn);
}

FixtureServer::FixtureServer() : server_(std::make_unique<httplib::Server>())
{
    // Small answers go out at once (no delayed-ACK wait), and an idle
    // keep-alive connection does not hold stop() for long.
    server_->set_tcp_nodelay(true);
    server_->set_keep_alive_timeout(1);
    const auto handle = [this](const httplib::Request &req, httplib::Response &res) {
        // Routes answer a Range header themselves (or ignore it); the
        // library would otherwise cut every body to the asked range.
        const_cast<httplib::Request &>(req).ranges.clear();
        RecordedRequest recorded;
        recorded.method = req.method;
        // Path and query are split from the raw target because the library's own `path` is already
        // decoded, and routes and tests rely on the encoded form.
        const auto question = req.target.find('?');
        recorded.path = req.target.substr(0, question);
        if (question != std::string::npos)
            recorded.query = req.target.substr(question + 1);
        for (const auto &[key, value] : req.headers) {
            // The library adds these entries to describe the connection; the client did not send
            // them.
            if (key != "REMOTE_ADDR" && key != "REMOTE_PORT" && key != "LOCAL_ADDR" && key != "LOCAL_PORT")
                recorded.headers.emplace_back(key, value);
        }
        recorded.body = req.body;
        {
            // The lock ends with this block, before the handler and its delay run; otherwise one
            // slow answer would block other requests and the test's own queries. Recording comes
            // first, so requests that end in a fault are counted too.
            std::lock_guard lock(mutex_);
            requests_.push_back(recorded);
        }

        FixtureResponse answer = dispatch(recorded);
        if (!sleepUnlessStopping(answer.delayMs))
            return;
        // The library compresses only the bare media types it knows.
        if (!compress_ && answer.contentType.find(';') == std::string::npos)
            answer.contentType += "; charset=utf-8";
        res.status = answer.status;
        for (const auto &[key, value] : answer.headers)
            res.set_header(key, value);

        switch (answer.fault) {
        case FixtureResponse::Fault::Close: {
            // The answer announces more bytes than it sends (the chunks, or
            // the body), then the connection drops: a cut the client cannot
            // mistake for a complete answer.
            auto pieces = std::make_shared<std::vector<FixtureChunk>>(answer.chunks);
            if (pieces->empty())
                pieces->push_back({answer.body, 0});
            // The surplus guarantees a short answer: a body of 10 bytes is announced as 1034, and
            // the connection ends after 10.
            size_t announced = 1024;
            for (const FixtureChunk &piece : *pieces)
                announced += piece.bytes.size();
            // The library calls the provider repeatedly, after this handler has returned, so the
            // position and the pieces live in shared pointers.
            auto next = std::make_shared<size_t>(0);
            res.set_content_provider(announced, answer.contentType,
                                     [this, pieces, next](size_t, size_t, httplib::DataSink &sink) {
                                         // Returning false before the announced length is reached
                                         // makes the library give up the connection.
                                         if (*next >= pieces->size())
                                             return false;
                                         const FixtureChunk &piece = (*pieces)[(*next)++];
                                         if (!sleepUnlessStopping(piece.delayMs))
                                             return false;
                                         return piece.bytes.empty() || sink.write(piece.bytes.data(), piece.bytes.size());
                                     });
            return;
        }
        case FixtureResponse::Fault::Stall:
            res.set_chunked_content_provider(answer.contentType, [this](size_t, httplib::DataSink &) {
                std::unique_lock lock(stopMutex_);
                // Holds a worker thread until stop() sets the flag, then ends the answer without
                // completing it.
                stopCondition_.wait(lock, [this] { return stopping_.load(); });
                return false;
            });
            return;
        case FixtureResponse::Fault::None:
        case FixtureResponse::Fault::PassOn:  // dispatch never returns it
            break;
        }

        if (answer.generated) {
            res.set_content_provider(answer.generatedLength, answer.contentType,
                                     [generated = answer.generated](size_t offset, size_t length,
                                                                    httplib::DataSink &sink) {
                                         // Makes at most 64 KiB per call; the library calls again
                                         // with a larger offset until `generatedLength` bytes are
                                         // sent.
                                         const std::string piece = generated(offset, std::min<size_t>(length, 64 * 1024));
                                         return sink.write(piece.data(), piece.size());
                                     });
            return;
        }
        if (answer.chunks.empty()) {
            res.set_content(answer.body, answer.contentType);
            return;
        }
        auto chunks = std::make_shared<std::vector<FixtureChunk>>(answer.chunks);
        auto next = std::make_shared<size_t>(0);
        res.set_chunked_content_provider(answer.contentType, [this, chunks, next](size_t, httplib::DataSink &sink) {
            if (*next >= chunks->size()) {
                // Marks the regular end of a chunked body; without it the client would go on
                // waiting for more.
                sink.done();
                return true;
            }
            const FixtureChunk &chunk = (*chunks)[(*next)++];
            if (!sleepUnlessStopping(chunk.delayMs))
                return false;
            return sink.write(chunk.bytes.data(), chunk.bytes.size());
        });
    };
    // The library hands HEAD requests to the Get handlers with their method unchanged, so routes
    // registered for "HEAD" are reached through this line.
    server_->Get(".*", handle);
    server_->Post(".*", handle);
    server_->Put(".*", handle);
    server_->Patch(".*", handle);
    server_->Delete(".*", handle);
    server_->Options(".*", handle);
}

FixtureServer::~FixtureServer()
{
    stop();
}

bool FixtureServer::start(int port)
{
    // Both branches leave a value of 0 or less on failure, which the check below relies on.
    // Binding happens before the thread starts, so the port is known when start() returns.
    if (port == 0)
        port_ = server_->bind_to_any_port("127.0.0.1");
    else
        port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
    if (port_ <= 0)
        return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() is a no-op until the server runs; wait so that it cannot be missed.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void FixtureServer::stop()
{
    {
        // The flag is atomic, yet it is set under the lock: a waiter that has just tested it but
        // is not yet asleep would otherwise miss the notification and sleep on.
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    // Waiting answers are woken before the join below, because the listening thread finishes only
    // after its workers do, and a stalled answer would keep it from ending.
    stopCondition_.notify_all();
    server_->stop();
    // Makes a second call harmless, such as the destructor's after an explicit stop(), and also a
    // call when the server never started.
    if (thread_.joinable())
        thread_.join();
}

QString FixtureServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

void FixtureServer::route(const std::string &method, const std::string &pathPattern, FixtureHandler handler)
{
    std::lock_guard lock(mutex_);
    // The pattern is compiled here, so a malformed one throws std::regex_error at registration and
    // not during a request.
    routes_.push_back({method, std::regex(pathPattern), std::move(handler)});
}

void FixtureServer::routeJson(const std::string &method, const std::string &pathPattern, const Json &body, int status)
{
    route(method, pathPattern, [body, status](const RecordedRequest &) { return FixtureResponse::json(body, status); });
}

// Collects copies of the matching handlers under the lock but calls them without it, so a handler
// may itself add routes or read the requests without a deadlock. They are tried from newest to
// oldest until one does not pass on; if none answers, the result is 404.
FixtureResponse FixtureServer::dispatch(const RecordedRequest &request)
{
    std::vector<FixtureHandler> handlers;  // newest first
    {
        std::lock_guard lock(mutex_);
        for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
            if (it->method == request.method && std::regex_match(request.path, it->pattern))
                handlers.push_back(it->handler);
        }
    }
    for (const FixtureHandler &handler : handlers) {
        FixtureResponse answer = handler(request);
        if (answer.fault != FixtureResponse::Fault::PassOn)
            return answer;
    }
    return FixtureResponse::json({{"detail", "Not Found"}}, 404);
}

// Returns true when the wait ran its full time and false once the server is stopping, so callers
// give up the answer. A wait of 500 ms interrupted after 100 returns false right then.
bool FixtureServer::sleepUnlessStopping(int ms)
{
    if (ms <= 0)
        return !stopping_;
    std::unique_lock lock(stopMutex_);
    return !stopCondition_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_.load(); });
}

// Returns a copy, so the caller can go through it while further requests arrive.
std::vector<RecordedRequest> FixtureServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<RecordedRequest> FixtureServer::requestsTo(const std::string &path) const
{
    std::lock_guard lock(mutex_);
    std::vector<RecordedRequest> matching;
    // Compares the encoded path exactly, without the query; unlike in route(), `path` is not a
    // pattern here.
    std::copy_if(requests_.begin(), requests_.end(), std::back_inserter(matching),
                 [&](const RecordedRequest &request) { return request.path == path; });
    return matching;
}

size_t FixtureServer::requestCount() const
{
    std::lock_guard lock(mutex_);
    return requests_.size();
}

// Forgets the requests only; the routes stay in place.
void FixtureServer::clearRequests()
{
    std::lock_guard lock(mutex_);
    requests_.clear();
}
