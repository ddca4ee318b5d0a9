#pragma once

#include <QString>

#include <optional>

class QDialog;
class QHBoxLayout;
class QLabel;
class QWidget;

enum class DialogAccent { plain, danger, filled };

// The title line of the chat dialogs.
QLabel *dialogHeading(const QString &text, QWidget *parent);

// The action row of the chat dialogs: a cancel button that rejects (and sets
// the dialog's "cancelled" property) and a confirm button that accepts.
QHBoxLayout *dialogButtons(QDialog *dialog, const QString &cancel, const QString &confirm, DialogAccent accent);

// Runs a dialog with those buttons: true when confirmed, false when
// cancelled, none when dismissed otherwise.
std::optional<bool> confirmationOf(QDialog &dialog);
