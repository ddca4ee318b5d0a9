#pragma once

#include "app/texts/app_locale.h"
#include "services/auth/auth_provider.h"
#include "ui/admin/admin_data_holder.h"
#include "ui/daily/sky_report_holder.h"

#include <QMainWindow>
#include <QObject>

class AppServices;
class HomeScreen;
class HomeStartupActions;

// The application root: the state holders in their fixed order, the main
// window with the home screen, the texts of the application locale and the
// theme in force.
class RootApp : public QObject
{
    Q_OBJECT
public:
    RootApp(AppServices &services, HomeStartupActions &actions, const AppLocale &locale, QObject *parent = nullptr);
    ~RootApp() override;

    QMainWindow &window() { return window_; }
    HomeScreen &home() { return *home_; }
    AuthProvider &auth() { return auth_; }
    AdminDataHolder &adminData() { return adminData_; }
    SkyReportHolder &skyReport() { return skyReport_; }

    void show();

private:
    void applyTheme();
    void openSettings(QWidget *home);

    AppServices &services_;
    AuthProvider auth_;
    AdminDataHolder adminData_;
    SkyReportHolder skyReport_;
    QMainWindow window_;
    HomeScreen *home_;
};
