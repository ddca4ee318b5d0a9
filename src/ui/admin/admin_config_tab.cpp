/*
 * Shows the provider's configuration values as cards, with secrets masked and long text clamped,
 * and sends edits back through a dialog. The provider's changed signal drives refresh, which keeps
 * the leading cards whose keys still match, rebuilds the others and then picks what the tab body
 * shows. Loads and updates both go through the provider; the tab itself holds just the copy inside
 * each card. An update can be answered after the tab is gone, so the callbacks hold a guarded
 * pointer to it.
 */
#include "ui/admin/admin_config_tab.h"

#include "app/texts/app_localizations.h"
#include "ui/admin/admin_provider.h"
#include "ui/admin/config_edit_dialog.h"
#include "ui/admin/console_format.h"
#include "ui/widgets/live_theme.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/message_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTextLayout>
#include <QToolButton>

namespace {

constexpr int messageMs = 4000;
constexpr int valueLines = 3;

// Plain text wrapped to at most three lines, the last cut with "…".
class ClampedText : public QLabel
{
public:
    explicit ClampedText(QWidget *parent) : QLabel(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        setForegroundRole(QPalette::PlaceholderText);
        QFont small = font();
        small.setPixelSize(13);
        setFont(small);
    }

    void setFullText(const QString &text)
    {
        // The text is kept here and not in QLabel's own text, so text() does not return it; the
        // height and the painting both work from full_.
        full_ = text;
        // The new text may wrap to another number of lines, so the layout has to ask for the
        // height again.
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        // Wraps at 200 pixels or more, so a very narrow widget does not ask for the height of a
        // squeezed column. Two lines at a spacing of 16 give 200 by 32.
        return {200, QFontMetrics(font()).lineSpacing() * linesFor(std::max(width(), 200))};
    }
    QSize minimumSizeHint() const override { return {50, QFontMetrics(font()).lineSpacing()}; }
    // Makes the layout ask heightForWidth, so the height follows the wrapping when the card gets
    // narrower or wider.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return QFontMetrics(font()).lineSpacing() * linesFor(width); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::PlaceholderText));
        const QFontMetrics metrics(font());
        QString text = full_;
        // QTextLayout breaks a line at a line separator and not at a newline. The swap is one
        // character for one, so the length of the text stays the same.
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(text, font());
        layout.beginLayout();
        int y = 0;
        for (int line = 0; line < valueLines; ++line) {
            QTextLine textLine = layout.createLine();
            if (!textLine.isValid())
                break;
            textLine.setLineWidth(width());
            const bool last = line == valueLines - 1;
            const QString shown = text.mid(textLine.textStart(), textLine.textLength());
            // True when text remains after this line. In a text of 100 characters, a third line
            // that starts at 60 and holds 25 ends at 85, so it is the one to be elided.
            const bool more = textLine.textStart() + textLine.textLength() < text.size();
            if (last && more) {
                // Takes everything from the start of this line to the end of the text: the wrapped
                // line alone fits the width and would get no ellipsis. Separators become spaces
                // because the rest is drawn as one line; if it fits after all, it is drawn whole.
                QString rest = text.mid(textLine.textStart());
                rest.replace(QChar::LineSeparator, QLatin1Char(' '));
                painter.drawText(0, y + metrics.ascent(), metrics.elidedText(rest, Qt::ElideRight, width()));
            } else {
                QString trimmed = shown;
                // A line ended by a separator counts it in its length, so it is taken out before
                // drawing.
                trimmed.remove(QChar::LineSeparator);
                painter.drawText(0, y + metrics.ascent(), trimmed);
            }
            y += metrics.lineSpacing();
        }
        layout.endLayout();
    }

private:
    // Wraps the text the same way as paintEvent, and the two must stay alike or the reserved
    // height would not match the painted lines. Counting stops at valueLines, so a value of ten
    // lines gives 3, and the result is at least 1 so that an empty value keeps its row.
    int linesFor(int width) const
    {
        QString text = full_;
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(text, font());
        layout.beginLayout();
        int lines = 0;
        while (lines < valueLines) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            ++lines;
        }
        layout.endLayout();
        return std::max(lines, 1);
    }

    QString full_;
};

}  // namespace

AdminConfigCard::AdminConfigCard(const AppLocalizations &texts, QWidget *parent) : ConsoleCard(parent), texts_(texts)
{
    setObjectName(QStringLiteral("AdminConfigCard"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 10, 8, 12);
    layout->setSpacing(8);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(4);
    key_ = new QLabel(this);
    key_->setObjectName(QStringLiteral("configKey"));
    key_->setTextFormat(Qt::PlainText);
    QFont semiBold = key_->font();
    semiBold.setPixelSize(14);
    semiBold.setWeight(QFont::DemiBold);
    key_->setFont(semiBold);
    key_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lines->addWidget(key_);
    value_ = new ClampedText(this);
    value_->setObjectName(QStringLiteral("configValue"));
    lines->addWidget(value_);
    layout->addLayout(lines, 1);

    reveal_ = new QToolButton(this);
    reveal_->setObjectName(QStringLiteral("revealValue"));
    reveal_->setAutoRaise(true);
    reveal_->setIconSize(QSize(20, 20));
    connect(reveal_, &QToolButton::clicked, this, [this] { setRevealed(!revealed_); });
    layout->addWidget(reveal_, 0, Qt::AlignTop);
    auto *edit = new QToolButton(this);
    edit->setObjectName(QStringLiteral("editValue"));
    edit->setAutoRaise(true);
    edit->setIcon(material::icon(material::edit, &AppTheme::primary));
    edit->setIconSize(QSize(20, 20));
    edit->setToolTip(texts.editValue());
    connect(edit, &QToolButton::clicked, this, &AdminConfigCard::editRequested);
    layout->addWidget(edit, 0, Qt::AlignTop);
}

void AdminConfigCard::setConfig(const AdminConfigValue &config)
{
    config_ = config;
    key_->setText(config.key);
    // The button is offered only for a secret with something to hide. revealed_ is not reset here,
    // so a secret already shown stays shown when its value changes.
    reveal_->setVisible(isSecretKey(config.key) && config.value && !config.value->isEmpty());
    showValue();
}

void AdminConfigCard::setRevealed(bool revealed)
{
    revealed_ = revealed;
    showValue();
}

QString AdminConfigCard::shownValue() const
{
    // An absent value is handled before masking, so a secret without a value shows the placeholder
    // too. A value that is present but empty does not count as absent.
    if (!config_.value)
        return texts_.emptyValue();
    if (isSecretKey(config_.key) && !revealed_)
        return maskedSecret(*config_.value);
    return *config_.value;
}

void AdminConfigCard::showValue()
{
    // ClampedText is local to this source, so the header declares value_ as a QLabel. The
    // constructor puts a ClampedText there, which is what this cast relies on.
    static_cast<ClampedText *>(value_)->setFullText(shownValue());
    reveal_->setIcon(material::icon(revealed_ ? material::visibilityOff : material::visibility,
                                    &AppTheme::onSurfaceVariant));
    reveal_->setToolTip(revealed_ ? texts_.hideSecret() : texts_.showSecret());
}

AdminConfigTab::AdminConfigTab(AdminProvider &admin, Clock &clock, const AppLocalizations &texts, QWidget *parent)
    : ConsoleTab(parent), admin_(admin), clock_(clock), texts_(texts)
{
    setObjectName(QStringLiteral("AdminConfigTab"));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    keepsThemePalette(content);
    cardLayout_ = new QVBoxLayout(content);
    cardLayout_->setContentsMargins(16, 12, 16, 16);
    cardLayout_->setSpacing(10);
    // The stretch holds a short list of cards at the top and must stay the last item, because
    // refresh inserts in front of it.
    cardLayout_->addStretch(1);
    scroll->setWidget(content);
    body_ = new TabBody(scroll, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(body_);
    connect(&admin_, &AdminProvider::changed, this, &AdminConfigTab::refresh);
    refresh();
}

void AdminConfigTab::firstShown()
{
    admin_.loadConfigs();
}

void AdminConfigTab::reload()
{
    admin_.loadConfigs();
}

void AdminConfigTab::refresh()
{
    const QList<AdminConfigValue> &configs = admin_.configs();
    // Cards keep their place (and a shown secret stays shown) while the key
    // at that place is unchanged.
    qsizetype kept = 0;
    // Only a matching run from the start is kept. With cards a, b, c and new keys a, c, the loop
    // stops at 1: b and c are deleted and c is built again, masked.
    while (kept < cards_.size() && kept < configs.size() && cards_.at(kept)->config().key == configs.at(kept).key) {
        if (cards_.at(kept)->config().value != configs.at(kept).value)
            cards_.at(kept)->setConfig(configs.at(kept));
        ++kept;
    }
    // Deleting a card also removes it from the layout, so cards_ and the layout stay in step.
    while (cards_.size() > kept)
        delete cards_.takeLast();
    for (qsizetype i = kept; i < configs.size(); ++i) {
        auto *card = new AdminConfigCard(texts_, body_);
        card->setConfig(configs.at(i));
        connect(card, &AdminConfigCard::editRequested, this, [this, card] { edit(card); });
        // The count includes the stretch: with two cards it is 3, and index 2 puts the new card
        // after them and before the stretch. Inserting also moves the card from body_ to the
        // scrolled content.
        cardLayout_->insertWidget(cardLayout_->count() - 1, card);
        cards_.append(card);
    }

    // Each notice and the busy state need an empty list, so cards already shown stay visible
    // during a reload or after a failed one. A refusal comes before loading, and loading before
    // the failed or empty notice.
    if (admin_.accessDenied() && configs.isEmpty())
        body_->showNotice(texts_.noAdminAccess());
    else if (admin_.loading() && configs.isEmpty())
        body_->showBusy();
    else if (configs.isEmpty())
        body_->showNotice(admin_.configsFailed() ? texts_.loadingFailed() : texts_.noConfigurationItems());
    else
        body_->showContent();
}

void AdminConfigTab::edit(AdminConfigCard *card)
{
    // A copy, since a refresh while the dialog is open may delete the card; the save callback
    // carries its own key for the same reason.
    const AdminConfigValue config = card->config();
    QPointer<AdminConfigTab> self(this);
    auto *dialog = new ConfigEditDialog(
        config.key, config.value, isSecretKey(config.key), texts_,
        [self, key = config.key](const QString &text, std::function<void(bool)> answered) {
            if (!self)
                return;
            self->admin_.updateConfig(key, text, [self, answered = std::move(answered)](bool ok) {
                // The dialog is told of success and failure alike. The message appears only on
                // success, and self is tested again because the answer may arrive after the tab is
                // gone.
                answered(ok);
                if (self && ok)
                    MessageBar::show(self->window(), self->texts_.configurationUpdated(), messageMs, self->clock_);
            });
        },
        this);
    // open returns at once and nothing here keeps the dialog, so it has to delete itself when it
    // closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
