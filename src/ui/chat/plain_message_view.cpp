/*
 * Draws a message as one label in a coloured bubble, with an optional row of text buttons below.
 * The constructor fixes side, colours and buttons from the role and the callbacks it is given, and
 * setStreamedText() later replaces only the label's text. factory() wraps the constructor for code
 * that builds views through MessageViewFactory.
 */
#include "ui/chat/plain_message_view.h"

#include "app/texts/localization_scope.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *footerButton(const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { color: palette(placeholder-text); border: none;"
                                         " padding: 2px 4px; font-size: 12px; }"
                                         "QToolButton:hover { color: palette(highlight); }"));
    return button;
}

}  // namespace

PlainMessageView::PlainMessageView(const MessageItem &item, QWidget *parent)
    : MessageItemView(parent), text_(new QLabel(this))
{
    setObjectName(QStringLiteral("MessageView"));
    const bool user = item.message.role == MessageRole::user;
    const AppLocalizations &texts = textsOf(parent);
    text_->setObjectName(QStringLiteral("MessageText"));
    // Markup in a message is shown as typed; automatic detection could render it as rich text.
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Streamed text wins whenever it is set, even if empty; otherwise the stored content shows.
    text_->setText(item.streamedText.value_or(item.message.content));
    text_->setContentsMargins(14, 10, 14, 10);
    text_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    const QPalette pal = palette();
    const QColor fill = user ? pal.color(QPalette::Highlight) : pal.color(QPalette::AlternateBase);
    const QColor ink = user ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::WindowText);
    text_->setStyleSheet(QStringLiteral("QLabel#MessageText { background: %1; color: %2; border-radius: 16px; }")
                             .arg(fill.name(), ink.name()));
    QFont font = text_->font();
    font.setPixelSize(15);
    text_->setFont(font);

    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(text_);
    auto *footer = new QHBoxLayout;
    footer->setSpacing(4);
    if (item.onReport) {
        auto *report = footerButton(item.reported ? texts.reported() : texts.reportResponse(), this);
        report->setObjectName(QStringLiteral("ReportControl"));
        // The button's handler keeps its own copy of the callback, because the item is only a
        // reference valid during construction.
        connect(report, &QToolButton::clicked, this, [onReport = item.onReport] { onReport(); });
        footer->addWidget(report);
    }
    if (item.onRetry) {
        auto *retry = footerButton(QStringLiteral("重试"), this);
        retry->setObjectName(QStringLiteral("RetryControl"));
        connect(retry, &QToolButton::clicked, this, [onRetry = item.onRetry] { onRetry(); });
        footer->addWidget(retry);
    }
    if (footer->count() > 0) {
        // The stretch goes before the buttons for the user and after them for the assistant, so
        // they sit on the same side as the bubble.
        if (user)
            footer->insertStretch(0, 1);
        else
            footer->addStretch(1);
        column->addLayout(footer);
    } else {
        // A layout that was never added to another has no parent to delete it, so the unused one
        // is freed here.
        delete footer;
    }

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    if (user)
        row->addStretch(1);
    // The factors 4 and 1 leave about a fifth of the width free on the opposite side: in a row of
    // 500, roughly 400 for the bubble and 100 empty.
    row->addLayout(column, 4);
    if (!user)
        row->addStretch(1);
}

void PlainMessageView::setStreamedText(const QString &text)
{
    text_->setText(text);
}

MessageViewFactory PlainMessageView::factory()
{
    // Captures nothing, so the factory has no lifetime to respect.
    return [](const MessageItem &item, QWidget *parent) { return new PlainMessageView(item, parent); };
}
