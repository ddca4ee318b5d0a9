#pragma once

#include "core/clock.h"
#include "platform/app_lifecycle.h"
#include "ui/daily/daily_fortune_report.h"
#include "ui/daily/shared_result.h"

#include <QWidget>

#include <functional>
#include <optional>

class AuthProvider;
class DailySkyService;
class EventTracker;
class HomeStartupActions;
class QBoxLayout;
class QToolButton;

// The root's home page: the side panel, the top bar and the chat area. After
// its first frame it runs the start-up actions once.
//
// It keeps the daily content in step with the calendar: the local day, which
// moves at local midnight and when the application comes back into sight,
// and the Beijing day of the daily fortune, which moves only on coming back.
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
        DailySkyService &dailySky;
        AppLifecycle &lifecycle;
        std::function<void()> startConversations;  // the conversation holder's initialisation
        std::function<void(QWidget *home)> openAccountSheet;
    };

    explicit HomeScreen(Dependencies deps, QWidget *parent = nullptr);

    // The chat screen goes here.
    void setChatArea(QWidget *chatArea);
    // Controls of the chat screen carried by the top bar: at its start, and
    // before and after the account button.
    void setTopBarControls(const QList<QWidget *> &leading, const QList<QWidget *> &beforeAccount,
                           const QList<QWidget *> &afterAccount);

    bool referralChecked() const { return referralChecked_; }

    using FortuneFuture = SharedResult<FortuneV2Result>::Handle;
    // The local day the welcome view shows.
    const QString &localDay() const { return localDay_; }
    // The Beijing day the fortune was asked for; none before it was asked.
    const std::optional<QString> &beijingDay() const { return beijingDay_; }
    const FortuneFuture &fortuneFuture() const { return fortuneFuture_; }
    // The fortune of the day, asked for the first time when there is none:
    // what the daily fortune card shows.
    const FortuneFuture &fortuneOfTheDay();
    // A new fortune request for today's Beijing day, in place of the last.
    void retryFortune();

    // Arms the one timer of the home screen for the next local midnight.
    void scheduleMidnightRefresh();
    void onAppLifecycleChange(AppLifecycleState state);

signals:
    void firstFrameActionsDone();
    void localDayChanged(const QString &day);
    void fortuneFutureChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void runFirstFrameActions();
    void onAuthChanged();
    void trackAppOpen();
    void waitForSessionThenCheckReferral();
    void checkReferral();
    void refreshAccountButton();
    void onMidnight();
    void refreshLocalDay();
    void cancelMidnightTimer();

    Dependencies deps_;
    bool firstFrameSeen_ = false;
    bool skyReportScheduled_ = false;
    // The account the analysis rules were last loaded for; empty while
    // nobody is signed in.
    QString rulesLoadedFor_;
    bool referralChecked_ = false;
    bool appOpenTracked_ = false;
    Clock::TimerId referralWait_ = 0;
    Clock::TimerId midnightTimer_ = 0;
    QString localDay_;
    std::optional<QString> beijingDay_;
    FortuneFuture fortuneFuture_;
    int referralTicks_ = 0;
    QBoxLayout *chatSlot_;
    QBoxLayout *leadingSlot_;
    QBoxLayout *beforeAccountSlot_;
    QBoxLayout *afterAccountSlot_;
    QToolButton *accountButton_;
};
