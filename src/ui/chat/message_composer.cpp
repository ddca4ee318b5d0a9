/*
 * Wraps a text field and a send button so that the field's height and the button's look follow the
 * content. Edits reach onTextChanged(), which refits the height and keeps hasText_ current; key,
 * focus and resize events reach eventFilter() before the field sees them. hasText_, enabled_ and
 * hasFocus_ are the shared state, and restyle() turns them into style sheets, so code that changes
 * one of them calls it afterwards. A click and Enter both end in send().
 */
#include "ui/chat/message_composer.h"

#include "app/texts/localization_scope.h"
#include "ui/widgets/material_icons.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolButton>

namespace {

constexpr int kMaxLines = 5;
constexpr int kFieldPaddingX = 20;
constexpr int kFieldPaddingY = 12;
constexpr int kSendButtonSize = 44;

}  // namespace

MessageComposer::MessageComposer(std::function<void(const QString &)> onSend, QWidget *parent)
    : QWidget(parent), onSend_(std::move(onSend)), field_(new QPlainTextEdit(this)), sendButton_(new QToolButton(this))
{
    setObjectName(QStringLiteral("MessageComposer"));
    field_->setObjectName(QStringLiteral("ComposerField"));
    field_->setPlaceholderText(textsOf(parent).typeMessage());
    // Tab moves on to the next widget instead of typing a tab character.
    field_->setTabChangesFocus(true);
    field_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    field_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    field_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no document margin, the style sheet's padding is the only inset, which fitHeight()
    // counts on.
    field_->document()->setDocumentMargin(0);
    field_->installEventFilter(this);
    connect(field_, &QPlainTextEdit::textChanged, this, &MessageComposer::onTextChanged);

    sendButton_->setObjectName(QStringLiteral("SendButton"));
    sendButton_->setFixedSize(kSendButtonSize, kSendButtonSize);
    sendButton_->setIconSize(QSize(22, 22));
    sendButton_->setCursor(Qt::PointingHandCursor);
    connect(sendButton_, &QToolButton::clicked, this, &MessageComposer::send);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 12);
    row->setSpacing(8);
    row->addWidget(field_, 1);
    row->addWidget(sendButton_, 0, Qt::AlignBottom);
    // The signals and filter above only react to later changes, so the first look and height are
    // set by hand once both widgets exist.
    restyle();
    fitHeight();
}

void MessageComposer::setSendingEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // Read-only rather than disabled: the draft stays in place and can still be selected while
    // editing is off.
    field_->setReadOnly(!enabled);
    restyle();
}

QString MessageComposer::text() const
{
    return field_->toPlainText();
}

void MessageComposer::setText(const QString &text)
{
    field_->setPlainText(text);
    field_->moveCursor(QTextCursor::End);
}

void MessageComposer::clear()
{
    field_->clear();
}

void MessageComposer::focusField()
{
    field_->setFocus(Qt::OtherFocusReason);
}

void MessageComposer::send()
{
    const QString trimmed = text().trimmed();
    if (trimmed.isEmpty())
        return;
    // The callback runs before the field is emptied and gets its own trimmed string. It must not
    // be an empty function, as it is called without a check.
    onSend_(trimmed);
    clear();
}

void MessageComposer::onTextChanged()
{
    // Typing, setText() and clear() all arrive here through textChanged. The height is refitted
    // each time, but the style sheets are rebuilt only when the text turns from blank to non-blank
    // or back.
    const bool hasText = !text().trimmed().isEmpty();
    fitHeight();
    if (hasText == hasText_)
        return;
    hasText_ = hasText;
    restyle();
}

void MessageComposer::fitHeight()
{
    // Height of the document's lines, at most five, then the field scrolls.
    const QFontMetrics metrics(field_->font());
    // Counts wrapped lines, not paragraphs: a paragraph wrapped over three lines adds three. A
    // block not laid out yet reports no lines and counts as one.
    int lines = 0;
    for (QTextBlock block = field_->document()->begin(); block.isValid(); block = block.next())
        lines += qMax(1, block.layout() ? block.layout()->lineCount() : 1);
    lines = qBound(1, lines, kMaxLines);
    // With a line spacing of 18, one line gives 18 + 24 + 2 = 44 and five give 90 + 26 = 116. The
    // button's size is the lower limit, so the field is never shorter than the button beside it.
    const int height = lines * metrics.lineSpacing() + 2 * kFieldPaddingY + 2;
    field_->setFixedHeight(qMax(height, kSendButtonSize));
}

bool MessageComposer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == field_) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (enter && !(key->modifiers() & Qt::ShiftModifier)) {
                if (canSend())
                    send();
                // Plain Enter is consumed even when nothing can be sent, otherwise the field would
                // insert a line break. With Shift the event passes on to the field, which adds the
                // new line.
                return true;
            }
        } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            hasFocus_ = event->type() == QEvent::FocusIn;
            restyle();
            // restyle() only touches the two children; the line at the top is painted by this
            // widget and needs its own repaint.
            update();
        } else if (event->type() == QEvent::Resize) {
            // A new width wraps the text differently. The resize caused by fitHeight() itself
            // comes back here too, but ends there because the height is then unchanged.
            fitHeight();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MessageComposer::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Colours are written into the style sheets and the icon as fixed values, so a new palette
    // shows only after they are rebuilt.
    if (event->type() == QEvent::PaletteChange)
        restyle();
}

void MessageComposer::restyle()
{
    const QPalette pal = palette();
    const QColor accent = pal.color(QPalette::Highlight);
    QColor muted = pal.color(QPalette::PlaceholderText);
    muted.setAlphaF(0.5f);
    const QColor border = hasFocus_ ? accent : pal.color(QPalette::Mid);
    const QString borderWidth = hasFocus_ ? QStringLiteral("1.5px") : QStringLiteral("1px");
    // The first arg() call fills %1 and %2 together, then each further call fills the lowest
    // number left, so the order of the calls must match the placeholders.
    field_->setStyleSheet(QStringLiteral("QPlainTextEdit#ComposerField { border: %1 solid %2; border-radius: 21px;"
                                         " padding: %3px %4px; background: %5; }")
                              .arg(borderWidth, border.name(QColor::HexArgb))
                              .arg(kFieldPaddingY - 2)
                              .arg(kFieldPaddingX - 4)
                              .arg(pal.color(QPalette::Base).name()));
    // The fill follows the text alone, while setEnabled() also depends on enabled_: a draft kept
    // during a turn leaves the button in the accent colour but not clickable.
    const bool highlighted = hasText_;
    const QColor fill = highlighted ? accent : pal.color(QPalette::Button);
    const QColor glyph = highlighted ? pal.color(QPalette::HighlightedText) : muted;
    sendButton_->setEnabled(canSend());
    sendButton_->setIcon(material::icon(0xE571, glyph, 22));
    sendButton_->setLayoutDirection(layoutDirection());
    sendButton_->setStyleSheet(QStringLiteral("QToolButton#SendButton { border: none; border-radius: %1px;"
                                              " background: %2; }")
                                   .arg(kSendButtonSize / 2)
                                   .arg(fill.name()));
}

void MessageComposer::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    QColor line = hasFocus_ ? palette().color(QPalette::Highlight) : palette().color(QPalette::Mid);
    line.setAlphaF(hasFocus_ ? 0.3f : 0.5f);
    painter.fillRect(QRect(0, 0, width(), 1), line);
}
