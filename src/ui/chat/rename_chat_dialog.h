#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;

// Asks for a conversation's new name, prefilled with its current title.
// Enter in the field does not close it.
class RenameChatDialog : public QDialog
{
    Q_OBJECT
public:
    RenameChatDialog(const QString &title, QWidget *parent);

    QLineEdit *field() const { return field_; }

    // The field's text, untrimmed, when confirmed; none when cancelled.
    static std::optional<QString> ask(const QString &title, QWidget *parent);

private:
    QLineEdit *field_;
};
