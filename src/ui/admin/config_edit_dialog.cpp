/*
 * Puts one configuration value into a text field and hands the edited text to a save function
 * supplied by the caller. The constructor settles the form: looksLikeJson decides font, height and
 * placeholder, and the secret flag decides whether a masked page or the editor is in front, with
 * reveal switching to the editor. submit marks the save button busy, calls the save function and
 * leaves the rest to its answer, which either accepts the dialog or shows the error line.
 */
#include "ui/admin/config_edit_dialog.h"

#include "app/texts/app_localizations.h"
#include "ui/admin/console_format.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/button_style.h"
#include "ui/widgets/live_theme.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBlock>

namespace {

// Measures with the editor's current font, so the font must be set before the call. With a line
// spacing of 20, a document margin of 4 and no contents margins, 5 lines give 100 + 8 + 16 = 124
// pixels.
int fieldHeight(const QPlainTextEdit &editor, int lines)
{
    const QFontMetrics metrics(editor.font());
    const QMargins margins = editor.contentsMargins();
    return metrics.lineSpacing() * lines + int(editor.document()->documentMargin() * 2) + margins.top() +
           margins.bottom() + 16;  // the style sheet's padding and border
}

}  // namespace

// Looks only at the first character that is not white space and parses nothing: an unfinished "{a"
// counts, while a bare number, a quoted string and an unset value do not.
bool ConfigEditDialog::looksLikeJson(const std::optional<QString> &value)
{
    const QString text = value.value_or(QString());
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    // For empty or blank text start has reached the size, so the range test must come before at().
    return start < text.size() && (text.at(start) == QLatin1Char('{') || text.at(start) == QLatin1Char('['));
}

// The texts are kept by reference for the failure message in submit and must outlive the dialog.
ConfigEditDialog::ConfigEditDialog(const QString &key, const std::optional<QString> &value, bool secret,
                                   const AppLocalizations &texts, Save save, QWidget *parent)
    : QDialog(parent), texts_(texts), saveValue_(std::move(save)), json_(looksLikeJson(value))
{
    setObjectName(QStringLiteral("ConfigEditDialog"));
    setWindowTitle(key);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(12);
    auto *title = new QLabel(key, this);
    title->setTextFormat(Qt::PlainText);
    QFont titleFont = title->font();
    titleFont.setPixelSize(18);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    layout->addWidget(title);

    editor_ = new QPlainTextEdit(this);
    editor_->setObjectName(QStringLiteral("configEditor"));
    editor_->setPlainText(value.value_or(QString()));
    editor_->setPlaceholderText(json_ ? texts.enterJsonConfigurationValue() : texts.enterConfigurationValue());
    // Tab types a tab character into the value instead of moving the focus on.
    editor_->setTabChangesFocus(false);
    if (json_) {
        QFont mono(QStringLiteral("monospace"));
        mono.setStyleHint(QFont::Monospace);
        mono.setPointSize(13);
        editor_->setFont(mono);
        editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    editor_->setFixedHeight(fieldHeight(*editor_, json_ ? 12 : 5));
    // A style sheet sets the font anew, so the monospaced one is named in it.
    const QString font = json_ ? QStringLiteral(" font-family: monospace; font-size: 13pt;") : QString();
    followTheme(editor_, [this, font](const AppTheme &theme) {
        editor_->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: 8px; padding: 6px;"
                                              " background: %2; color: %3;%5 }"
                                              "QPlainTextEdit:focus { border: 2px solid %4; }")
                                   .arg(theme.outline.name(), theme.palette().color(QPalette::Base).name(),
                                        theme.onSurface.name(), theme.primary.name(), font));
    });

    field_ = new QStackedWidget(this);
    auto *masked = new QWidget(field_);
    auto *maskedLayout = new QHBoxLayout(masked);
    maskedLayout->setContentsMargins(0, 0, 0, 0);
    auto *bullets = new QLabel(maskedSecret(value.value_or(QString())), masked);
    bullets->setObjectName(QStringLiteral("maskedValue"));
    maskedLayout->addWidget(bullets, 1);
    auto *show = new QPushButton(texts.showSecret(), masked);
    show->setObjectName(QStringLiteral("revealButton"));
    connect(show, &QPushButton::clicked, this, &ConfigEditDialog::reveal);
    maskedLayout->addWidget(show);
    field_->addWidget(masked);
    field_->addWidget(editor_);
    // Page 0 is the mask and page 1 the editor, from the order of the two addWidget calls; reveal
    // relies on it. The editor holds the real text on either page, so saving without revealing
    // hands over that text and not the asterisks.
    field_->setCurrentIndex(secret ? 0 : 1);
    layout->addWidget(field_);

    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("saveError"));
    error_->setTextFormat(Qt::PlainText);
    followForeground(error_, &AppTheme::error);
    error_->hide();
    layout->addWidget(error_);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_ = new QPushButton(texts.cancel(), this);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    cancel_->setFlat(true);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel_);
    auto *saveButton = new BusyButton(texts.save(), 16, 2, this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    buttonStyleOf(*saveButton, &AppTheme::onPrimary, std::nullopt, QMargins(18, 6, 18, 6));
    saveButton->setDefault(true);
    connect(saveButton, &QPushButton::clicked, this, &ConfigEditDialog::submit);
    // save_ is declared as a QPushButton but holds this BusyButton, which the static casts in
    // submit depend on.
    save_ = saveButton;
    buttons->addWidget(save_);
    layout->addLayout(buttons);

    // Eight tenths of the parent's window but at least 360, plus 40 for the two side margins of
    // 20: a window 1000 wide gives 840, one 400 wide gives 400. Without a parent the width is not
    // fixed.
    if (parent && parent->window())
        setFixedWidth(std::max(360, int(parent->window()->width() * 0.8)) + 40);
    editor_->setFocus();
}

void ConfigEditDialog::reveal()
{
    field_->setCurrentIndex(1);
    editor_->setFocus();
}

QString ConfigEditDialog::errorText() const
{
    // submit hides the line without clearing its text, so the hidden state decides; otherwise an
    // earlier failure would still be reported during the next try.
    return error_->isHidden() ? QString() : error_->text();
}

void ConfigEditDialog::submit()
{
    auto *busy = static_cast<BusyButton *>(save_);
    // A second click during a save is dropped, so one save runs at a time.
    if (busy->isBusy())
        return;
    busy->setBusy(true);
    error_->hide();
    // Cancel is not disabled during a save, so the dialog may be closed and deleted before the
    // answer comes; the answer is ignored then.
    QPointer<ConfigEditDialog> self(this);
    // The save function has to call back with its result, because only that ends the busy state.
    saveValue_(editor_->toPlainText(), [self](bool ok) {
        if (!self)
            return;
        // Ends the busy state for both results, so a refused text can be changed and sent again.
        static_cast<BusyButton *>(self->save_)->setBusy(false);
        if (ok) {
            self->accept();
            return;
        }
        self->error_->setText(self->texts_.saveFailed());
        self->error_->show();
    });
}
