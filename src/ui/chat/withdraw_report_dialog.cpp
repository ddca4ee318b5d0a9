/*
 * Asks in a modal window whether to take a report back, with a heading and a wrapping hint over
 * two buttons, and turns the way it was closed into an optional yes or no.
 */
#include "ui/chat/withdraw_report_dialog.h"

#include "app/texts/localization_scope.h"
#include "ui/chat/dialog_buttons.h"

#include <QLabel>
#include <QVBoxLayout>

WithdrawReportDialog::WithdrawReportDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WithdrawReportDialog"));
    const AppLocalizations &texts = textsOf(parent);
    setWindowTitle(texts.reported());
    setModal(true);
    setMinimumWidth(380);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);
    layout->addWidget(dialogHeading(texts.reported(), this));
    auto *body = new QLabel(texts.reportedWithdrawHint(), this);
    body->setWordWrap(true);
    layout->addWidget(body);
    layout->addLayout(dialogButtons(this, texts.cancel(), texts.withdrawReport(), DialogAccent::filled));
}

std::optional<bool> WithdrawReportDialog::ask(QWidget *parent)
{
    // Lives on the stack, so the dialog and its child widgets are gone before the caller acts on
    // the answer.
    WithdrawReportDialog dialog(parent);
    return confirmationOf(dialog);
}
