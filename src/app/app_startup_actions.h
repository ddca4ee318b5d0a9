#pragma once

#include "platform/installer_launcher.h"
#include "platform/installer_verifier.h"
#include "ui/chat/home_startup_actions.h"
#include "ui/update/update_dialog.h"

#include <QStringList>

#include <functional>

struct AppServices;
class SkyReportHolder;

// The application's side of the home screen's start-up actions. Parts of the
// application that are not there yet (updater) do nothing here.
class AppStartupActions final : public HomeStartupActions
{
public:
    using LoginOpener = std::function<void(QWidget *home, const QString &invitationCode)>;

    AppStartupActions(AppServices &services, SkyReportHolder &skyReport, QStringList arguments, LoginOpener openLogin);

    void showAiNoticeOnce(QWidget *home) override;
    void checkForUpdateSilently(QWidget *home) override;
    void loadSkyReport() override;
    bool hasAnalysisRules() const;
    void loadAnalysisRules() override;
    std::optional<QString> readReferralCode() override;
    void trackReferralClick(const QString &code) override;
    void openLogin(QWidget *home, const QString &invitationCode) override;

    // Start-up's last step: removes installer files of earlier updates.
    void runUpdateCleanup();
    // The update check of the settings entry: also says when there is none.
    void checkForUpdateManually(QWidget *home);

private:
    AppServices &services_;
    SkyReportHolder &skyReport_;
    QStringList arguments_;
    LoginOpener openLogin_;
    SystemInstallerVerifier installerVerifier_;
    SystemInstallerLauncher installerLauncher_;

    UpdateDialogServices updateServices();
};
