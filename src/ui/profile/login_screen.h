#pragma once

#include "core/clock.h"
#include "ui/widgets/url_opener.h"

#include <QWidget>

#include <functional>
#include <optional>

class AuthProvider;
class BusyButton;
class DeviceIdUtil;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;

// True when the trimmed text has exactly 11 characters and begins with "1".
bool isValidPhone(const QString &text);

struct LoginScreenServices
{
    AuthProvider &auth;
    DeviceIdUtil &deviceIds;
    Clock &clock;
    // The application server's address; the agreement pages live there.
    QString serverAddress;
    UrlOpener openUrl;
    // The referral code of the launch address, none without one.
    std::function<std::optional<QString>()> readReferralCode;
    // Empties the conversation holder and loads the new user's conversations.
    std::function<void()> resetForNewLogin;
};

// The page on which a user signs in, by SMS code (first tab) or by phone and
// password. It closes itself after a successful login.
class LoginScreen : public QWidget
{
    Q_OBJECT
public:
    LoginScreen(LoginScreenServices services, const std::optional<QString> &inviteCode, QWidget *parent = nullptr);

signals:
    // Emitted once when the page closes, by login or by the back button.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildSmsTab();
    QWidget *buildPasswordTab();
    QWidget *buildAgreementRow();
    BusyButton *buildLoginButton(void (LoginScreen::*login)());
    void showInvitationField();
    void refresh();
    void showMessage(const QString &text, int durationMs);

    void requestCode();
    void startCodeCountdown();
    void smsLogin();
    void passwordLogin();
    bool checkAgreement();
    std::function<void(bool)> loginDone();

    LoginScreenServices services_;
    bool sending_ = false;
    bool agreed_ = false;
    int countdown_ = 0;
    std::optional<Clock::TimerId> countdownTimer_;
    bool open_ = true;

    QTabBar *tabs_;
    QStackedWidget *forms_;
    QLabel *errorBox_;
    QLineEdit *smsPhone_;
    QLineEdit *smsCode_;
    QLineEdit *invitation_;
    QLineEdit *passwordPhone_;
    QLineEdit *password_;
    BusyButton *codeButton_;
    QPushButton *showInvitation_;
    QWidget *invitationField_;
    QList<BusyButton *> loginButtons_;
    QList<QCheckBox *> agreementBoxes_;
};
