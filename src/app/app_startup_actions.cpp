#include "app/app_startup_actions.h"

void AppStartupActions::showAiNoticeOnce(QWidget *) {}

void AppStartupActions::checkForUpdateSilently(QWidget *) {}

void AppStartupActions::loadSkyReport() {}

bool AppStartupActions::hasAnalysisRules() const
{
    return false;
}

void AppStartupActions::loadAnalysisRules() {}

std::optional<QString> AppStartupActions::readReferralCode()
{
    return std::nullopt;
}

void AppStartupActions::trackReferralClick(const QString &) {}

void AppStartupActions::openLogin(QWidget *, const QString &) {}

void AppStartupActions::runUpdateCleanup() {}
