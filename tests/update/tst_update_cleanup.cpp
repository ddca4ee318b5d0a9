// The clean-up at start removes installers of installed versions and stale
// leftovers, keeps fresh newer ones, and touches nothing else.
#include "log_capture.h"

#include "update/update_cleanup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

void writeFile(const QString &path, const QDateTime &modified)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    // The data has to be written out before the time is set, or the buffered write on closing
    // would put the modification time back to the present.
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

}  // namespace

class UpdateCleanupTest : public QObject
{
    Q_OBJECT
private slots:
    void packagesAreRemovedByVersionAndAge();
    void otherNamesDirectoriesAndSubFoldersAreUntouched();
};

void UpdateCleanupTest::packagesAreRemovedByVersionAndAge()
{
    QTemporaryDir appData;
    QTemporaryDir installers;
    // One moment serves both for dating the files and as the clean-up's idea of now, so the ages
    // are exact however slowly the test runs.
    const QDateTime now = QDateTime::currentDateTime();
    const QDir data(appData.path());
    const QDir temp(installers.path());
    writeFile(data.filePath(QStringLiteral("app-update-1.4.9.exe")), now.addSecs(-3600));
    // The installed version is 1.5.0. A package of that version or below goes whatever its age,
    // even this one of a minute.
    writeFile(temp.filePath(QStringLiteral("app-update-1.5.0.exe")), now.addSecs(-60));
    // Newer than the installed version and 10 hours old, so it stays. The extra 120 seconds keep
    // it clear of the edge of the hour that the log line reports.
    writeFile(temp.filePath(QStringLiteral("app-update-1.6.0.exe")), now.addSecs(-10 * 3600 - 120));
    // Also newer, but 80 hours old: age alone makes it a leftover.
    writeFile(data.filePath(QStringLiteral("app-update-1.6.0.apk")), now.addSecs(-80 * 3600));
    // Without a version in the name only the age can decide, and 73 hours is already too old.
    writeFile(data.filePath(QStringLiteral("app-update-.exe")), now.addSecs(-73 * 3600));
    // Dated 2 hours and 1 minute ahead, as after a clock change. A negative age counts as fresh,
    // and the log rounds it towards zero, to -2 hours.
    writeFile(temp.filePath(QStringLiteral("app-update-1.7.0.exe")), now.addSecs(2 * 3600 + 60));

    LogCapture log;
    // The last folder does not exist, and the clean-up has to cope with that.
    cleanUpInstallerPackages({appData.path(), installers.path(), appData.filePath(QStringLiteral("missing"))},
                             QStringLiteral("1.5.0"), now);

    QVERIFY(!data.exists(QStringLiteral("app-update-1.4.9.exe")));
    QVERIFY(!temp.exists(QStringLiteral("app-update-1.5.0.exe")));
    QVERIFY(temp.exists(QStringLiteral("app-update-1.6.0.exe")));
    QVERIFY(!data.exists(QStringLiteral("app-update-1.6.0.apk")));
    QVERIFY(!data.exists(QStringLiteral("app-update-.exe")));
    QVERIFY(temp.exists(QStringLiteral("app-update-1.7.0.exe")));
    QVERIFY(log.contains(QStringLiteral("[UpdateCleanup] 已删除已安装版本的包: app-update-1.4.9.exe")));
    QVERIFY(log.contains(QStringLiteral("[UpdateCleanup] 已删除已安装版本的包: app-update-1.5.0.exe")));
    QVERIFY(log.contains(QStringLiteral("[UpdateCleanup] 保留新鲜安装包: app-update-1.6.0.exe（10 小时前）")));
    QVERIFY(log.contains(QStringLiteral("[UpdateCleanup] 已删除残留: app-update-1.6.0.apk")));
    QVERIFY(log.contains(QStringLiteral("[UpdateCleanup] 已删除残留: app-update-.exe")));
    QVERIFY(log.contains(QStringLiteral("[UpdateCleanup] 保留新鲜安装包: app-update-1.7.0.exe（-2 小时前）")));
}

void UpdateCleanupTest::otherNamesDirectoriesAndSubFoldersAreUntouched()
{
    QTemporaryDir appData;
    const QDir data(appData.path());
    // At 30 days these files are well past the age limit, so only their name or place can save
    // them.
    const QDateTime old = QDateTime::currentDateTime().addDays(-30);
    writeFile(data.filePath(QStringLiteral("app-update-1.6.0.zip")), old);
    writeFile(data.filePath(QStringLiteral("other-1.0.exe")), old);
    // A directory with an installer's name and a version below the installed one: only files may
    // be removed.
    QVERIFY(data.mkpath(QStringLiteral("app-update-1.0.exe")));
    QVERIFY(data.mkpath(QStringLiteral("nested")));
    // Name, version and age would all condemn this file; it stays because the search does not go
    // into sub-folders.
    writeFile(data.filePath(QStringLiteral("nested/app-update-1.0.exe")), old);

    cleanUpInstallerPackages({appData.path()}, QStringLiteral("1.5.0"), QDateTime::currentDateTime());

    QVERIFY(data.exists(QStringLiteral("app-update-1.6.0.zip")));
    QVERIFY(data.exists(QStringLiteral("other-1.0.exe")));
    QVERIFY(QFileInfo(data.filePath(QStringLiteral("app-update-1.0.exe"))).isDir());
    QVERIFY(data.exists(QStringLiteral("nested/app-update-1.0.exe")));
}

QTEST_MAIN(UpdateCleanupTest)
#include "tst_update_cleanup.moc"
