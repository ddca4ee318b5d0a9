#pragma once

#include <QDialog>

// "注销账号": the warning and the two buttons. Accepted means the user
// confirmed the deletion.
class DeleteAccountDialog : public QDialog
{
    Q_OBJECT
public:
    explicit DeleteAccountDialog(QWidget *parent = nullptr);

    static QString warningText();
};
