// The installer download from the loopback fixture: a 200 MB file streamed
// to disk. Prints the rate and the peak memory of the process (the fixture
// makes its bytes as it sends them, so neither side holds the file).
#include "canned_update_routes.h"
#include "fixture_server.h"

#include "core/clock.h"
#include "core/http_transport.h"
#include "update/installer_download.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Reads the process's highest resident memory so far from the kernel's status file and turns kB
// into units of 1024 kB: a VmHWM line with 51200 kB gives 50.0. Without that file or that line the
// result is 0.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The loop ends on an empty read, not on the file size, which /proc reports as 0. A blank line
    // would still hold its newline and not end it.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    constexpr size_t size = 200 * 1000 * 1000;
    FixtureServer server;
    server.route("HEAD", "/dl/app\\.exe",
                 [](const RecordedRequest &request) { return installerAnswer(request, size, RangeAnswer::Honoured); });
    server.route("GET", "/dl/app\\.exe",
                 [](const RecordedRequest &request) { return installerAnswer(request, size, RangeAnswer::Honoured); });
    if (!server.start())
        return 1;
    RealClock clock;
    HttpTransport transport(clock);
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("app-update-9.0.0.exe"));

    std::printf("peak memory before the download: %.1f MB\n", peakMegabytes());
    InstallerDownload download(transport, server.baseUrl() + QStringLiteral("/dl/app.exe"), target, QString());
    QEventLoop loop;
    bool ok = false;
    // Both outcomes leave the event loop, but only completion sets the flag, so a failure is told
    // apart after the loop returns.
    QObject::connect(&download, &InstallerDownload::completed, [&] {
        ok = true;
        loop.quit();
    });
    QObject::connect(&download, &InstallerDownload::failed, [&](const QString &reason) {
        std::fprintf(stderr, "download failed: %s\n", qPrintable(reason));
        loop.quit();
    });
    QElapsedTimer timer;
    timer.start();
    download.start();
    loop.exec();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    // Completion is not enough: the file on disk must also have the full 200,000,000 bytes, or no
    // rate is printed.
    if (!ok || QFileInfo(target).size() != qint64(size))
        return 1;
    std::printf("installer download, 200 MB from loopback: %.1f MB/s\n", double(size) / 1e6 / seconds);
    // The high-water mark never falls, so this figure includes what the first reading counted; the
    // difference between the two is the growth since then.
    std::printf("peak memory during a 200 MB download: %.1f MB\n", peakMegabytes());
    server.stop();
    return 0;
}
