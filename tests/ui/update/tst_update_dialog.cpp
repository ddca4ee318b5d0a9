// The update dialog against the loopback fixture: resuming, the 200 / 206 /
// 416 rules, the size and digest checks, and that nothing is started before
// its signature check passed.
#include "canned_update_routes.h"
#include "update_rig.h"

#include "app/theme/app_theme.h"
#include "ui/update/update_dialog.h"
#include "ui/widgets/message_bar.h"
#include "update/installer_file.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

constexpr size_t MiB = 1024 * 1024;

// Adds a fake installer to the shared update rig. Server answers and local file both come from
// installerBytes(), so a file joined from the two can be compared byte for byte. The tests declare
// the rig before the dialog, so it is destroyed after it.
struct Rig : UpdateRig
{
    // The version must equal latestVersion in info(), otherwise a prepared file would not be the
    // one the dialog looks for.
    QString target() const { return folder.filePath(installerFileName(QStringLiteral("1.5.0"))); }

    // HEAD and GET of "/dl/app.exe": an installer of `size` bytes.
    void serve(size_t size, RangeAnswer ranges, std::optional<size_t> headSize = std::nullopt)
    {
        // HEAD may announce another size than GET delivers. The handlers run after serve() has
        // returned, so they capture by value.
        server.route("HEAD", "/dl/app\\.exe", [size, headSize, ranges](const RecordedRequest &request) {
            return installerAnswer(request, headSize.value_or(size), ranges);
        });
        server.route("GET", "/dl/app\\.exe",
                     [size, ranges](const RecordedRequest &request) { return installerAnswer(request, size, ranges); });
    }

    void writePartial(size_t bytes)
    {
        // WriteOnly truncates, so the file ends up exactly `bytes` long; passing the full size
        // makes a finished download. A failing QVERIFY returns from this helper only, and the test
        // goes on, already marked as failed.
        QFile file(target());
        QVERIFY(file.open(QIODevice::WriteOnly));
        const std::string content = installerBytes(0, bytes);
        file.write(content.data(), qint64(content.size()));
    }

    UpdateInfo info(const QString &sha256 = {}) const
    {
        UpdateInfo update;
        update.latestVersion = QStringLiteral("1.5.0");
        update.downloadUrl = server.baseUrl() + QStringLiteral("/dl/app.exe");
        update.changelog = QStringLiteral("修复若干问题\\n提升速度");
        update.sha256 = sha256;
        return update;
    }


    // Presses "Update Now" and waits until the attempt ends.
    void run(UpdateDialog &dialog)
    {
        // The wait checks downloading() as soon as startUpdate() returns, then spins the event
        // loop, so the attempt must already count as downloading by then; otherwise the callers
        // would check their results too early.
        dialog.startUpdate();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.downloading(), 15'000);
    }

    std::vector<RecordedRequest> gets() const
    {
        std::vector<RecordedRequest> result;
        for (const RecordedRequest &request : server.requestsTo("/dl/app.exe"))
            if (request.method == "GET")
                result.push_back(request);
        return result;
    }

    bool fileIsInstaller(size_t size) const
    {
        QFile file(target());
        return file.open(QIODevice::ReadOnly) && file.readAll().toStdString() == installerBytes(0, size);
    }
};

}  // namespace

// The download slots follow one path: route the answers, prepare a local file if needed, construct
// the dialog, call rig.run(), then compare what reached the server, the disk, the verifier and the
// launcher.
class UpdateDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void aCompleteFileIsVerifiedAndStartedWithoutAGet();
    void aPartialFileIsResumedFromItsEnd();
    void aServerIgnoringTheRangeRewritesTheFile();
    void smallPartialsAndOversizedFilesStartOver_data();
    void smallPartialsAndOversizedFilesStartOver();
    void answer416_data();
    void answer416();
    void failuresDeleteOrKeepTheFile_data();
    void failuresDeleteOrKeepTheFile();
    void anUnverifiedInstallerIsDeletedAndNeverStarted();
    void theVerifiedFileIsHeldUntilItsStartWasTried_data();
    void theVerifiedFileIsHeldUntilItsStartWasTried();
    void aForcedUpdateCannotBeDismissed();
    void changelogEscapesBecomeLineBreaks();
    void anEmptyOrUnsafeAddressIsNotFetched_data();
    void anEmptyOrUnsafeAddressIsNotFetched();
    void everyStateReadsInBothThemes();
};

// The local size equals the size HEAD reports, so there is nothing to fetch; the file still goes
// through the verifier before the launcher gets it.
void UpdateDialogTest::aCompleteFileIsVerifiedAndStartedWithoutAGet()
{
    Rig rig;
    rig.serve(3 * MiB, RangeAnswer::Honoured);
    rig.writePartial(3 * MiB);
    UpdateDialog dialog(rig.info(), rig.services(), nullptr);
    rig.run(dialog);
    QVERIFY(rig.gets().empty());
    QCOMPARE(rig.verifier.checked, QStringList{rig.target()});
    QCOMPARE(rig.launcher.started, QStringList{rig.target()});
    QCOMPARE(dialog.statusText(), QStringLiteral("下载完成，正在启动安装程序..."));
    QCOMPARE(rig.quits, 0);
    // The quit is put on the rig's clock, not done at once: none is counted right after the start,
    // and one once 500 ms have been advanced by hand.
    rig.clock.advance(500);
    QCOMPARE(rig.quits, 1);
}

void UpdateDialogTest::aPartialFileIsResumedFromItsEnd()
{
    Rig rig;
    const size_t size = 8 * MiB;
    rig.serve(size, RangeAnswer::Honoured);
    rig.writePartial(5 * MiB);
    // The digest covers all 8 MiB, so it matches only if the 5 MiB on disk and the 3 MiB fetched
    // are hashed as one file.
    UpdateDialog dialog(rig.info(QString::fromStdString(installerSha256(size))), rig.services(), nullptr);
    double firstProgress = -1;
    QTimer probe;
    // A 0 ms timer fires as the event loop turns and keeps the first progress seen above zero. It
    // has to be at least 5/8 = 0.625, because bytes already on disk count as done; counting only
    // fetched bytes would start near 0.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (firstProgress < 0 && dialog.progress() > 0)
            firstProgress = dialog.progress();
    });
    probe.start(0);
    rig.run(dialog);
    QCOMPARE(rig.gets().size(), size_t(1));
    QCOMPARE(rig.gets()[0].header("Range"), std::string("bytes=5242880-"));
    QVERIFY(rig.fileIsInstaller(size));
    QVERIFY2(firstProgress >= 5.0 / 8.0, qPrintable(QString::number(firstProgress)));
    QCOMPARE(rig.launcher.started, QStringList{rig.target()});
}

void UpdateDialogTest::aServerIgnoringTheRangeRewritesTheFile()
{
    Rig rig;
    rig.serve(6 * MiB, RangeAnswer::Ignored);
    rig.writePartial(5 * MiB);
    UpdateDialog dialog(rig.info(), rig.services(), nullptr);
    rig.run(dialog);
    QCOMPARE(rig.gets()[0].header("Range"), std::string("bytes=5242880-"));
    // The answer holds the installer from byte 0. Appending it to the 5 MiB already there would
    // leave 11 MiB, so the old content has to go.
    QVERIFY(rig.fileIsInstaller(6 * MiB));
    QCOMPARE(rig.launcher.started.size(), 1);
}

void UpdateDialogTest::smallPartialsAndOversizedFilesStartOver_data()
{
    QTest::addColumn<int>("localBytes");
    QTest::newRow("500 KiB partial") << int(500 * 1024);
    QTest::newRow("larger than the file") << int(3 * MiB);
}

void UpdateDialogTest::smallPartialsAndOversizedFilesStartOver()
{
    QFETCH(int, localBytes);
    Rig rig;
    rig.serve(2 * MiB, RangeAnswer::Honoured);
    rig.writePartial(size_t(localBytes));
    UpdateDialog dialog(rig.info(), rig.services(), nullptr);
    rig.run(dialog);
    QCOMPARE(rig.gets().size(), size_t(1));
    QVERIFY(!rig.gets()[0].hasHeader("Range"));
    // Also shows that the oversized file was cut: writing 2 MiB over it without truncating would
    // leave 1 MiB of old bytes at the end.
    QVERIFY(rig.fileIsInstaller(2 * MiB));
    QCOMPARE(rig.launcher.started.size(), 1);
}

void UpdateDialogTest::answer416_data()
{
    QTest::addColumn<int>("localBytes");
    QTest::addColumn<bool>("started");
    // A 416 is read by what was asked: after a request with a range it is taken as nothing left to
    // fetch, and the local file goes on to be started; without one it is a plain failure.
    QTest::newRow("with a range: already whole") << int(2 * MiB) << true;
    QTest::newRow("without a range") << 0 << false;
}

void UpdateDialogTest::answer416()
{
    QFETCH(int, localBytes);
    QFETCH(bool, started);
    Rig rig;
    rig.serve(4 * MiB, RangeAnswer::Refused);
    if (localBytes > 0)
        rig.writePartial(size_t(localBytes));
    UpdateDialog dialog(rig.info(), rig.services(), nullptr);
    rig.run(dialog);
    QCOMPARE(rig.launcher.started.size(), started ? 1 : 0);
    if (!started) {
        QVERIFY(dialog.failed());
        QCOMPARE(dialog.statusText(), QStringLiteral("下载失败:服务器拒绝了续传请求（416），请重试"));
        QVERIFY(!QFile::exists(rig.target()));
    }
}

void UpdateDialogTest::failuresDeleteOrKeepTheFile_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("fileKept");
    QTest::newRow("small page") << "page" << "下载失败:下载的文件异常（10 KB），请检查下载链接是否为直链" << false;
    QTest::newRow("size mismatch") << "mismatch" << "下载失败:下载文件校验失败：期望 3145728 字节，实际 2097152 字节"
                                   << false;
    // A wrong digest is reported with the text of the size check, hence the two equal numbers.
    QTest::newRow("digest mismatch") << "digest" << "下载失败:下载文件校验失败：期望 2097152 字节，实际 2097152 字节"
                                     << false;
    QTest::newRow("range not at our end") << "range" << "下载失败:服务器返回的续传范围与本地文件不符（bytes 0-2097151/2097152），请重试"
                                          << false;
    // A 404 says nothing about the bytes on disk, so they can stay for a later resume; in the
    // other rows the content or its range cannot be used, and the file goes.
    QTest::newRow("404 keeps the partial") << "404" << "下载失败:HTTP 404: gone" << true;
}

void UpdateDialogTest::failuresDeleteOrKeepTheFile()
{
    QFETCH(QString, scenario);
    QFETCH(QString, message);
    QFETCH(bool, fileKept);
    Rig rig;
    QString sha256;
    if (scenario == QLatin1String("page")) {
        rig.server.route("GET", "/dl/app\\.exe", [](const RecordedRequest &) {
            FixtureResponse page = FixtureResponse::text(std::string(10'240, 'x'));
            page.contentType = "text/html";
            return page;
        });
    } else if (scenario == QLatin1String("mismatch")) {
        // HEAD promises 3 MiB, but GET has only 2 MiB in total, so the finished file is 1048576
        // bytes short.
        rig.serve(2 * MiB, RangeAnswer::Honoured, 3 * MiB);
        rig.writePartial(MiB);
    } else if (scenario == QLatin1String("digest")) {
        rig.serve(2 * MiB, RangeAnswer::Honoured);
        sha256 = QString(64, QLatin1Char('0'));
    } else if (scenario == QLatin1String("range")) {
        rig.writePartial(MiB + 5);
        rig.server.route("GET", "/dl/app\\.exe", [](const RecordedRequest &request) {
            // Takes the whole installer and labels it 206 with a range from 0, though the local
            // file ends at 1048576 + 5 = 1048581. Going by the status alone would append the start
            // of the file a second time.
            FixtureResponse whole = installerAnswer(request, 2 * MiB, RangeAnswer::Ignored);
            whole.status = 206;
            whole.headers = {{"Content-Range", "bytes 0-2097151/2097152"}};
            return whole;
        });
    } else {
        rig.writePartial(MiB + 5);
        rig.server.route("GET", "/dl/app\\.exe",
                         [](const RecordedRequest &) { return FixtureResponse::text("gone", 404); });
    }
    UpdateDialog dialog(rig.info(sha256), rig.services(), nullptr);
    rig.run(dialog);
    QVERIFY(dialog.failed());
    QCOMPARE(dialog.statusText(), message);
    QCOMPARE(QFile::exists(rig.target()), fileKept);
    QVERIFY(rig.launcher.started.isEmpty());
    // The size, digest and range checks come before the signature check, so none of these failures
    // reaches the verifier.
    QVERIFY(rig.verifier.checked.isEmpty());
    // The dialog was never shown, so isVisible() would be false for any child; isVisibleTo() tells
    // whether the button would appear with it.
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("updateRetry"))->isVisibleTo(&dialog));
}

void UpdateDialogTest::anUnverifiedInstallerIsDeletedAndNeverStarted()
{
    Rig rig;
    rig.serve(2 * MiB, RangeAnswer::Honoured);
    rig.verifier.trusted = false;
    UpdateDialog dialog(rig.info(), rig.services(), nullptr);
    rig.run(dialog);
    QCOMPARE(rig.verifier.checked, QStringList{rig.target()});
    QVERIFY(rig.launcher.started.isEmpty());
    // Were the file kept, the next attempt would find it complete and skip the download, only to
    // be refused again.
    QVERIFY(!QFile::exists(rig.target()));
    QVERIFY(dialog.failed());
    QCOMPARE(dialog.statusText(), QStringLiteral("无法打开安装界面签名者不符"));
    rig.clock.advance(1000);
    QCOMPARE(rig.quits, 0);
}

void UpdateDialogTest::theVerifiedFileIsHeldUntilItsStartWasTried_data()
{
    QTest::addColumn<QString>("startFailure");
    QTest::newRow("started") << QString();
    QTest::newRow("start failed") << QStringLiteral("无法启动安装程序");
}

// Released after a failed start too, so that a retry may write the file again.
void UpdateDialogTest::theVerifiedFileIsHeldUntilItsStartWasTried()
{
    QFETCH(QString, startFailure);
    Rig rig;
    rig.serve(2 * MiB, RangeAnswer::Honoured);
    rig.writePartial(2 * MiB);
    bool heldAtStart = false;
    // Runs as the launcher is called and notes whether the verifier's hold on the file still
    // exists at that moment; after the attempt the same handle has to be expired, before the clock
    // has moved towards the quit.
    rig.launcher.starting = [&rig, &heldAtStart] { heldAtStart = !rig.verifier.held.expired(); };
    rig.launcher.failure = startFailure;
    UpdateDialog dialog(rig.info(), rig.services(), nullptr);
    rig.run(dialog);
    QCOMPARE(rig.launcher.started, QStringList{rig.target()});
    QVERIFY(heldAtStart);
    QVERIFY(rig.verifier.held.expired());
    QCOMPARE(dialog.failed(), !startFailure.isEmpty());
}

void UpdateDialogTest::aForcedUpdateCannotBeDismissed()
{
    Rig rig;
    UpdateInfo info = rig.info();
    info.forceUpdate = true;
    UpdateDialog dialog(info, rig.services(), nullptr);
    dialog.show();
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("updateLater"))->isVisibleTo(&dialog));
    // Escape and close() are separate ways out, and both have to be refused while the update is
    // forced; the optional dialog below shows that the same key press does close it otherwise.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    QVERIFY(dialog.isVisible());

    UpdateDialog optional(rig.info(), rig.services(), nullptr);
    optional.show();
    QVERIFY(optional.findChild<QPushButton *>(QStringLiteral("updateLater"))->isVisibleTo(&optional));
    QTest::keyClick(&optional, Qt::Key_Escape);
    QVERIFY(!optional.isVisible());
}

void UpdateDialogTest::changelogEscapesBecomeLineBreaks()
{
    // The input holds written-out escapes, not control characters. The four characters \r\n give
    // one line break, so \r must not turn into a break of its own.
    QCOMPARE(changelogText(QStringLiteral("a\\r\\nb\\nc")), QStringLiteral("a\nb\nc"));
}

void UpdateDialogTest::anEmptyOrUnsafeAddressIsNotFetched_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("empty") << "";
    QTest::newRow("plain http elsewhere") << "http://downloads.example.invalid/app.exe";
}

void UpdateDialogTest::anEmptyOrUnsafeAddressIsNotFetched()
{
    QFETCH(QString, address);
    Rig rig;
    UpdateInfo info = rig.info();
    info.downloadUrl = address;
    QWidget page;
    page.resize(500, 400);
    UpdateDialog dialog(info, rig.services(), &page);
    // Called directly and not through run(): the refusal is complete when startUpdate() returns,
    // so the message is checked without waiting. The dialog stays idle, neither downloading nor
    // failed, and not even a HEAD is sent.
    dialog.startUpdate();
    const MessageBar *bar = dialog.findChild<MessageBar *>();
    QVERIFY(bar);
    QCOMPARE(bar->text(), QStringLiteral("下载地址不可用"));
    QVERIFY(!dialog.downloading());
    QVERIFY(!dialog.failed());
    QCOMPARE(rig.server.requestCount(), size_t(0));
}

// Idle, downloading (held at 40 %) and failed, in light and dark: the status
// and error lines take the theme's colours, also after a live switch. With
// UPDATE_DIALOG_SHOTS set to a folder, each state is saved there as a picture.
void UpdateDialogTest::everyStateReadsInBothThemes()
{
    Rig rig;
    const size_t size = 20 * MiB;
    auto release = std::make_shared<std::atomic<bool>>(false);
    rig.server.route("HEAD", "/dl/app\\.exe",
                     [size](const RecordedRequest &request) { return installerAnswer(request, size, RangeAnswer::Honoured); });
    rig.server.route("GET", "/dl/app\\.exe", [size, release](const RecordedRequest &request) {
        FixtureResponse answer = installerAnswer(request, size, RangeAnswer::Honoured);
        answer.generated = [release, size](size_t offset, size_t length) {
            // Blocks that start past 20 * 2 / 5 = 8 MiB are held back, so progress stops near 0.4
            // and the wait for more than 0.3 below finds a download that cannot finish meanwhile.
            while (offset > size * 2 / 5 && !*release)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return installerBytes(offset, length);
        };
        return answer;
    });
    rig.server.route("GET", "/dl/page\\.html",
                     [](const RecordedRequest &) { return FixtureResponse::text(std::string(10'240, 'x')); });
    const QString shots = qEnvironmentVariable("UPDATE_DIALOG_SHOTS");

    for (const bool dark : {false, true}) {
        QApplication::setPalette((dark ? darkTheme() : lightTheme()).palette());
        const AppTheme theme = dark ? darkTheme() : lightTheme();
        const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");

        UpdateInfo info = rig.info();
        info.changelog = QStringLiteral("修复了若干问题\\n新增每日运势卡片\\r\\n提升排盘速度");
        UpdateDialog idle(info, rig.services(), nullptr);
        idle.show();
        QVERIFY(QTest::qWaitForWindowExposed(&idle));
        if (!shots.isEmpty())
            idle.grab().save(shots + QStringLiteral("/update-idle-") + mode + QStringLiteral(".png"));

        UpdateDialog downloading(info, rig.services(), nullptr);
        downloading.show();
        downloading.startUpdate();
        QTRY_VERIFY_WITH_TIMEOUT(downloading.progress() > 0.3, 15'000);
        QTest::qWait(50);
        auto *status = downloading.findChild<QLabel *>(QStringLiteral("updateStatus"));
        QVERIFY(status->isVisible());
        QVERIFY(status->text().startsWith(QStringLiteral("正在下载... ")));
        // 20971520 bytes read as 20.0 MB, so the text counts 1048576 bytes to the MB; by 1000000
        // it would be 21.0.
        QVERIFY(status->text().endsWith(QStringLiteral(" / 20.0 MB")));
        QCOMPARE(status->palette().color(QPalette::WindowText), theme.onSurfaceVariant);
        if (!shots.isEmpty())
            downloading.grab().save(shots + QStringLiteral("/update-downloading-") + mode + QStringLiteral(".png"));
        downloading.hide();

        info.downloadUrl = rig.server.baseUrl() + QStringLiteral("/dl/page.html");
        UpdateDialog failed(info, rig.services(), nullptr);
        failed.show();
        rig.run(failed);
        auto *error = failed.findChild<QLabel *>(QStringLiteral("updateError"));
        QVERIFY(error->isVisible());
        // Goes to the other theme and back, so a label that kept the colour of the switch in
        // between would differ from theme.error.
        QApplication::setPalette((dark ? lightTheme() : darkTheme()).palette());
        QApplication::setPalette((dark ? darkTheme() : lightTheme()).palette());
        QTRY_COMPARE(error->palette().color(QPalette::WindowText), theme.error);
        if (!shots.isEmpty())
            failed.grab().save(shots + QStringLiteral("/update-failed-") + mode + QStringLiteral(".png"));
    }
    *release = true;
    // The palette belongs to the whole application, and the loop leaves it dark.
    QApplication::setPalette(lightTheme().palette());
}

QTEST_MAIN(UpdateDialogTest)
#include "tst_update_dialog.moc"
