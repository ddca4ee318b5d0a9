/*
 * Builds a modal delete question in the parent's localized texts and runs it to a three-way
 * answer, with the buttons and the reading of the result left to the shared dialog helpers.
 */
#include "ui/chat/delete_chat_dialog.h"

#include "app/texts/localization_scope.h"
#include "ui/chat/dialog_buttons.h"

#include <QLabel>
#include <QVBoxLayout>

DeleteChatDialog::DeleteChatDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DeleteChatDialog"));
    const AppLocalizations &texts = textsOf(parent);
    setWindowTitle(texts.confirmDelete());
    setModal(true);
    setMinimumWidth(360);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);
    layout->addWidget(dialogHeading(texts.confirmDelete(), this));
    auto *question = new QLabel(texts.confirmDeleteChat(), this);
    question->setWordWrap(true);
    layout->addWidget(question);
    layout->addLayout(dialogButtons(this, texts.cancel(), texts.deleteAction(), DialogAccent::danger));
}

std::optional<bool> DeleteChatDialog::ask(QWidget *parent)
{
    // The dialog can live on the stack because confirmationOf blocks until it is closed and reads
    // the answer first.
    DeleteChatDialog dialog(parent);
    return confirmationOf(dialog);
}
