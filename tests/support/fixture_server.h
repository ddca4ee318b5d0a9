#pragma once

#include "core/json.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

// One request as the fixture server received it.
struct RecordedRequest
{
    std::string method;
    std::string path;   // as sent, still percent-encoded
    std::string query;  // raw query string, without "?"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // Header value by case-insensitive name; empty when absent.
    std::string header(const std::string &name) const;
    bool hasHeader(const std::string &name) const;
    // One query value, decoded as a web server decodes it.
    std::string queryValue(const std::string &name) const;
    // The path segment after `prefix`, percent-decoded.
    std::string segmentAfter(const std::string &prefix) const;
    Json json() const;  // the body decoded; null when it is not JSON
};

struct FixtureChunk
{
    std::string bytes;
    int delayMs = 0;  // wait before this chunk is written
};

struct FixtureResponse
{
    enum class Fault {
        None,
        Close,  // sends the status line, headers and `body` (or the `chunks`), then drops the connection
        Stall,  // sends the status line and headers, then nothing until the server stops
        PassOn, // not an answer: the next earlier matching route answers instead
    };

    int status = 200;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // When not empty the answer is sent chunked, one write per chunk.
    std::vector<FixtureChunk> chunks;
    Fault fault = Fault::None;
    int delayMs = 0;  // wait before answering at all
    // When set, the body is `generatedLength` bytes made piece by piece as
    // they are sent (never held whole): generated(offset, length).
    std::function<std::string(size_t, size_t)> generated;
    size_t generatedLength = 0;

    static FixtureResponse json(const Json &body, int status = 200);
    static FixtureResponse text(const std::string &body, int status = 200);
    // Server-sent events; each chunk is written as given.
    static FixtureResponse sse(std::vector<FixtureChunk> chunks);
    static FixtureResponse fail(Fault fault);
    // Lets the earlier routes answer, so a scripted fault can sit on top of
    // the canned routes and step aside after a few requests.
    static FixtureResponse passOn();
};

using FixtureHandler = std::function<FixtureResponse(const RecordedRequest &)>;

// A loopback HTTP server in its own thread with routes scripted by the test.
// Every request is recorded. Routes added later take precedence, so a test
// can override a canned route.
class FixtureServer
{
public:
    FixtureServer();
    ~FixtureServer();

    // port 0 picks a free port. Returns false when it cannot listen.
    bool start(int port = 0);
    void stop();

    int port() const { return port_; }
    QString baseUrl() const;

    // pathPattern is a regular expression matched against the whole path.
    void route(const std::string &method, const std::string &pathPattern, FixtureHandler handler);
    void routeJson(const std::string &method, const std::string &pathPattern, const Json &body, int status = 200);

    // Answers compressed as the client accepts (the default) or sent as they
    // are: the library picks brotli at its slowest setting, which takes far
    // longer than what a benchmark measures.
    void setCompression(bool on) { compress_ = on; }

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsTo(const std::string &path) const;
    size_t requestCount() const;
    void clearRequests();

private:
    struct Route
    {
        std::string method;
        std::regex pattern;
        FixtureHandler handler;
    };

    FixtureResponse dispatch(const RecordedRequest &request);
    bool sleepUnlessStopping(int ms);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::vector<Route> routes_;
    std::vector<RecordedRequest> requests_;

    std::mutex stopMutex_;
    std::condition_variable stopCondition_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> compress_{true};
};
