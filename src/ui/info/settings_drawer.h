#pragma once

#include <QDialog>

#include <functional>

class AuthProvider;
class ThemeModeSettings;

// The account's settings panel: theme, administrator console (admins only),
// account deletion and sign-out.
class SettingsDrawer : public QDialog
{
    Q_OBJECT
public:
    struct Dependencies
    {
        AuthProvider &auth;
        ThemeModeSettings &theme;
        std::function<void()> signOut;  // after the user confirmed
        std::function<void(QWidget *page)> deleteAccount;  // after the user confirmed
        std::function<void(QWidget *page)> openAdminConsole;
    };

    SettingsDrawer(Dependencies deps, QWidget *parent);

private:
    void chooseTheme();
    void confirmDeleteAccount();
    void confirmSignOut();

    Dependencies deps_;
};
