#pragma once

#include "core/clock.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpRequest
{
    QByteArray method = "GET";
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
    // Limits in milliseconds; 0 means none. Connect runs from the moment a
    // socket starts connecting (not while the request waits for a free
    // connection) until the request starts going out, send until it is out,
    // receive is the longest silence while the answer arrives.
    int connectTimeoutMs = 0;
    int sendTimeoutMs = 0;
    int receiveTimeoutMs = 0;
};

struct HttpResult
{
    int status = 0;  // 0 when no response arrived
    HttpHeaders headers;
    QByteArray body;
    // Empty on success. Otherwise one of "Connection closed",
    // "connection timeout", "send timeout", "receive timeout",
    // "HTTP <code>: <body>", "cancelled" or the network layer's own text.
    QString error;

    bool ok() const { return error.isEmpty(); }
    QByteArray header(const QByteArray &name) const;
};

// One request in flight. It deletes itself after delivering its result.
class HttpCall : public QObject
{
    Q_OBJECT
public:
    enum class Phase { Waiting, Connecting, Sending, Receiving, Done };

    Phase phase() const { return phase_; }
    // Ends the request; the result is delivered with the error "cancelled".
    void abort();

private:
    friend class HttpTransport;
    HttpCall(QNetworkReply *reply, const HttpRequest &request, Clock &clock, QObject *context,
             std::function<void(const HttpResult &)> done, std::function<void(const QByteArray &)> onData);

    void enter(Phase phase);
    void armTimer(int ms, const QString &error);
    void fail(const QString &error);
    void finish();

    QNetworkReply *reply_;
    HttpRequest request_;
    Clock &clock_;
    QPointer<QObject> context_;
    std::function<void(const HttpResult &)> done_;
    std::function<void(const QByteArray &)> onData_;
    Phase phase_ = Phase::Waiting;
    Clock::TimerId timer_ = 0;
    QString forcedError_;
    QByteArray body_;
};

// Every HTTP call of the program goes through here. Results are delivered on
// the thread of the transport, only while `context` is alive.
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
    Clock &clock_;
    QNetworkAccessManager *manager_;
};
