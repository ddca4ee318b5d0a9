#pragma once

#include <QDialog>

#include <optional>

// Asks why a reply is reported: "offensive", "misleading" or "other".
class ReportReasonSheet : public QDialog
{
    Q_OBJECT
public:
    explicit ReportReasonSheet(QWidget *parent);

    const std::optional<QString> &reason() const { return reason_; }
    void choose(const QString &reason);

    // The chosen reason, none when dismissed.
    static std::optional<QString> ask(QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::optional<QString> reason_;
};
