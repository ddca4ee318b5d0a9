#pragma once

#include "core/clock.h"

#include <QWidget>

#include <functional>

class AuthProvider;
class EventTracker;
class HomeStartupActions;
class QBoxLayout;
class QToolButton;

// The root's home page: the side panel, the top bar and the chat area. After
// its first frame it runs the start-up actions once.
class HomeScreen : public QWidget
{
    Q_OBJECT
public:
    struct Dependencies
    {
        AuthProvider &auth;
        EventTracker &events;
        HomeStartupActions &actions;
        Clock &clock;
        std::function<void()> startConversations;  // the conversation holder's initialisation
        std::function<void(QWidget *home)> openSettings;
    };

    explicit HomeScreen(Dependencies deps, QWidget *parent = nullptr);

    // The chat screen goes here.
    void setChatArea(QWidget *chatArea);
    // Controls of the chat screen carried by the top bar: at its start, and
    // before and after the account button.
    void setTopBarControls(const QList<QWidget *> &leading, const QList<QWidget *> &beforeAccount,
                           const QList<QWidget *> &afterAccount);

    bool referralChecked() const { return referralChecked_; }

signals:
    void firstFrameActionsDone();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void runFirstFrameActions();
    void onAuthChanged();
    void trackAppOpen();
    void waitForSessionThenCheckReferral();
    void checkReferral();
    void refreshAccountButton();

    Dependencies deps_;
    bool firstFrameSeen_ = false;
    bool skyReportScheduled_ = false;
    bool referralChecked_ = false;
    bool appOpenTracked_ = false;
    Clock::TimerId referralWait_ = 0;
    int referralTicks_ = 0;
    QBoxLayout *chatSlot_;
    QBoxLayout *leadingSlot_;
    QBoxLayout *beforeAccountSlot_;
    QBoxLayout *afterAccountSlot_;
    QToolButton *accountButton_;
};
