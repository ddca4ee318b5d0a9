#pragma once

#include <QDialog>

#include <optional>

// Confirms withdrawing the report of a reply.
class WithdrawReportDialog : public QDialog
{
    Q_OBJECT
public:
    explicit WithdrawReportDialog(QWidget *parent);

    // True for Undo, false for Cancel, none when dismissed.
    static std::optional<bool> ask(QWidget *parent);
};
