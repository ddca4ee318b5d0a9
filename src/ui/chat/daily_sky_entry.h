#pragma once

#include "core/json.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class ChatProvider;
class EventTracker;
class WakeLock;

// The daily sky pages as the chat screen opens them. Each hands back its
// result: none when the page was closed, "__open_sky_report__",
// "edit_profile", or a question to ask.
struct DailySkyPages
{
    using Result = std::function<void(std::optional<QString>)>;
    std::function<void(const Json &day, Result)> openTodaySky;
    std::function<void(Result)> openSkyReport;
    std::function<void(std::function<void()>)> loadProfiles;
    std::function<void()> openProfileEditor;
};

// The two ways the daily sky starts a conversation: a question from today's
// sky page, or one from the sky report page in a titled conversation.
class DailySkyEntry : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        ChatProvider &chat;
        EventTracker &events;
        WakeLock &wakeLock;
        std::function<bool()> isAdmin;
        QString fortuneTitle;  // the localized title of a daily fortune conversation
    };

    // A child of the screen: nothing happens once the screen is gone.
    DailySkyEntry(Services services, DailySkyPages pages, QObject *screen);

    void openTodaySky(const Json &day);
    void openSkyReport();

private:
    void continueTodaySky(const QString &result);
    void askAboutTheDay(const QString &question);
    void sendFortuneQuestion(const QString &question);

    Services services_;
    DailySkyPages pages_;
};
