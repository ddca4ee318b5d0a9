#pragma once

#include "core/http_transport.h"

#include <QFile>
#include <QObject>
#include <QPointer>

// Downloads one installer to `target`, resuming a partial file of at least
// 1 MiB with a Range request. The body goes to the file piece by piece and is
// never held whole. The finished file is checked against the announced size
// and, when given, its SHA-256; a file that fails a check is deleted.
class InstallerDownload : public QObject
{
    Q_OBJECT
public:
    InstallerDownload(HttpTransport &transport, QString url, QString target, QString sha256,
                      QObject *parent = nullptr);

    void start();

signals:
    // received and expected are byte counts; only sent when the size is known.
    void progressed(qint64 received, qint64 expected);
    // The file at `path` is whole and may go on to its signature check.
    void completed(const QString &path);
    void failed(const QString &reason);

private:
    void download(qint64 total);
    bool beginBody(int status, const QByteArray &contentRange, const QByteArray &contentLength);
    void writePiece(const QByteArray &piece);
    void finishBody(const HttpResult &result);
    void fail(const QString &reason, bool deleteFile = false);
    bool digestMatches();

    HttpTransport &transport_;
    QString url_;
    QString target_;
    QString sha256_;
    QFile file_;
    QPointer<HttpCall> call_;
    qint64 total_ = 0;
    qint64 have_ = 0;
    qint64 expected_ = 0;
    qint64 received_ = 0;
    bool bodyBegun_ = false;
};
