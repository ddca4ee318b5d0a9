/*
 * Carries out the home screen's start-up steps by passing them on to the shared services, the sky
 * report holder and the login callback. It keeps references to the services and the holder, so
 * both must outlive it. The silent and the manual update check share one path and differ in a
 * single flag.
 */
#include "app/app_startup_actions.h"

#include "app/app_services.h"
#include "platform/launch_address.h"
#include "services/referral/referral_code.h"
#include "ui/daily/sky_report_holder.h"
#include "ui/info/ai_notice_dialog.h"
#include "ui/widgets/url_opener.h"
#include "ui/update/update_check.h"
#include "update/update_cleanup.h"

#include <QCoreApplication>
#include <QTimer>

AppStartupActions::AppStartupActions(AppServices &services, SkyReportHolder &skyReport, QStringList arguments,
                                     LoginOpener openLogin)
    : services_(services), skyReport_(skyReport), arguments_(std::move(arguments)), openLogin_(std::move(openLogin))
{
}

// The member hides the free function of the same name, so the leading colons are needed to reach
// it.
void AppStartupActions::showAiNoticeOnce(QWidget *home)
{
    ::showAiNoticeOnce(home, services_.backend, openInBrowser);
}

void AppStartupActions::checkForUpdateSilently(QWidget *home)
{
    runUpdateCheck(home, false, updateServices());
}

void AppStartupActions::checkForUpdateManually(QWidget *home)
{
    runUpdateCheck(home, true, updateServices());
}

// Puts together what the update dialog needs, for both kinds of check. The verifier and launcher
// are members of this object, while the transport, clock and server address come from the shared
// services.
UpdateDialogServices AppStartupActions::updateServices()
{
    // The application ends through its event loop, so pending store writes finish.
    return {services_.transport, services_.clock, installerVerifier_, installerLauncher_, services_.serverAddress,
            QString(), [] { QCoreApplication::quit(); }};
}

void AppStartupActions::loadSkyReport()
{
    skyReport_.loadSkyReport();
}

bool AppStartupActions::hasAnalysisRules() const
{
    return !services_.analysisRules.isEmpty();
}

void AppStartupActions::loadAnalysisRules()
{
    services_.analysisRules.load(services_.backend, &services_.backend);
}

// The code is looked for in the address the process was launched with, taken from the stored
// arguments; the result is empty when there is none.
std::optional<QString> AppStartupActions::readReferralCode()
{
    return referralCodeFromAddress(launchAddress(arguments_));
}

// Reported trimmed, as the login page takes the code, so the two never differ by a blank.
void AppStartupActions::trackReferralClick(const QString &code)
{
    services_.backend.trackReferralClick(code.trimmed());
}

// The window itself is opened by the callback given at construction.
void AppStartupActions::openLogin(QWidget *home, const QString &invitationCode)
{
    openLogin_(home, invitationCode);
}

void AppStartupActions::runUpdateCleanup()
{
    // After the first frame: the clean-up never delays the first screen.
    QTimer::singleShot(0, qApp, [] { cleanUpInstallerPackages(); });
}
