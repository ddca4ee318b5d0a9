/*
 * Runs HTTP requests through one QNetworkAccessManager, at most six open per host, and times each
 * stage with the injected clock. send() starts a call or queues it; start() opens the connection,
 * sendRequest() issues the request, and the reply's signals drive the phases on to finish().
 * Errors, timeouts and aborts end there too, and the Done phase turns later signals into no-ops.
 * finish() lets release() free the slot and start the next waiting call, and only then delivers
 * the result.
 */
#include "core/http_transport.h"

#include "core/url_path.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// Qt's limit of open HTTP/1.1 connections to one host.
constexpr int connectionsPerHost = 6;

// HTTP/1.1 only: the connection limit and the stages above are those of
// one connection per request.
QNetworkRequest networkRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Zero turns Qt's own transfer timeout off, which leaves the time limits to the call's clock
    // timers.
    request.setTransferTimeout(0);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

}  // namespace

QByteArray HttpResult::header(const QByteArray &name) const
{
    // The first match wins. An absent header and one with an empty value look the same to the
    // caller.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

HttpTransport::HttpTransport(Clock &clock, QObject *parent)
    : QObject(parent), clock_(clock), manager_(new QNetworkAccessManager(this))
{
}

QString HttpTransport::hostKey(const QUrl &url)
{
    // An address without a port and one that spells out the scheme's default share a key, and so
    // share the six slots.
    return url.scheme().toLower() + QLatin1String("://") + url.host() + QLatin1Char(':') +
           QString::number(effectivePort(url));
}

HttpCall *HttpTransport::send(const HttpRequest &request, QObject *context,
                              std::function<void(const HttpResult &)> done,
                              std::function<void(const QByteArray &)> onData)
{
    // The call deletes itself after finish(), so a caller that keeps the returned pointer needs a
    // QPointer.
    auto *call = new HttpCall(*this, request, context, std::move(done), std::move(onData));
    Host &host = hosts_[hostKey(request.url)];
    if (host.open < connectionsPerHost) {
        ++host.open;
        call->start();
    } else {
        host.waiting.push_back(call);
    }
    return call;
}

void HttpTransport::release(HttpCall *call)
{
    Host &host = hosts_[hostKey(call->request_.url)];
    // A call that ends while still queued was never counted in `open`; lowering the count for it
    // would let a seventh connection through.
    if (!call->started_) {
        std::erase(host.waiting, call);
        return;
    }
    --host.open;
    // Entries whose call is already gone or done take no slot, so the loop goes on until a live
    // one fills it or the queue is empty.
    while (host.open < connectionsPerHost && !host.waiting.empty()) {
        const QPointer<HttpCall> next = host.waiting.front();
        host.waiting.pop_front();
        if (next && next->phase_ != HttpCall::Phase::Done) {
            ++host.open;
            next->start();
        }
    }
}

HttpCall::HttpCall(HttpTransport &transport, const HttpRequest &request, QObject *context,
                   std::function<void(const HttpResult &)> done, std::function<void(const QByteArray &)> onData)
    : QObject(&transport), transport_(transport), request_(request), context_(context), done_(std::move(done)),
      onData_(std::move(onData))
{
    // This first timer covers the wait in the queue; start() arms it afresh. With a limit of 5000
    // ms a call may wait 5000 ms and then connect for another 5000 ms.
    armTimer(request_.connectTimeoutMs, QStringLiteral("connection timeout"));
    if (context)
        connect(context, &QObject::destroyed, this, &HttpCall::abort);
}

// Opens (or finds open) a connection first, so that the connect limit ends
// exactly when the connection is there: Qt tells nothing of it for a request
// without a body.
void HttpCall::start()
{
    started_ = true;
    enter(Phase::Connecting);
    QUrl url;
    // Qt answers a "preconnect-" scheme by opening the connection without sending a request on it.
    url.setScheme(QLatin1String("preconnect-") + request_.url.scheme().toLower());
    url.setHost(request_.url.host());
    url.setPort(effectivePort(request_.url));
    connecting_ = transport_.manager_->get(networkRequest(url));
    connect(connecting_, &QNetworkReply::finished, this, [this] {
        if (phase_ == Phase::Done)
            return;
        if (connecting_->error() != QNetworkReply::NoError)
            return finish();
        sendRequest();
    });
}

void HttpCall::sendRequest()
{
    QNetworkRequest request = networkRequest(request_.url);
    for (const auto &[name, value] : request_.headers)
        request.setRawHeader(name, value);
    reply_ = transport_.manager_->sendCustomRequest(request, request_.method, request_.body);
    connect(reply_, &QNetworkReply::requestSent, this, [this] {
        if (phase_ == Phase::Sending)
            enter(Phase::Receiving);
    });
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
        if (phase_ == Phase::Done)
            return;
        enter(Phase::Receiving);
        const qint64 announced = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An error answer is collected even when onData is given, because its body becomes part of
        // the error text.
        const bool collected = !onData_ || status >= 400;
        // Refuses an oversized answer before its body is read. Without a Content-Length the
        // announced size is 0, and readPiece() enforces the limit instead.
        if (collected && request_.maxBodyBytes > 0 && announced > request_.maxBodyBytes)
            fail(QStringLiteral("answer too large (over %1 bytes)").arg(request_.maxBodyBytes));
    });
    connect(reply_, &QNetworkReply::readyRead, this, &HttpCall::readPiece);
    connect(reply_, &QNetworkReply::finished, this, &HttpCall::finish);
    // Without a body the request is out with its head on the open connection.
    enter(request_.body.isEmpty() ? Phase::Receiving : Phase::Sending);
}

int HttpCall::responseStatus() const
{
    return reply_ ? reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

QByteArray HttpCall::responseHeader(const QByteArray &name) const
{
    return reply_ ? reply_->rawHeader(name) : QByteArray();
}

void HttpCall::readPiece()
{
    if (phase_ == Phase::Done)
        return;
    enter(Phase::Receiving);
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray chunk = reply_->readAll();
    if (onData_ && status < 400) {
        if (context_)
            onData_(chunk);
        return;
    }
    body_ += chunk;
    // With a limit of 1000, 900 bytes collected and a piece of 200 make 1100 and fail; exactly
    // 1000 passes.
    if (request_.maxBodyBytes > 0 && body_.size() > request_.maxBodyBytes)
        fail(QStringLiteral("answer too large (over %1 bytes)").arg(request_.maxBodyBytes));
}

void HttpCall::enter(Phase phase)
{
    // Receiving restarts its limit on every sign of life.
    if (phase == phase_ && phase != Phase::Receiving)
        return;
    // Entering a phase replaces the timer of the one before. As Receiving may be entered again, a
    // limit of 30,000 ms bounds each silence, not the whole answer.
    phase_ = phase;
    switch (phase) {
    case Phase::Connecting:
        armTimer(request_.connectTimeoutMs, QStringLiteral("connection timeout"));
        break;
    case Phase::Sending:
        armTimer(request_.sendTimeoutMs, QStringLiteral("send timeout"));
        break;
    case Phase::Receiving:
        armTimer(request_.receiveTimeoutMs, QStringLiteral("receive timeout"));
        break;
    default:
        break;
    }
}

void HttpCall::armTimer(int ms, const QString &error)
{
    Clock &clock = transport_.clock_;
    if (timer_)
        clock.cancel(timer_);
    // 0 stands for no timer; both clocks number theirs from 1.
    timer_ = 0;
    if (ms > 0)
        timer_ = clock.singleShot(ms, this, [this, error] {
            // The timer has fired, so its id is dropped before fail() reaches finish(), which
            // would otherwise cancel it.
            timer_ = 0;
            fail(error);
        });
}

// The callbacks stay until the call goes: one of them may be what aborts it.
void HttpCall::abort()
{
    // Without a context finish() skips done_, but still frees the slot and deletes the call.
    context_.clear();
    fail(QStringLiteral("cancelled"));
}

void HttpCall::fail(const QString &error)
{
    if (phase_ == Phase::Done)
        return;
    // Must be set before the abort below: abort() emits finished at once, and the nested finish()
    // already builds the result from this text. The finish() at the end then returns early.
    forcedError_ = error;
    if (reply_)
        reply_->abort();
    else if (connecting_)
        connecting_->abort();
    finish();
}

HttpResult HttpCall::result()
{
    HttpResult result;
    if (reply_) {
        result.status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        for (const auto &pair : reply_->rawHeaderPairs())
            result.headers.append(pair);
        if (forcedError_.isEmpty())
            body_ += reply_->readAll();
    }
    const QNetworkReply *last = reply_ ? reply_ : connecting_;
    // The order decides which text wins. A forced error hides the abort error it caused, and it
    // drops a partial body. Qt also reports a 404 as a network error, so the status is tested
    // before the reply's own error to give "HTTP 404: ...".
    if (!forcedError_.isEmpty()) {
        result.error = forcedError_;
        body_.clear();
    } else if (result.status >= 400) {
        result.error = QStringLiteral("HTTP %1: %2").arg(result.status).arg(QString::fromUtf8(body_));
    } else if (last && last->error() == QNetworkReply::RemoteHostClosedError) {
        result.error = QStringLiteral("Connection closed");
    } else if (last && last->error() != QNetworkReply::NoError) {
        result.error = last->errorString();
    }
    result.body = std::move(body_);
    return result;
}

void HttpCall::finish()
{
    if (phase_ == Phase::Done)
        return;
    // Set before anything else, so that a signal or callback arriving during the cleanup cannot
    // finish the call twice.
    phase_ = Phase::Done;
    if (timer_)
        transport_.clock_.cancel(timer_);
    timer_ = 0;

    const HttpResult outcome = result();
    // Deleted later, not now, since finish() may be running inside a signal of one of these
    // replies.
    for (QNetworkReply *reply : {connecting_, reply_}) {
        if (reply)
            reply->deleteLater();
    }
    // The slot is freed before done_ runs, so a request sent from that callback meets an
    // up-to-date count.
    transport_.release(this);
    if (context_ && done_)
        done_(outcome);
    deleteLater();
}
