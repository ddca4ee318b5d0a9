#pragma once

#include "update/update_info.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class Clock;
class HttpTransport;
class InstallerDownload;
class InstallerLauncher;
class InstallerVerifier;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;

// What the update dialog works with.
struct UpdateDialogServices
{
    HttpTransport &transport;
    Clock &clock;
    InstallerVerifier &verifier;
    InstallerLauncher &launcher;
    QString serverAddress;      // the configured server's origin
    QString installerFolder;    // empty: the owner-only folder in the temporary directory
    std::function<void()> quit; // ends the application in order after the installer started
};

// Tells the user about a new version and downloads, checks and starts its
// installer. A forced update cannot be dismissed.
class UpdateDialog : public QDialog
{
    Q_OBJECT
public:
    UpdateDialog(const UpdateInfo &info, UpdateDialogServices services, QWidget *parent);

    // "Update Now", and "Retry" after clearing the failure.
    void startUpdate();

    bool downloading() const { return downloading_; }
    bool failed() const { return failed_; }
    bool launching() const { return launching_; }
    double progress() const { return progress_; }
    const QString &statusText() const { return statusText_; }

    void reject() override;

private:
    void downloadInstaller();
    void markDownloadComplete();
    void launchInstaller(const QString &path);
    void fail(const QString &text);
    void showState();

    UpdateInfo info_;
    UpdateDialogServices services_;
    QPointer<InstallerDownload> download_;
    bool downloading_ = false;
    double progress_ = 0;
    QString statusText_;
    bool failed_ = false;
    bool launching_ = false;

    QProgressBar *progressBar_ = nullptr;
    QLabel *status_ = nullptr;
    QLabel *error_ = nullptr;
    QPushButton *later_ = nullptr;
    QPushButton *retry_ = nullptr;
    QPushButton *update_ = nullptr;
};

// The changelog with its written line breaks ("\r\n" and "\n" as escape
// sequences) turned into real ones.
QString changelogText(QString changelog);

// Opens the dialog modally; true when it closed with a result.
bool showUpdateDialog(QWidget *parent, const UpdateInfo &info, UpdateDialogServices services);
