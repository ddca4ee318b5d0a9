/*
 * Turns a session id into a share link by asking the backend for a token, then copies the link to
 * the clipboard. createShareLink() only delivers a link or nothing to its callback;
 * shareConversation() adds the event, the clipboard and the message bar.
 */
#include "ui/chat/share_action.h"

#include "app/texts/localization_scope.h"
#include "services/auth/event_tracker.h"
#include "services/backend/backend_client.h"
#include "ui/chat/report_actions.h"
#include "ui/widgets/clipboard.h"

#include <QWidget>

ShareAction::ShareAction(BackendClient &backend, EventTracker &events, Clipboard &clipboard, Clock &clock,
                         QWidget *screen)
    : QObject(screen), backend_(backend), events_(events), clipboard_(clipboard), clock_(clock), screen_(screen)
{
}

void ShareAction::createShareLink(const std::optional<QString> &sessionId,
                                  std::function<void(std::optional<QString>)> done)
{
    // Here `done` runs before the method returns; otherwise it runs from the backend's callback.
    if (!sessionId)
        return done(std::nullopt);
    backend_.requestShareToken(*sessionId, this, [this, done = std::move(done)](std::optional<QString> token) {
        done(token ? std::optional<QString>(backend_.shareLink(*token)) : std::nullopt);
    });
}

void ShareAction::shareConversation(const std::optional<QString> &sessionId)
{
    createShareLink(sessionId, [this, sessionId](std::optional<QString> link) {
        if (!screen_)
            return;
        const AppLocalizations &texts = textsOf(screen_);
        // A missing session and a missing token both arrive here as no link and show the same
        // text.
        if (!link)
            return showFeedback(screen_, texts.shareFailedLoginFirst(), clock_);
        events_.track(QStringLiteral("share"), Json{{"session_id", json::toStd(sessionId.value_or(QString()))}});
        clipboard_.setText(*link);
        showFeedback(screen_, texts.shareLinkCopied(), clock_);
    });
}
