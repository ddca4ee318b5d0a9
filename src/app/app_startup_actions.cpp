#include "app/app_startup_actions.h"

#include "app/app_services.h"

AppStartupActions::AppStartupActions(AppServices &services) : services_(services) {}

void AppStartupActions::showAiNoticeOnce(QWidget *) {}

void AppStartupActions::checkForUpdateSilently(QWidget *) {}

void AppStartupActions::loadSkyReport() {}

bool AppStartupActions::hasAnalysisRules() const
{
    return !services_.analysisRules.isEmpty();
}

void AppStartupActions::loadAnalysisRules()
{
    services_.analysisRules.load(services_.backend, &services_.backend);
}

std::optional<QString> AppStartupActions::readReferralCode()
{
    return std::nullopt;
}

void AppStartupActions::trackReferralClick(const QString &) {}

void AppStartupActions::openLogin(QWidget *, const QString &) {}

void AppStartupActions::runUpdateCleanup() {}
