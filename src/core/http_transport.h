#pragma once

#include "core/clock.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <deque>
#include <functional>
#include <map>

class QNetworkAccessManager;
class QNetworkReply;

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpRequest
{
    QByteArray method = "GET";
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
    // Limits in milliseconds; 0 means none. The connect limit bounds two
    // stages, each on its own: the wait for a free connection (at most six
    // to one host are open at once) and the connecting itself. Send runs
    // until the request is out; receive is the longest silence after that,
    // the wait for the answer's head included.
    int connectTimeoutMs = 0;
    int sendTimeoutMs = 0;
    int receiveTimeoutMs = 0;
    // The largest answer body collected, in bytes; 0 means no limit. Pieces
    // handed to onData do not count.
    qint64 maxBodyBytes = 0;
};

struct HttpResult
{
    int status = 0;  // 0 when no response arrived
    HttpHeaders headers;
    QByteArray body;
    // Empty on success. Otherwise one of "Connection closed",
    // "connection timeout", "send timeout", "receive timeout",
    // "HTTP <code>: <body>", "answer too large (over <n> bytes)" or the
    // network layer's own text.
    QString error;

    bool ok() const { return error.isEmpty(); }
    QByteArray header(const QByteArray &name) const;
};

class HttpTransport;

// One request in flight. It deletes itself after delivering its result.
class HttpCall : public QObject
{
    Q_OBJECT
public:
    enum class Phase { Waiting, Connecting, Sending, Receiving, Done };

    Phase phase() const { return phase_; }
    // The answer's status and a header by name, once its head has arrived
    // (during onData); 0 and empty before.
    int responseStatus() const;
    QByteArray responseHeader(const QByteArray &name) const;
    // Ends the request; nothing is delivered.
    void abort();

private:
    friend class HttpTransport;
    HttpCall(HttpTransport &transport, const HttpRequest &request, QObject *context,
             std::function<void(const HttpResult &)> done, std::function<void(const QByteArray &)> onData);

    void start();
    void sendRequest();
    void readPiece();
    void enter(Phase phase);
    void armTimer(int ms, const QString &error);
    void fail(const QString &error);
    void finish();
    HttpResult result();

    HttpTransport &transport_;
    HttpRequest request_;
    QPointer<QObject> context_;
    std::function<void(const HttpResult &)> done_;
    std::function<void(const QByteArray &)> onData_;
    QNetworkReply *connecting_ = nullptr;  // opens the connection of a request without a body
    QNetworkReply *reply_ = nullptr;
    Phase phase_ = Phase::Waiting;
    bool started_ = false;
    Clock::TimerId timer_ = 0;
    QString forcedError_;
    QByteArray body_;
};

// Every HTTP call of the program goes through here. Results are delivered on
// the thread of the transport, only while `context` is alive.
//
// Requests to one host beyond the six connections it may have open wait
// here, in order, so that each request's limits start when it goes out.
class HttpTransport : public QObject
{
    Q_OBJECT
public:
    explicit HttpTransport(Clock &clock, QObject *parent = nullptr);

    // onData, when given, receives the body of a successful answer piece by
    // piece instead of collecting it in the result.
    HttpCall *send(const HttpRequest &request, QObject *context, std::function<void(const HttpResult &)> done,
                   std::function<void(const QByteArray &)> onData = {});

private:
    friend class HttpCall;
    struct Host
    {
        int open = 0;
        std::deque<QPointer<HttpCall>> waiting;
    };

    void release(HttpCall *call);
    static QString hostKey(const QUrl &url);

    Clock &clock_;
    QNetworkAccessManager *manager_;
    std::map<QString, Host> hosts_;
};
