// The lunar mansion pictures of DailySkyService: the server's versions, the
// files on disk with their recorded versions, and the downloads.
#include "ui/daily/daily_sky_service.h"

#include "core/http_transport.h"
#include "core/url_path.h"
#include "services/backend/http_client.h"
#include "ui/daily/mansion_file_name.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

namespace {

constexpr int kVersionsTimeoutMs = 10'000;
constexpr int kPictureTimeoutMs = 20'000;
// Smaller answers are error pages, not pictures.
constexpr qint64 kSmallestPicture = 2048;
constexpr qint64 kLargestPicture = 16 * 1024 * 1024;

QString versionsFile(const QString &folder)
{
    return folder + QStringLiteral("/_version.json");
}

bool decodes(QIODevice *device)
{
    // Reads the image in full, because a good header alone does not prove that the picture data
    // decodes.
    QImageReader reader(device);
    return !reader.read().isNull();
}

bool isValidPicture(const QString &file)
{
    // A missing file has size 0 and fails here too. Exactly 2,048 bytes is still too small; 2,049
    // goes on to decoding.
    if (QFileInfo(file).size() <= kSmallestPicture)
        return false;
    QFile input(file);
    return input.open(QIODevice::ReadOnly) && decodes(&input);
}

bool isValidPicture(const QByteArray &bytes)
{
    if (bytes.size() <= kSmallestPicture)
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    return buffer.open(QIODevice::ReadOnly) && decodes(&buffer);
}

bool writeWhole(const QString &file, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failure at any
    // step leaves the previous file as it was.
    QSaveFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

}  // namespace

QString DailySkyService::pictureFolder() const
{
    return dataDirectory_ + QStringLiteral("/xingxiu");
}

void DailySkyService::mansionImageVersions(QObject *context,
                                           std::function<void(std::optional<ImageVersions>)> done)
{
    // Once an answer has been read, callers get it at once and no request is made.
    if (serverVersions_)
        return done(serverVersions_);
    // Noted before the member is set: only the caller that creates the request sends it, and the
    // others just join it.
    const bool start = !versionsRequest_;
    if (start)
        versionsRequest_ = VersionsRequest::create();
    VersionsRequest::Handle request = versionsRequest_;
    // The waiter joins before the request goes out, so it is served however soon the answer comes.
    request->then(context, std::move(done));
    if (!start)
        return;
    getPlain(QStringLiteral("/xingxiu/version"), {}, kVersionsTimeoutMs, answerBytes,
             [this, request](const HttpResult &result) {
                 std::optional<ImageVersions> versions;
                 if (result.status == 200) {
                     if (const std::optional<Json> body = json::parse(result.body); body && body->is_object()) {
                         // An empty object still counts as an answer: it says that the server
                         // offers no pictures, whereas no value means that the versions are
                         // unknown.
                         versions.emplace();
                         // Versions are kept in text form, so the number 3 and the text "3"
                         // compare as equal.
                         for (const auto &[name, version] : body->items())
                             versions->insert(json::toQString(name), json::textForm(version));
                         serverVersions_ = versions;
                     }
                 }
                 // Cleared before the waiters run. After a failure serverVersions_ stays empty, so
                 // a waiter that asks again starts a new request instead of joining this finished
                 // one; the captured handle keeps this one alive until it has resolved.
                 if (versionsRequest_ == request)
                     versionsRequest_.reset();
                 request->resolve(versions);
             });
}

void DailySkyService::ensureMansionImage(const QString &name, QObject *context,
                                         std::function<void(std::optional<QString>)> done)
{
    // The name becomes part of a path on disk, so it is checked before anything touches the
    // folder.
    if (!isMansionFileName(name))
        return done(std::nullopt);
    const QString folder = pictureFolder();
    if (!QDir().mkpath(folder))
        return done(std::nullopt);
    const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".jpg");
    const bool localValid = isValidPicture(file);
    mansionImageVersions(context, [this, name, file, localValid, context, done = std::move(done)](
                                      const std::optional<ImageVersions> &versions) {
        if (versions && !versions->contains(name))
            return done(std::nullopt);  // the server offers no picture of this mansion
        // The lookup is sure to find the name, as the check above has returned otherwise. The
        // result is empty exactly when the server's versions are unknown.
        const std::optional<QString> serverVersion =
            versions ? std::optional<QString>(versions->value(name)) : std::nullopt;
        // The remembered entry must have a version: without that test, two unknown versions would
        // compare as equal and pass for a match.
        const auto cached = pictures_.find(name);
        if (cached != pictures_.end() && QFileInfo::exists(file) && cached->second.version &&
            cached->second.version == serverVersion)
            return done(cached->second.file);
        if (localValid) {
            // With the server's versions unknown, a picture that decodes is good enough. It is
            // remembered without a version, so a later call compares it again.
            if (!versions) {
                pictures_[name] = PictureEntry{file, std::nullopt};
                return done(file);
            }
            const Json &local = localImageVersions();
            // The version is set here, since the branch above returned without one. A file with no
            // recorded version, or with a different one, falls through to the download.
            if (const auto recorded = local.find(json::toStd(name));
                recorded != local.end() && json::textForm(*recorded) == *serverVersion) {
                pictures_[name] = PictureEntry{file, serverVersion};
                return done(file);
            }
        }
        // Reached when the local file is unusable or its version does not match. It also runs with
        // the versions unknown, and the picture is then stored without one.
        downloadMansionImage(name, file, serverVersion, context, done);
    });
}

void DailySkyService::downloadMansionImage(const QString &name, const QString &file,
                                           const std::optional<QString> &version, QObject *context,
                                           std::function<void(std::optional<QString>)> done)
{
    // Turns null when the context object is destroyed, so the answer is not delivered to a caller
    // that is gone.
    QPointer<QObject> waiter(context);
    getPlain(QStringLiteral("/xingxiu/image/") + pathSegment(name), {}, kPictureTimeoutMs, kLargestPicture,
             [this, name, file, version, waiter, done = std::move(done)](const HttpResult &result) {
                 // The bytes are checked before they are stored, so an error page or a broken
                 // answer does not replace the file on disk. Storing does not depend on the
                 // waiter: a picture that arrives too late for its caller still serves the next
                 // one.
                 const bool stored = result.status == 200 && isValidPicture(result.body) &&
                                     storePicture(name, file, version, result.body);
                 if (waiter)
                     done(stored ? std::optional<QString>(file) : std::nullopt);
             });
}

bool DailySkyService::storePicture(const QString &name, const QString &file, const std::optional<QString> &version,
                                   const QByteArray &bytes)
{
    if (!writeWhole(file, bytes))
        return false;
    // Recorded only after the file is written; the other way round, a failed write would leave the
    // new version recorded against the old picture.
    if (version) {
        localImageVersions()[json::toStd(name)] = json::toStd(*version);
        writeLocalImageVersions();
    }
    // Sent once the new bytes are in place, so a listener that reads the file again gets the new
    // picture.
    emit mansionImageReplaced(file);
    pictures_[name] = PictureEntry{file, version};
    return true;
}

Json &DailySkyService::localImageVersions()
{
    // Read from disk on first use and then kept in memory. A missing or unreadable file counts as
    // an empty record, so pictures without a known version are fetched again when the server
    // states one.
    if (!localVersions_) {
        QFile input(versionsFile(pictureFolder()));
        std::optional<Json> read;
        if (input.open(QIODevice::ReadOnly))
            read = json::parse(input.readAll());
        localVersions_ = read && read->is_object() ? *read : Json::object();
    }
    // A reference, so that storePicture can change the record in place before
    // writeLocalImageVersions saves it.
    return *localVersions_;
}

void DailySkyService::writeLocalImageVersions()
{
    // A failed write leaves the previous file; the next versioned download
    // tries again.
    (void)writeWhole(versionsFile(pictureFolder()), json::toBytes(localImageVersions()));
}
