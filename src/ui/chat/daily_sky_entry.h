#pragma once

#include "ui/daily/daily_fortune_report.h"
#include "ui/daily/shared_result.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class ChatProvider;
class EventTracker;
class SkyReportHolder;
class WakeLock;

// The daily sky pages as the home screen opens them. Each hands back its
// result: none when the page was closed by going back, else a text.
struct DailySkyPages
{
    using Result = std::function<void(std::optional<QString>)>;
    std::function<void(const DailyFortuneReport &report, Result)> openDailyFortunePage;
    std::function<void(Result)> openSkyReportPage;
    // `closed` runs once the editor is gone, whatever it did.
    std::function<void(std::function<void()> closed)> openProfileEditor;
    // A notice along the bottom of the home screen for 4 seconds.
    std::function<void(const QString &text)> showMessage;
};

// The ways from the daily fortune to its pages and to a conversation: the
// fortune card and the settings entry open the fortune page; the page hands
// over to the sky report page or to an untitled conversation; the report
// page's question opens a titled one.
class DailySkyEntry : public QObject
{
    Q_OBJECT
public:
    using Fortune = SharedResult<FortuneV2Result>::Handle;
    struct Services
    {
        ChatProvider &chat;
        EventTracker &events;
        WakeLock &wakeLock;
        SkyReportHolder &skyReport;
        std::function<bool()> isAdmin;
        QString fortuneTitle;  // the localized title of a daily fortune conversation
        QString replyRunningNotice;  // localized: a question came while a reply streams
        std::function<Fortune()> fortuneOfTheDay;  // asked for when there is none yet
        std::function<void()> retryFortune;
        std::function<bool()> homeShown;
    };

    // A child of the screen: nothing happens once the screen is gone.
    DailySkyEntry(Services services, DailySkyPages pages, QObject *screen);

    void showDailyFortunePage(const DailyFortuneReport &report);
    void openSkyReportPage();
    // The account sheet's entry: the fortune page once the fortune is in.
    void openDailyFortune();
    // The birth data editor; the fortune is asked for again once it closes.
    void openProfileEditor();

private:
    bool refusedMidTurn();
    void askAboutTheDay(const QString &question);
    void sendFortuneQuestion(const QString &question);

    Services services_;
    DailySkyPages pages_;
};
