/*
 * Routes the daily fortune's pages into one another and into the chat. Page callbacks hold the
 * entry through a QPointer, so a page that outlives it does nothing when it reports back. A
 * question from a page passes the mid-turn check before a conversation is opened, and it is sent
 * only from startNewChat's callback.
 */
#include "ui/chat/daily_sky_entry.h"

#include "assistant/chat_provider.h"
#include "core/log.h"
#include "platform/wake_lock.h"
#include "services/auth/event_tracker.h"
#include "ui/daily/sky_report_holder.h"

#include <QTimer>

DailySkyEntry::DailySkyEntry(Services services, DailySkyPages pages, QObject *screen)
    : QObject(screen), services_(std::move(services)), pages_(std::move(pages))
{
}

void DailySkyEntry::showDailyFortunePage(const DailyFortuneReport &report)
{
    pages_.openDailyFortunePage(report, [self = QPointer(this)](const std::optional<QString> &result) {
        if (!self || !result)
            return;
        // This marker asks for navigation and is not a question. It is tested before the mid-turn
        // check, so the report page opens even while a reply is streaming.
        if (*result == QLatin1String("__open_sky_report__"))
            return self->openSkyReportPage();
        if (self->refusedMidTurn())
            return;
        const bool admin = self->services_.isAdmin();
        const QString question = *result;
        self->services_.chat.startNewChat(std::nullopt, [self, question, admin] {
            // The zero timer puts the send off until startNewChat's callback has returned to the
            // event loop. With self as its context the timer dies with the entry, which is why the
            // inner lambda uses self unchecked.
            if (self)
                QTimer::singleShot(0, self, [self, question, admin] { self->services_.chat.sendText(question, admin); });
        });
    });
}

void DailySkyEntry::openSkyReportPage()
{
    services_.events.track(QStringLiteral("view_fortune"));
    services_.skyReport.loadSkyReport([self = QPointer(this)] {
        if (!self)
            return;
        self->pages_.openSkyReportPage([self](const std::optional<QString> &result) {
            // refusedMidTurn comes last because it shows a notice: a page closed without a
            // question must not raise one.
            if (self && result && !result->isEmpty() && !self->refusedMidTurn())
                self->askAboutTheDay(*result);
        });
    });
}

void DailySkyEntry::openDailyFortune()
{
    services_.events.track(QStringLiteral("view_fortune"));
    const Fortune fortune = services_.fortuneOfTheDay();
    fortune->then(this, [this](const FortuneV2Result &result) {
        // The fortune may come in long after the request, so the home screen is asked again here.
        // An unset homeShown counts as shown.
        if (services_.homeShown && !services_.homeShown())
            return;
        // A report wins over any status. Without one, only needBirthInfo opens the editor; every
        // other status ends in the message.
        if (result.report)
            return showDailyFortunePage(*result.report);
        if (result.status == FortuneV2Status::needBirthInfo)
            return openProfileEditor();
        pages_.showMessage(QStringLiteral("今日天象报告生成中，请稍后查看"));
    });
}

void DailySkyEntry::openProfileEditor()
{
    pages_.openProfileEditor([self = QPointer(this)] {
        if (self && (!self->services_.homeShown || self->services_.homeShown()))
            self->services_.retryFortune();
    });
}

// A question never starts a conversation while a reply is still coming in:
// it would leave that turn's conversation behind half-answered.
bool DailySkyEntry::refusedMidTurn()
{
    // More than a query: when it returns true, the user has already been told, so callers just
    // stop.
    if (!services_.chat.isSending())
        return false;
    logline::warn(QStringLiteral("⚠️ 上一轮对话尚未结束，每日天象提问已忽略"));
    pages_.showMessage(services_.replyRunningNotice);
    return true;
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
    // Taken before the send, so the release in the callback comes after it even if the callback
    // ran at once.
    services_.wakeLock.setHeld(true);
    services_.chat.sendText(question, services_.isAdmin(), [self = QPointer(this)] {
        if (self)
            self->services_.wakeLock.setHeld(false);
    });
}
