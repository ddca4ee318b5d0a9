#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class BackendClient;
class Clipboard;
class Clock;
class EventTracker;

// Sharing the open conversation as a link on the clipboard.
class ShareAction : public QObject
{
    Q_OBJECT
public:
    ShareAction(BackendClient &backend, EventTracker &events, Clipboard &clipboard, Clock &clock, QWidget *screen);

    // The link of the open conversation, none without one or without a token.
    void createShareLink(const std::optional<QString> &sessionId, std::function<void(std::optional<QString>)> done);
    void shareConversation(const std::optional<QString> &sessionId);

private:
    BackendClient &backend_;
    EventTracker &events_;
    Clipboard &clipboard_;
    Clock &clock_;
    QPointer<QWidget> screen_;
};
