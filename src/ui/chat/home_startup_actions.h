#pragma once

#include <QString>

#include <optional>

class QWidget;

// What the home screen starts after its first frame that belongs to other
// parts of the application: the AI notice, the update check, the daily sky
// report, the analysis rules, the referral link and the login page.
class HomeStartupActions
{
public:
    virtual ~HomeStartupActions() = default;

    virtual void showAiNoticeOnce(QWidget *home) = 0;
    virtual void checkForUpdateSilently(QWidget *home) = 0;
    virtual void loadSkyReport() = 0;
    virtual void loadAnalysisRules() = 0;
    virtual std::optional<QString> readReferralCode() = 0;
    virtual void trackReferralClick(const QString &code) = 0;
    virtual void openLogin(QWidget *home, const QString &invitationCode) = 0;
};
