#pragma once

#include <QDialog>

#include <functional>

class AuthProvider;
class ThemeModeSettings;

// The account's settings panel: theme, profile, chart settings and the daily
// fortune (signed in), the referral page (signed in, not a guest), help, the
// study group and the official account,
// administrator console (admins only), account deletion and sign-out.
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
        std::function<void()> openProfileEditor;
        std::function<void()> openChartSettings;  // offered while a user is signed in
        std::function<void()> openHelp;
        std::function<void()> openCommunity;
        std::function<void()> openOfficialAccount;
        std::function<void()> openDailyFortune;  // offered while a user is signed in
        std::function<void()> openReferral;       // offered to signed-in users who are not guests
        std::function<void()> checkForUpdates;  // offered when set
    };

    SettingsDrawer(Dependencies deps, QWidget *parent);

private:
    // An entry that closes the drawer, then runs `open`.
    void addPageEntry(QLayout *layout, const char *name, char32_t icon, const QString &text,
                      const std::function<void()> &open);
    void chooseTheme();
    void confirmDeleteAccount();
    void confirmSignOut();

    Dependencies deps_;
};
