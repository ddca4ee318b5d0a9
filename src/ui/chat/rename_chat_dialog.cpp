/*
 * Shows a modal dialog with one prefilled line and returns what it holds. ask() is the whole round
 * trip: it builds the dialog, blocks in exec() and turns the result into an optional, leaving any
 * check of the name to the caller.
 */
#include "ui/chat/rename_chat_dialog.h"

#include "app/texts/localization_scope.h"
#include "ui/chat/dialog_buttons.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

RenameChatDialog::RenameChatDialog(const QString &title, QWidget *parent)
    : QDialog(parent), field_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("RenameChatDialog"));
    const AppLocalizations &texts = textsOf(parent);
    setWindowTitle(texts.renameChat());
    setModal(true);
    setMinimumWidth(360);

    auto *heading = dialogHeading(texts.renameChat(), this);
    field_->setText(title);
    field_->setPlaceholderText(texts.enterChatName());
    field_->setMinimumHeight(36);
    field_->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid palette(mid); border-radius: 4px;"
                                         " padding: 4px 10px; }"
                                         "QLineEdit:focus { border: 2px solid palette(highlight); }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);
    layout->addWidget(heading);
    layout->addWidget(field_);
    layout->addLayout(dialogButtons(this, texts.cancel(), texts.confirm(), DialogAccent::plain));
    // The user can type at once without clicking into the field.
    field_->setFocus();
}

std::optional<QString> RenameChatDialog::ask(const QString &title, QWidget *parent)
{
    // The dialog lives on the stack, so its field is gone on return; the text is handed back as a
    // string of its own.
    RenameChatDialog dialog(title, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // An emptied field returns an empty string, which is distinct from the cancelled case.
    return dialog.field_->text();
}
