#pragma once

#include "core/app_version_info.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/url_opener.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>

class AppLocalizations;
class AuthProvider;
class Clipboard;
class Clock;
class ThemeModeSettings;
struct AuthUser;

// What the sheet's entries open or run; each runs once the sheet has closed.
struct AccountSheetActions
{
    std::function<void()> openHelp;
    std::function<void()> openAdminConsole;
    std::function<void()> openDailyFortune;
    std::function<void()> checkForUpdates;
    std::function<void()> openProfileEditor;
    std::function<void()> openChartSettings;
    std::function<void()> openReferral;
    std::function<void()> openCommunity;
    std::function<void()> openOfficialAccount;
    std::function<void()> deleteAccount;  // after the user confirmed the warning
    std::function<void()> signOut;        // sign-out, then the conversation view emptied
};

struct AccountSheetServices
{
    AuthProvider &auth;
    ThemeModeSettings &theme;
    Clock &clock;
    Clipboard &clipboard;
    UrlOpener openUrl;
    AppVersionInfo version;
};

// True only when birth date, birth time, gender and birth place are all
// present and not empty.
bool isProfileComplete(const AuthUser &user);

// One entry of the sheet: an icon and a text, and on its right an optional
// badge. Colours are read from the theme at paint time.
class AccountSheetEntry : public QAbstractButton
{
    Q_OBJECT
public:
    AccountSheetEntry(char32_t icon, const QString &text, QWidget *parent, bool danger = false);

    void setBadge(const QString &badge);
    const QString &badge() const { return badge_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Only a focus reached with the keyboard is shown.
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    char32_t icon_;
    bool danger_;
    QString badge_;
    bool keyboardFocus_ = false;
};

// Everything around the signed-in account, as one scrolling column: help,
// agreement and privacy pages, the console (administrators), the daily
// fortune, the update check, the theme, profile, chart settings, referral
// (not for guests), the community pages, account deletion, sign-out and the
// version line. Shown in a bottom sheet over the home screen.
class AccountSheet : public QWidget
{
    Q_OBJECT
public:
    AccountSheet(const AccountSheetServices &services, AccountSheetActions actions, QWidget *home);

    // Opens the sheet over the window of home.
    static BottomSheet *open(QWidget *home, const AccountSheetServices &services, AccountSheetActions actions);

private:
    // An entry that closes the sheet, then runs run.
    AccountSheetEntry *addEntry(const char *name, char32_t icon, const QString &text, std::function<void()> run,
                                bool danger = false);
    void addDivider();
    void closeThen(std::function<void()> run);

    AccountSheetServices services_;
    AccountSheetActions actions_;
    QPointer<QWidget> home_;
    QPointer<BottomSheet> sheet_;
};
