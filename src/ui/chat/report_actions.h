#pragma once

#include "data/store/chat_records.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class BackendClient;
class Clock;
class QWidget;

// The questions the report action asks; the sheet and the dialog in the
// application, scripted answers in tests.
struct ReportPrompts
{
    std::function<std::optional<QString>(QWidget *screen)> askReason;
    std::function<std::optional<bool>(QWidget *screen)> confirmWithdraw;

    static ReportPrompts dialogs();
};

// Reporting single replies and withdrawing those reports. Which replies are
// reported is known only while the chat screen lives.
class ReportActions : public QObject
{
    Q_OBJECT
public:
    ReportActions(BackendClient &backend, Clock &clock, QWidget *screen, ReportPrompts prompts = ReportPrompts::dialogs());

    bool isReported(const QString &messageId) const { return reportIds_.contains(messageId); }
    void reportMessage(const ChatMessage &message);

signals:
    void reportsChanged(const QString &messageId);

private:
    void submit(const ChatMessage &message);
    void withdraw(const QString &messageId, const QString &reportId);

    BackendClient &backend_;
    Clock &clock_;
    QPointer<QWidget> screen_;
    ReportPrompts prompts_;
    QHash<QString, QString> reportIds_;
};

// Shows text in the screen's notice bar for 4 seconds, replacing the bar
// shown before.
void showFeedback(QWidget *screen, const QString &text, Clock &clock);
