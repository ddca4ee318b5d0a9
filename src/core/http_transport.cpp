#include "core/http_transport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

QByteArray HttpResult::header(const QByteArray &name) const
{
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

HttpCall *HttpTransport::send(const HttpRequest &request, QObject *context,
                              std::function<void(const HttpResult &)> done,
                              std::function<void(const QByteArray &)> onData)
{
    QNetworkRequest networkRequest(request.url);
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    networkRequest.setTransferTimeout(0);
    QNetworkReply *reply = manager_->sendCustomRequest(networkRequest, request.method, request.body);
    return new HttpCall(reply, request, clock_, context, std::move(done), std::move(onData));
}

HttpCall::HttpCall(QNetworkReply *reply, const HttpRequest &request, Clock &clock, QObject *context,
                   std::function<void(const HttpResult &)> done, std::function<void(const QByteArray &)> onData)
    : QObject(reply), reply_(reply), request_(request), clock_(clock), context_(context), done_(std::move(done)),
      onData_(std::move(onData))
{
    connect(reply_, &QNetworkReply::socketStartedConnecting, this, [this] {
        if (phase_ == Phase::Waiting)
            enter(Phase::Connecting);
    });
    connect(reply_, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
        if (sent > 0 && (phase_ == Phase::Waiting || phase_ == Phase::Connecting))
            enter(Phase::Sending);
    });
    connect(reply_, &QNetworkReply::requestSent, this, [this] {
        if (phase_ < Phase::Receiving)
            enter(Phase::Receiving);
    });
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
        if (phase_ != Phase::Done)
            enter(Phase::Receiving);
    });
    connect(reply_, &QNetworkReply::readyRead, this, [this] {
        if (phase_ == Phase::Done)
            return;
        enter(Phase::Receiving);
        const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray chunk = reply_->readAll();
        if (onData_ && status < 400)
            onData_(chunk);
        else
            body_ += chunk;
    });
    connect(reply_, &QNetworkReply::finished, this, &HttpCall::finish);
    if (context)
        connect(context, &QObject::destroyed, this, &HttpCall::abort);
}

void HttpCall::enter(Phase phase)
{
    // Receiving restarts its limit on every sign of life.
    if (phase == phase_ && phase != Phase::Receiving)
        return;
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
    if (timer_)
        clock_.cancel(timer_);
    timer_ = 0;
    if (ms > 0)
        timer_ = clock_.singleShot(ms, this, [this, error] {
            timer_ = 0;
            fail(error);
        });
}

void HttpCall::abort()
{
    fail(QStringLiteral("cancelled"));
}

void HttpCall::fail(const QString &error)
{
    if (phase_ == Phase::Done)
        return;
    forcedError_ = error;
    reply_->abort();
}

void HttpCall::finish()
{
    if (phase_ == Phase::Done)
        return;
    phase_ = Phase::Done;
    if (timer_)
        clock_.cancel(timer_);
    timer_ = 0;

    HttpResult result;
    result.status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    for (const auto &pair : reply_->rawHeaderPairs())
        result.headers.append(pair);
    body_ += reply_->readAll();
    result.body = body_;

    if (!forcedError_.isEmpty()) {
        result.error = forcedError_;
    } else if (result.status >= 400) {
        result.error = QStringLiteral("HTTP %1: %2").arg(result.status).arg(QString::fromUtf8(result.body));
    } else if (reply_->error() == QNetworkReply::RemoteHostClosedError) {
        result.error = QStringLiteral("Connection closed");
    } else if (reply_->error() != QNetworkReply::NoError) {
        result.error = reply_->errorString();
    }

    if (context_ && done_)
        done_(result);
    reply_->deleteLater();
}
