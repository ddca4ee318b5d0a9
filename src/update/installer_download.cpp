/*
 * Fetches an installer in two requests. start() asks for the size with HEAD, then download() looks
 * at the file on disk and finishes at once, resumes or begins anew. The first piece of the body
 * makes writePiece() call beginBody(), which checks the answer and opens the file; finishBody()
 * does so itself if no piece came, then checks the result and ends in completed() or fail().
 * bodyBegun_ and received_ are not reset, so an object serves a single start().
 */
#include "update/installer_download.h"

#include "update/installer_file.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr int probeTimeoutMs = 10'000;
constexpr int connectTimeoutMs = 15'000;
constexpr int silenceTimeoutMs = 30'000;
// Bounds what is collected of an error answer; the installer itself is
// streamed to the file and not bounded by it.
constexpr qint64 errorAnswerBytes = 64 * 1024;

// Zero stands for an unknown size throughout: a missing, malformed, negative or overflowing number
// gives it.
qint64 positiveNumber(const QByteArray &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok && value > 0 ? value : 0;
}

qint64 fileLength(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

QString sizeMismatch(qint64 expected, qint64 actual)
{
    return QStringLiteral("下载文件校验失败：期望 %1 字节，实际 %2 字节").arg(expected).arg(actual);
}

}  // namespace

// file_ is built from the member target_, as the parameter has been moved from by then; target_
// must stay declared ahead of it. The digest is lowercased to match the output of toHex().
InstallerDownload::InstallerDownload(HttpTransport &transport, QString url, QString target, QString sha256,
                                     QObject *parent)
    : QObject(parent), transport_(transport), url_(std::move(url)), target_(std::move(target)),
      sha256_(std::move(sha256).toLower()), file_(target_)
{
}

void InstallerDownload::start()
{
    HttpRequest probe;
    probe.method = "HEAD";
    probe.url = QUrl(url_);
    probe.connectTimeoutMs = probeTimeoutMs;
    probe.receiveTimeoutMs = probeTimeoutMs;
    probe.maxBodyBytes = errorAnswerBytes;
    // A failed probe does not end the download, which then goes on with the size unknown.
    transport_.send(probe, this, [this](const HttpResult &result) {
        const bool answered = result.status > 0 && result.status < 500;
        download(answered ? positiveNumber(result.header("content-length")) : 0);
    });
}

void InstallerDownload::download(qint64 total)
{
    total_ = total;
    have_ = fileLength(target_);
    if (total_ > 0 && have_ == total_) {
        emit completed(target_);
        return;
    }
    // A file longer than the announced size cannot be the start of this installer, and one below
    // the minimum may be a saved error page, so neither is resumed.
    if ((total_ > 0 && have_ > total_) || (have_ > 0 && have_ < minimumInstallerBytes)) {
        QFile::remove(target_);
        have_ = 0;
    }
    HttpRequest request;
    request.url = QUrl(url_);
    request.connectTimeoutMs = connectTimeoutMs;
    request.receiveTimeoutMs = silenceTimeoutMs;
    request.maxBodyBytes = errorAnswerBytes;
    // Offsets count from 0, so with 2097152 bytes on disk "bytes=2097152-" starts at the first
    // missing one.
    if (have_ > 0)
        request.headers.append({"Range", "bytes=" + QByteArray::number(have_) + "-"});
    call_ = transport_.send(
        request, this, [this](const HttpResult &result) { finishBody(result); },
        [this](const QByteArray &piece) { writePiece(piece); });
}

// False means that fail() has already reported the reason, so callers just return.
bool InstallerDownload::beginBody(int status, const QByteArray &contentRange, const QByteArray &contentLength)
{
    bodyBegun_ = true;
    if (status == 206) {
        // The answer must continue exactly where the partial file ends.
        if (!contentRange.trimmed().startsWith("bytes " + QByteArray::number(have_) + "-")) {
            fail(QStringLiteral("服务器返回的续传范围与本地文件不符（") + QString::fromLatin1(contentRange) +
                     QStringLiteral("），请重试"),
                 true);
            return false;
        }
        expected_ = total_;
        // Without a size from the probe, the total behind the slash is used: "bytes
        // 2097152-5242879/5242880" gives 5242880. An unknown total, written "*", gives 0 and turns
        // the exact size check off.
        if (expected_ < 1) {
            const QRegularExpressionMatch full =
                QRegularExpression(QStringLiteral("/(\\d+)$")).match(QString::fromLatin1(contentRange.trimmed()));
            expected_ = full.hasMatch() ? full.captured(1).toLongLong() : 0;
        }
        file_.setFileName(target_);
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)) {
            fail(file_.errorString());
            return false;
        }
        return true;
    }
    if (status != 200 && status != 0) {
        fail(QStringLiteral("HTTP %1").arg(status));
        return false;
    }
    // A 200 answer carries the whole installer even if a range was asked for, so the partial file
    // is dropped and Content-Length is the full size. For a 206 it would be just the remainder.
    if (have_ > 0)
        QFile::remove(target_);
    have_ = 0;
    expected_ = positiveNumber(contentLength);
    file_.setFileName(target_);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(file_.errorString());
        return false;
    }
    return true;
}

void InstallerDownload::writePiece(const QByteArray &piece)
{
    if (!bodyBegun_ && call_ &&
        !beginBody(call_->responseStatus(), call_->responseHeader("Content-Range"),
                   call_->responseHeader("Content-Length")))
        return;
    // After a failure the file is closed, so pieces that still arrive are dropped.
    if (!file_.isOpen())
        return;
    if (file_.write(piece) != piece.size()) {
        fail(file_.errorString());
        return;
    }
    received_ += piece.size();
    // Progress includes the resumed part: 2 MiB on disk and 1 MiB received of 5 MiB are reported
    // as 3 of 5.
    if (expected_ > 0)
        emit progressed(have_ + received_, expected_);
}

void InstallerDownload::finishBody(const HttpResult &result)
{
    if (result.status == 416) {
        if (have_ < minimumInstallerBytes) {
            fail(QStringLiteral("服务器拒绝了续传请求（416），请重试"), true);
            return;
        }
        emit completed(target_);
        return;
    }
    if (!result.ok()) {
        fail(result.error);
        return;
    }
    if (!bodyBegun_ && !beginBody(result.status, result.header("Content-Range"), result.header("Content-Length")))
        return;
    // The body began but its file is closed: the failure has been reported, so nothing more is
    // emitted.
    if (!file_.isOpen())
        return;
    // Buffered bytes must be handed to the system before the length is read back through the path.
    const bool flushed = file_.flush();
    file_.close();
    if (!flushed) {
        fail(file_.errorString());
        return;
    }
    const qint64 actual = fileLength(target_);
    if (expected_ > 0 && actual != expected_) {
        fail(sizeMismatch(expected_, actual), true);
        return;
    }
    // When no size was announced, this is the only size check left.
    if (actual < minimumInstallerBytes) {
        fail(QStringLiteral("下载的文件异常（%1 KB），请检查下载链接是否为直链").arg(qRound(double(actual) / 1024.0)),
             true);
        return;
    }
    if (!digestMatches()) {
        fail(sizeMismatch(expected_ > 0 ? expected_ : actual, actual), true);
        return;
    }
    emit completed(target_);
}

bool InstallerDownload::digestMatches()
{
    if (sha256_.isEmpty())
        return true;
    QFile file(target_);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The file is read back from disk so that the hash covers bytes resumed from an earlier run,
    // not just those received now.
    return hash.addData(&file) && QString::fromLatin1(hash.result().toHex()) == sha256_;
}

// The file is deleted only on request: after a broken transfer or a write error the partial file
// stays, and a later download can resume it.
void InstallerDownload::fail(const QString &reason, bool deleteFile)
{
    if (call_)
        call_->abort();
    // Closed ahead of the removal, because Windows does not delete a file that is still open.
    file_.close();
    if (deleteFile)
        QFile::remove(target_);
    QString shown = reason;
    if (shown.startsWith(QLatin1String("Exception: ")))
        shown.remove(0, 11);
    emit failed(shown);
}
