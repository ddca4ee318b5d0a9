#pragma once

#include <QDialog>
#include <QStringList>

#include <optional>

class QLineEdit;

// What a ratio dialog says: its title, the explanation lines, the field's
// label and hint, and the icon at the field's start.
struct RatioDialogTexts
{
    QString title;
    QStringList explanation;
    QString label;
    QString hint;
    char32_t icon = 0;
};

// Asks for one ratio in percent. "取消" and closing give no result, "确定"
// (or Enter) the field's text, trimmed; the text is checked by the caller.
class AffiliateRatioDialog : public QDialog
{
    Q_OBJECT
public:
    AffiliateRatioDialog(const RatioDialogTexts &texts, const QString &prepared, QWidget *parent);

    QLineEdit *field() const { return field_; }
    static std::optional<QString> ask(const RatioDialogTexts &texts, const QString &prepared, QWidget *parent);

private:
    QLineEdit *field_;
};

// A question of the programme's administration with a plain cancel and a
// filled confirm button: true when confirmed, false when cancelled, none
// when closed otherwise. The dialog carries `objectName`.
std::optional<bool> askAffiliateQuestion(const QString &objectName, const QString &title, const QString &text,
                                         const QString &cancel, const QString &confirm, QWidget *parent);
