#pragma once

#include "app/app_startup_actions.h"
#include "app/texts/app_locale.h"
#include "assistant/auto_title.h"
#include "assistant/chat_provider.h"
#include "services/auth/auth_provider.h"
#include "ui/admin/admin_provider.h"
#include "ui/chat/chat_screen.h"
#include "ui/daily/sky_report_holder.h"
#include "ui/widgets/clipboard.h"

#include <QMainWindow>
#include <QObject>

struct AppServices;
class DailySkyEntry;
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
    DailySkyEntry &dailySky() { return *dailySky_; }
    PageStack &pages() { return *pages_; }
    AppStartupActions &actions() { return actions_; }
    AuthProvider &auth() { return auth_; }
    ChatProvider &chat() { return chat_; }
    AdminProvider &admin() { return admin_; }
    SkyReportHolder &skyReport() { return skyReport_; }

    void show();
    // Full pages over the home screen; each closes back to it.
    void openProfileEditor();
    void openChartSettings();
    // Re-reads the signed-in account first: the console opens only while
    // the server marks it an administrator.
    void openAdminConsole();
    void openHelp();
    void openReferralPage();
    // One bounded sync attempt, then sign-out, then the conversation view is
    // emptied.
    void signOut();

private:
    ChatHooks chatHooks();
    void applyTheme();
    void openAccountSheet(QWidget *home);
    void openLogin(QWidget *home, const QString &invitationCode);
    void setUpDailyFortune(ChatScreen &chatScreen);
    void deleteAccount(QWidget *page);

    AppServices &services_;
    AuthProvider auth_;
    ChatProvider chat_;
    AutoTitle autoTitle_;
    AdminProvider admin_;
    SkyReportHolder skyReport_;
    AppStartupActions actions_;
    SystemClipboard clipboard_;
    QMainWindow window_;
    PageStack *pages_;
    HomeScreen *home_;
    DailySkyEntry *dailySky_;
};
