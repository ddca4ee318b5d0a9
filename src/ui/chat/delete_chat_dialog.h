#pragma once

#include <QDialog>

#include <optional>

// Confirms the deletion of a conversation.
class DeleteChatDialog : public QDialog
{
    Q_OBJECT
public:
    explicit DeleteChatDialog(QWidget *parent);

    // True for Delete, false for Cancel, none when dismissed.
    static std::optional<bool> ask(QWidget *parent);
};
