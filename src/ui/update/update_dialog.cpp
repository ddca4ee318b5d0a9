/*
 * Builds the update dialog and drives it from the click on the update button to the end of the
 * application. startUpdate checks the address, downloadInstaller fetches the file, and its
 * completion leads through markDownloadComplete to launchInstaller, which schedules the quit.
 * Errors on the way end in fail, from where the retry button starts over. The flags, the progress
 * and the status text are the whole state: a step changes them first and then calls showState,
 * which derives the visibility and texts of the widgets from them.
 */
#include "ui/update/update_dialog.h"

#include "app/texts/localization_scope.h"
#include "core/clock.h"
#include "ui/widgets/button_style.h"
#include "ui/widgets/live_theme.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/text_labels.h"
#include "update/installer_download.h"
#include "update/installer_file.h"
#include "update/installer_launch.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int noticeMs = 4000;
constexpr int quitDelayMs = 500;

// Counts 1024 × 1024 bytes as one megabyte and keeps one decimal: 1572864 bytes give "1.5".
QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / 1024.0 / 1024.0, 'f', 1);
}

QPushButton *textButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(36);
    button->setFlat(true);
    followTheme(button, [button](const AppTheme &theme) {
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 14px;"
                                             " font-size: 14px; font-weight: 500; border-radius: 18px; }"
                                             "QPushButton:hover { background: %2; }")
                                  .arg(theme.primary.name(), withAlpha(theme.primary, 0.08).name(QColor::HexArgb)));
    });
    return button;
}

// The dialog's main action: filled, with an icon of size 18.
QPushButton *filledButton(const QString &text, char32_t icon, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(36);
    button->setIconSize(QSize(18, 18));
    buttonStyleOf(*button, &AppTheme::onPrimary, std::nullopt, QMargins(18, 6, 20, 6));
    // The icon is a pixmap drawn in a fixed colour, so it has to be made again when the theme
    // changes.
    followTheme(button, [button, icon](const AppTheme &now) { button->setIcon(material::icon(icon, now.onPrimary, 18)); });
    return button;
}

}  // namespace

// The longer sequence must be replaced first. In the written text a\r\nb, replacing \n alone would
// leave a visible \r behind. The argument is a copy, so the caller's string stays as it was.
QString changelogText(QString changelog)
{
    return changelog.replace(QLatin1String("\\r\\n"), QLatin1String("\n")).replace(QLatin1String("\\n"),
                                                                                    QLatin1String("\n"));
}

UpdateDialog::UpdateDialog(const UpdateInfo &info, UpdateDialogServices services, QWidget *parent)
    : QDialog(parent), info_(info), services_(std::move(services))
{
    setObjectName(QStringLiteral("UpdateDialog"));
    const AppLocalizations &texts = textsOf(parent);
    setWindowTitle(texts.newVersionAvailable());
    setModal(true);
    setMinimumWidth(420);
    setMaximumWidth(520);
    // Removes the title bar's close button; Escape and other ways of closing are stopped in
    // reject().
    if (info_.forceUpdate)
        setWindowFlag(Qt::WindowCloseButtonHint, false);
    const AppTheme theme = themeInForce();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 16);
    layout->setSpacing(0);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    auto *icon = iconLabel(material::systemUpdate, 26, theme.primary, this);
    followTheme(icon, [icon](const AppTheme &now) {
        icon->setPixmap(material::icon(material::systemUpdate, now.primary, 26).pixmap(26, 26));
    });
    titleRow->addWidget(icon);
    auto *title = textLabel(texts.newVersionAvailable(), 20, 600, theme.onSurface, this);
    followForeground(title, &AppTheme::onSurface);
    titleRow->addWidget(title, 1);
    layout->addLayout(titleRow);
    layout->addSpacing(16);

    auto *version = textLabel(texts.latestVersion() + QLatin1Char(' ') + info_.latestVersion, 16, 600,
                              theme.onSurface, this);
    version->setObjectName(QStringLiteral("updateVersion"));
    followForeground(version, &AppTheme::onSurface);
    layout->addWidget(version);
    layout->addSpacing(14);

    if (!info_.changelog.isEmpty()) {
        auto *label = textLabel(texts.whatsNew(), 14, 500, theme.onSurface, this);
        followForeground(label, &AppTheme::onSurface);
        layout->addWidget(label);
        layout->addSpacing(6);
        auto *notes = new QLabel(this);
        notes->setObjectName(QStringLiteral("updateChangelog"));
        notes->setTextFormat(Qt::RichText);
        notes->setWordWrap(true);
        notes->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The text is escaped before the breaks are put in. That way markup in the changelog shows
        // as plain characters, while the <br> added afterwards still works as a tag.
        notes->setText(QStringLiteral("<div style=\"line-height:150%\">") +
                       changelogText(info_.changelog).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
                       QStringLiteral("</div>"));
        followForeground(notes, &AppTheme::onSurfaceVariant);
        QFont font = notes->font();
        font.setPixelSize(14);
        notes->setFont(font);
        auto *scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(notes);
        keepsThemePalette(notes);
        notes->adjustSize();
        scroll->setMaximumHeight(200);
        // Short notes get just the height they need, long ones stop at 200 and scroll: 60 pixels
        // of text give 64, 400 give 200. The width of 360 is slightly below the 372 that the
        // narrowest dialog leaves between its margins (420 - 24 - 24), so wrapping is not
        // underestimated there.
        scroll->setMinimumHeight(std::min(200, notes->heightForWidth(360) + 4));
        layout->addWidget(scroll);
        layout->addSpacing(12);
    }

    // From here on the widgets whose state changes are created; showState touches all of them, so
    // it may run only after the last one exists.
    progressBar_ = new QProgressBar(this);
    progressBar_->setTextVisible(false);
    progressBar_->setFixedHeight(6);
    followTheme(progressBar_, [bar = progressBar_](const AppTheme &now) {
        bar->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 3px; }"
                                          "QProgressBar::chunk { background: %2; border-radius: 3px; }")
                               .arg(now.surfaceContainer.name(), now.primary.name()));
    });
    layout->addWidget(progressBar_);
    status_ = textLabel(QString(), 13, 400, theme.onSurfaceVariant, this, true);
    status_->setObjectName(QStringLiteral("updateStatus"));
    followForeground(status_, &AppTheme::onSurfaceVariant);
    layout->addSpacing(6);
    layout->addWidget(status_);
    error_ = textLabel(QString(), 13, 400, theme.error, this, true);
    error_->setObjectName(QStringLiteral("updateError"));
    followForeground(error_, &AppTheme::error);
    layout->addWidget(error_);
    layout->addSpacing(18);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    later_ = textButton(texts.remindMeLater(), this);
    later_->setObjectName(QStringLiteral("updateLater"));
    // Calls the base class directly and so skips the checks in reject(). This holds because
    // showState hides the button during a download and for a forced update.
    connect(later_, &QPushButton::clicked, this, [this] { QDialog::reject(); });
    retry_ = filledButton(texts.retry(), material::refresh, this);
    retry_->setObjectName(QStringLiteral("updateRetry"));
    connect(retry_, &QPushButton::clicked, this, [this] {
        // The failure is cleared before the new attempt, because startUpdate can return early
        // without touching the state; the normal update button is then back instead of the old
        // error.
        failed_ = false;
        statusText_.clear();
        showState();
        startUpdate();
    });
    update_ = filledButton(texts.updateNow(), material::download, this);
    update_->setObjectName(QStringLiteral("updateNow"));
    update_->setDefault(true);
    connect(update_, &QPushButton::clicked, this, &UpdateDialog::startUpdate);
    buttons->addWidget(later_);
    buttons->addWidget(retry_);
    buttons->addWidget(update_);
    layout->addLayout(buttons);
    showState();
}

// QDialog sends Escape and the window's close request through here, so returning early keeps the
// dialog open. A download in progress blocks closing even when the update is optional.
void UpdateDialog::reject()
{
    if (info_.forceUpdate || downloading_)
        return;
    QDialog::reject();
}

void UpdateDialog::startUpdate()
{
    // A refused address only raises a notice; it does not set the failed state, so no retry button
    // appears.
    if (info_.downloadUrl.isEmpty() || !isAllowedDownloadUrl(info_.downloadUrl, services_.serverAddress)) {
        MessageBar::show(this, textsOf(this).downloadUrlUnavailable(), noticeMs, services_.clock);
        return;
    }
    // After the download the update button is visible again while the application waits to quit.
    // This keeps a second click from downloading and starting the installer twice.
    if (launching_)
        return;
    downloadInstaller();
}

void UpdateDialog::downloadInstaller()
{
    // Everything from an earlier attempt is reset before the first step that can fail, so fail()
    // starts from a clean state.
    downloading_ = true;
    progress_ = 0;
    statusText_ = textsOf(this).downloading();
    failed_ = false;
    showState();

    std::optional<QString> folder = services_.installerFolder;
    // An empty configured folder selects the default one, which may itself be unavailable; the
    // check below covers that case together with a folder that cannot be created.
    if (folder->isEmpty())
        folder = installerDirectory();
    if (!folder || !QDir().mkpath(*folder)) {
        fail(textsOf(this).downloadFailed() + QStringLiteral("无法创建安装包目录"));
        return;
    }
    const QString target = QDir(*folder).filePath(installerFileName(info_.latestVersion));
    // A retry replaces the earlier download object. deleteLater leaves its destruction to the
    // event loop, and the QPointer turns null by itself if the object goes first.
    if (download_)
        download_->deleteLater();
    download_ = new InstallerDownload(services_.transport, info_.downloadUrl, target, info_.sha256, this);
    connect(download_, &InstallerDownload::progressed, this, [this](qint64 received, qint64 expected) {
        progress_ = double(received) / double(expected);
        statusText_ = textsOf(this).downloadProgress(megabytes(received), megabytes(expected));
        showState();
    });
    connect(download_, &InstallerDownload::failed, this,
            [this](const QString &reason) { fail(textsOf(this).downloadFailed() + reason); });
    connect(download_, &InstallerDownload::completed, this, [this](const QString &path) {
        markDownloadComplete();
        launchInstaller(path);
    });
    // Started only after the signals are connected, so that no early result is lost.
    download_->start();
}

// Ends the download state before the installer is started: the bar disappears, and the status line
// stays because the progress is now 1.0.
void UpdateDialog::markDownloadComplete()
{
    progress_ = 1.0;
    downloading_ = false;
    statusText_ = textsOf(this).downloadCompleteStartingInstaller();
    showState();
}

void UpdateDialog::launchInstaller(const QString &path)
{
    launching_ = true;
    // An empty string means the installer was started; any other text is the reason it was not.
    const QString error = launchCheckedInstaller(path, services_.verifier, services_.launcher);
    if (!error.isEmpty()) {
        // Must be cleared on failure, otherwise startUpdate would ignore the retry.
        launching_ = false;
        fail(textsOf(this).installerOpenFailed() + shownErrorText(error));
        return;
    }
    // Leaves half a second in which the final status can be read. launching_ stays true during
    // this time and afterwards.
    services_.clock.singleShot(quitDelayMs, this, [this] {
        if (services_.quit)
            services_.quit();
    });
}

// The one way into the failed state. The reason goes into statusText_, which showState then
// displays in the error label instead of the status label.
void UpdateDialog::fail(const QString &text)
{
    downloading_ = false;
    failed_ = true;
    statusText_ = text;
    showState();
}

void UpdateDialog::showState()
{
    progressBar_->setVisible(downloading_);
    // A range of 0 to 0 makes QProgressBar show its busy animation until the first progress
    // arrives. After that the scale is 1000, so a progress of 0.5 sets 500.
    progressBar_->setRange(0, progress_ > 0 ? 1000 : 0);
    progressBar_->setValue(int(progress_ * 1000));
    status_->setVisible(downloading_ || (launching_ && !failed_) || (!failed_ && progress_ >= 1.0));
    status_->setText(failed_ ? QString() : statusText_);
    error_->setVisible(failed_);
    error_->setText(failed_ ? statusText_ : QString());
    later_->setVisible(!downloading_ && !info_.forceUpdate);
    retry_->setVisible(failed_);
    // At most one of retry and update is visible, and neither during a download.
    update_->setVisible(!downloading_ && !failed_);
    adjustSize();
}

// Blocks in the dialog's own event loop until it closes; the dialog lives on the stack and is gone
// on return.
bool showUpdateDialog(QWidget *parent, const UpdateInfo &info, UpdateDialogServices services)
{
    UpdateDialog dialog(info, std::move(services), parent);
    return dialog.exec() == QDialog::Accepted;
}
