#include "ui/chat/daily_sky_entry.h"

#include "assistant/chat_provider.h"
#include "platform/wake_lock.h"
#include "services/auth/event_tracker.h"

#include <QTimer>

DailySkyEntry::DailySkyEntry(Services services, DailySkyPages pages, QObject *screen)
    : QObject(screen), services_(std::move(services)), pages_(std::move(pages))
{
}

void DailySkyEntry::openTodaySky(const Json &day)
{
    pages_.openTodaySky(day, [self = QPointer(this)](const std::optional<QString> &result) {
        if (self && result)
            self->continueTodaySky(*result);
    });
}

void DailySkyEntry::continueTodaySky(const QString &result)
{
    if (result == QLatin1String("__open_sky_report__"))
        return openSkyReport();
    const bool admin = services_.isAdmin();
    // An empty question only starts the conversation: sendText ignores it.
    services_.chat.startNewChat(std::nullopt, [self = QPointer(this), result, admin] {
        if (self)
            QTimer::singleShot(0, self, [self, result, admin] { self->services_.chat.sendText(result, admin); });
    });
}

void DailySkyEntry::openSkyReport()
{
    services_.events.track(QStringLiteral("view_fortune"));
    pages_.loadProfiles([self = QPointer(this)] {
        if (!self)
            return;
        self->pages_.openSkyReport([self](const std::optional<QString> &result) {
            if (!self || !result || result->isEmpty())
                return;
            if (*result == QLatin1String("edit_profile"))
                return self->pages_.openProfileEditor();
            self->askAboutTheDay(*result);
        });
    });
}

void DailySkyEntry::askAboutTheDay(const QString &question)
{
    // A titled conversation first, so the title is never replaced by the
    // automatic one.
    services_.chat.startNewChat(services_.fortuneTitle, [self = QPointer(this), question] {
        if (self)
            self->sendFortuneQuestion(question);
    });
}

void DailySkyEntry::sendFortuneQuestion(const QString &question)
{
    const auto &session = services_.chat.currentSession();
    services_.events.track(QStringLiteral("chat_send"), Json{{"session_id", json::toStd(session ? session->id : QString())},
                                                             {"message_length", question.size()}});
    services_.wakeLock.setHeld(true);
    services_.chat.sendText(question, services_.isAdmin(), [self = QPointer(this)] {
        if (self)
            self->services_.wakeLock.setHeld(false);
    });
}
