#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class AppLocalizations;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

// Edits one configuration value as text. A value that starts, after leading
// white space, with "{" or "[" is edited in a monospaced 12-line field, any
// other in a 5-line field; the form is fixed when the dialog opens. The text
// is handed over exactly as typed. The dialog stays open until the save
// answers: a refused save keeps the typed text and says so.
class ConfigEditDialog : public QDialog
{
    Q_OBJECT
public:
    using Save = std::function<void(const QString &text, std::function<void(bool ok)> answered)>;

    ConfigEditDialog(const QString &key, const std::optional<QString> &value, bool secret,
                     const AppLocalizations &texts, Save save, QWidget *parent);

    static bool looksLikeJson(const std::optional<QString> &value);
    bool isJson() const { return json_; }
    QPlainTextEdit *editor() const { return editor_; }
    QPushButton *saveButton() const { return save_; }
    QString errorText() const;
    // Shows a masked secret's text for editing.
    void reveal();

private:
    void submit();

    const AppLocalizations &texts_;
    Save saveValue_;
    bool json_;
    QStackedWidget *field_;
    QPlainTextEdit *editor_;
    QPushButton *save_;
    QPushButton *cancel_;
    QLabel *error_;
};
