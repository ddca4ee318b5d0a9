#pragma once

#include "app/app_startup_actions.h"
#include "app/texts/app_locale.h"
#include "assistant/auto_title.h"
#include "assistant/chat_provider.h"
#include "services/auth/auth_provider.h"
#include "ui/admin/admin_data_holder.h"
#include "ui/chat/chat_screen.h"
#include "ui/daily/sky_report_holder.h"
#include "ui/widgets/clipboard.h"

#include <QMainWindow>
#include <QObject>

struct AppServices;
class HomeScreen;
class PageStack;

// The application root: the state holders in their fixed order, the main
// window with the home screen, the texts of the application locale and the
// theme in force.
class RootApp : public QObject
{
    Q_OBJECT
public:
    RootApp(AppServices &services, const AppLocale &locale, const QStringList &arguments, QObject *parent = nullptr);
    ~RootApp() override;

    QMainWindow &window() { return window_; }
    HomeScreen &home() { return *home_; }
    PageStack &pages() { return *pages_; }
    AppStartupActions &actions() { return actions_; }
    AuthProvider &auth() { return auth_; }
    ChatProvider &chat() { return chat_; }
    AdminDataHolder &adminData() { return adminData_; }
    SkyReportHolder &skyReport() { return skyReport_; }

    void show();
    // Full pages over the home screen; each closes back to it.
    void openProfileEditor();
    void openChartSettings();
    void openReferralPage();
    // One bounded sync attempt, then sign-out, then the conversation view is
    // emptied.
    void signOut();

private:
    ChatHooks chatHooks();
    void applyTheme();
    void openSettings(QWidget *home);
    void openLogin(QWidget *home, const QString &invitationCode);
    void deleteAccount(QWidget *page);

    AppServices &services_;
    AuthProvider auth_;
    ChatProvider chat_;
    AutoTitle autoTitle_;
    AdminDataHolder adminData_;
    SkyReportHolder skyReport_;
    AppStartupActions actions_;
    SystemClipboard clipboard_;
    QMainWindow window_;
    PageStack *pages_;
    HomeScreen *home_;
};
