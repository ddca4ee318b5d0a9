/*
 * Builds the heading and button row shared by the chat dialogs and reads their outcome. QDialog
 * reports the cancel button, Escape and closing the window alike as a rejection, so the row marks
 * the dialog with a "cancelled" property and confirmationOf looks for it once exec has returned. A
 * dialog without that row would have its cancel read as a dismissal.
 */
#include "ui/chat/dialog_buttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

QLabel *dialogHeading(const QString &text, QWidget *parent)
{
    auto *heading = new QLabel(text, parent);
    QFont font = heading->font();
    font.setPixelSize(18);
    font.setWeight(QFont::DemiBold);
    heading->setFont(font);
    return heading;
}

QHBoxLayout *dialogButtons(QDialog *dialog, const QString &cancel, const QString &confirm, DialogAccent accent)
{
    // The row has no parent yet: the layout it is added to takes it over, while the buttons belong
    // to the dialog from the start.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *cancelButton = new QPushButton(cancel, dialog);
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    cancelButton->setFlat(true);
    // Push buttons in a QDialog are auto-default unless told otherwise; with this off on both,
    // Enter does not confirm by accident.
    cancelButton->setAutoDefault(false);
    auto *confirmButton = new QPushButton(confirm, dialog);
    confirmButton->setObjectName(QStringLiteral("ConfirmButton"));
    confirmButton->setAutoDefault(false);
    confirmButton->setFlat(accent != DialogAccent::filled);
    const QString text = accent == DialogAccent::danger ? QStringLiteral("palette(bright-text)")
                                                        : QStringLiteral("palette(highlight)");
    const QString flatStyle = QStringLiteral("QPushButton { border: none; padding: 8px 14px; color: %1;"
                                             " font-weight: 600; }"
                                             "QPushButton:hover { background: palette(button); border-radius: 18px; }");
    cancelButton->setStyleSheet(flatStyle.arg(QStringLiteral("palette(highlight)")));
    if (accent == DialogAccent::filled)
        confirmButton->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 8px 18px; border-radius: 18px;"
                                                    " background: palette(highlight); color: palette(highlighted-text);"
                                                    " font-weight: 600; }"));
    else
        confirmButton->setStyleSheet(flatStyle.arg(text));
    QObject::connect(cancelButton, &QPushButton::clicked, dialog, [dialog] {
        // Set before reject, so that whatever reacts to the rejection already finds the mark.
        dialog->setProperty("cancelled", true);
        dialog->reject();
    });
    QObject::connect(confirmButton, &QPushButton::clicked, dialog, &QDialog::accept);
    row->addWidget(cancelButton);
    row->addWidget(confirmButton);
    return row;
}

std::optional<bool> confirmationOf(QDialog &dialog)
{
    if (dialog.exec() == QDialog::Accepted)
        return true;
    // A property that was never set is an invalid QVariant and reads as false, so Escape falls
    // through to none.
    if (dialog.property("cancelled").toBool())
        return false;
    return std::nullopt;
}
