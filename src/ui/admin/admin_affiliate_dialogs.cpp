/*
 * Builds and runs two modal questions, one for a ratio typed as text and one for a confirm or
 * cancel choice, on a shared frame of title, margins and heading. Both block in a nested event
 * loop through exec, so the parent may be destroyed before they return, and a QPointer tells
 * whether the dialog outlived the loop. The answer is read from the dialog first and the dialog
 * deleted after that.
 */
#include "ui/admin/admin_affiliate_dialogs.h"

#include "ui/chat/dialog_buttons.h"
#include "ui/widgets/form_field.h"
#include "ui/widgets/text_labels.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QVBoxLayout *dialogLayout(QDialog *dialog, const QString &title)
{
    dialog->setWindowTitle(title);
    dialog->setModal(true);
    dialog->setMinimumWidth(380);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    QLabel *heading = dialogHeading(title, dialog);
    // With a fixed text format, markup characters in a title are shown as typed and not rendered
    // as rich text.
    heading->setTextFormat(Qt::PlainText);
    layout->addWidget(heading);
    return layout;
}

}  // namespace

AffiliateRatioDialog::AffiliateRatioDialog(const RatioDialogTexts &texts, const QString &prepared, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AffiliateRatioDialog"));
    QVBoxLayout *layout = dialogLayout(this, texts.title);
    auto *explanation = noteLabel(texts.explanation.join(QLatin1Char('\n')), 13, this);
    explanation->setObjectName(QStringLiteral("ratioExplanation"));
    layout->addWidget(explanation);
    const LabeledInput input = labeledInput(texts.label, texts.icon, this);
    field_ = input.edit;
    field_->setObjectName(QStringLiteral("ratioField"));
    field_->setPlaceholderText(texts.hint);
    field_->setInputMethodHints(Qt::ImhDigitsOnly);
    field_->setText(prepared);
    // The prepared value starts selected, so the first key typed replaces it.
    field_->selectAll();
    connect(field_, &QLineEdit::returnPressed, this, &QDialog::accept);
    layout->addWidget(input.field);
    layout->addLayout(dialogButtons(this, QStringLiteral("取消"), QStringLiteral("确定"), DialogAccent::filled));
    field_->setFocus();
}

std::optional<QString> AffiliateRatioDialog::ask(const RatioDialogTexts &texts, const QString &prepared,
                                                 QWidget *parent)
{
    // On the heap: closing the page while the dialog is open deletes it with
    // its parent.
    QPointer<AffiliateRatioDialog> dialog = new AffiliateRatioDialog(texts, prepared, parent);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The pointer is null when the dialog was destroyed during its loop; neither the field nor the
    // dialog may be touched then.
    if (!dialog)
        return std::nullopt;
    const QString text = dialog->field_->text().trimmed();
    delete dialog;
    // An accepted empty field gives an optional that holds "", which callers can tell from the
    // none of a rejected dialog.
    return accepted ? std::optional<QString>(text) : std::nullopt;
}

std::optional<bool> askAffiliateQuestion(const QString &objectName, const QString &title, const QString &text,
                                         const QString &cancel, const QString &confirm, QWidget *parent)
{
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setObjectName(objectName);
    QVBoxLayout *layout = dialogLayout(dialog, title);
    auto *question = new QLabel(text, dialog);
    question->setObjectName(QStringLiteral("questionText"));
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    layout->addWidget(question);
    layout->addLayout(dialogButtons(dialog, cancel, confirm, DialogAccent::filled));
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return std::nullopt;
    // exec gives the same result for the cancel button and for closing, so this property tells
    // them apart. A property nobody set reads as false, which gives none. It has to be read before
    // the delete.
    const bool cancelled = dialog->property("cancelled").toBool();
    delete dialog;
    if (accepted)
        return true;
    return cancelled ? std::optional<bool>(false) : std::nullopt;
}
