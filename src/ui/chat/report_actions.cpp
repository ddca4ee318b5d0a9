/*
 * Toggles the report on a single chat reply: an unreported message is sent to the backend with a
 * chosen reason, a reported one is withdrawn after a confirmation. The hash from message id to
 * report id decides between the two, and it changes only when the backend has answered with
 * success. Both paths end in a message bar that tells the outcome.
 */
#include "ui/chat/report_actions.h"

#include "app/texts/localization_scope.h"
#include "services/backend/backend_client.h"
#include "ui/chat/report_reason_sheet.h"
#include "ui/chat/withdraw_report_dialog.h"
#include "ui/widgets/message_bar.h"

namespace {

constexpr int kFeedbackMs = 4000;

}  // namespace

ReportPrompts ReportPrompts::dialogs()
{
    return ReportPrompts{&ReportReasonSheet::ask, &WithdrawReportDialog::ask};
}

void showFeedback(QWidget *screen, const QString &text, Clock &clock)
{
    MessageBar::show(screen, text, kFeedbackMs, clock);
}

ReportActions::ReportActions(BackendClient &backend, Clock &clock, QWidget *screen, ReportPrompts prompts)
    : QObject(screen), backend_(backend), clock_(clock), screen_(screen), prompts_(std::move(prompts))
{
}

void ReportActions::reportMessage(const ChatMessage &message)
{
    const auto it = reportIds_.constFind(message.id);
    if (it == reportIds_.constEnd())
        submit(message);
    else
        withdraw(message.id, *it);
}

void ReportActions::submit(const ChatMessage &message)
{
    const std::optional<QString> reason = prompts_.askReason(screen_);
    if (!reason || !screen_)
        return;
    // The callback copies the message id because `message` is only a reference and need not live
    // until the answer comes. An answer without a report id leaves the hash untouched, so the next
    // attempt asks for a reason again.
    backend_.submitReport(message.content, message.id, *reason, message.sessionId, this,
                          [this, id = message.id](std::optional<QString> reportId) {
                              if (!screen_)
                                  return;
                              const AppLocalizations &texts = textsOf(screen_);
                              if (!reportId)
                                  return showFeedback(screen_, texts.operationFailed(), clock_);
                              // The hash is updated before the signal so that slots calling
                              // isReported() already see the new state.
                              reportIds_.insert(id, *reportId);
                              emit reportsChanged(id);
                              showFeedback(screen_, texts.reportSubmitted(), clock_);
                          });
}

void ReportActions::withdraw(const QString &messageId, const QString &reportId)
{
    // Comparing with true treats a dismissed prompt (no value) like an explicit no.
    if (prompts_.confirmWithdraw(screen_) != true || !screen_)
        return;
    backend_.withdrawReport(reportId, this, [this, messageId](bool withdrawn) {
        if (!screen_)
            return;
        const AppLocalizations &texts = textsOf(screen_);
        if (!withdrawn)
            return showFeedback(screen_, texts.operationFailed(), clock_);
        reportIds_.remove(messageId);
        emit reportsChanged(messageId);
        showFeedback(screen_, texts.reportWithdrawn(), clock_);
    });
}
