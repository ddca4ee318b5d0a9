#include "ui/chat/message_list.h"

#include "app/texts/localization_scope.h"
#include "core/clock.h"
#include "ui/chat/report_actions.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/typing_dots.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kEndWaitMs = 300;
constexpr int kAnimationMs = 300;

bool isGreeting(const ChatMessage &message)
{
    return message.id.startsWith(QLatin1String("_greeting_"));
}

QToolButton *jumpButton(char32_t icon, const QString &tag, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(tag);
    button->setToolTip(tip);
    button->setIcon(material::icon(icon, parent->palette().color(QPalette::HighlightedText), 22));
    button->setIconSize(QSize(22, 22));
    button->setFixedSize(40, 40);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { background: palette(highlight); border: none;"
                                         " border-radius: 20px; }"));
    button->hide();
    return button;
}

}  // namespace

MessageList::MessageList(Dependencies deps, QWidget *parent)
    : QWidget(parent), deps_(std::move(deps)), scroll_(new QScrollArea(this))
{
    setObjectName(QStringLiteral("MessageList"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->viewport()->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);

    const AppLocalizations &texts = textsOf(parent);
    toTop_ = jumpButton(0xE356, QStringLiteral("toTop"), texts.toTop(), this);
    toBottom_ = jumpButton(0xE353, QStringLiteral("toBottom"), texts.toBottom(), this);
    connect(toTop_, &QToolButton::clicked, this, &MessageList::animateToTop);
    connect(toBottom_, &QToolButton::clicked, this, &MessageList::animateToBottom);

    animation_.setTargetObject(scroll_->verticalScrollBar());
    animation_.setPropertyName("value");
    animation_.setDuration(kAnimationMs);
    QEasingCurve easeOut(QEasingCurve::BezierSpline);
    easeOut.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    animation_.setEasingCurve(easeOut);

    QScrollBar *bar = scroll_->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &MessageList::updateJumpButtons);
    connect(bar, &QScrollBar::rangeChanged, this, &MessageList::updateJumpButtons);
    rebuild();
}

QScrollBar *MessageList::scrollBar() const
{
    return scroll_->verticalScrollBar();
}

int MessageList::itemCount() const
{
    return content_ ? int(content_->findChildren<MessageItemView *>(QString(), Qt::FindDirectChildrenOnly).size()) +
                          (thinking_ ? 1 : 0)
                    : 0;
}

void MessageList::rebuild()
{
    const QList<ChatMessage> messages = deps_.messages();
    const bool sending = deps_.isSending();
    const int previousOffset = scrollBar()->value();

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("MessageListContent"));
    content->installEventFilter(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(4);
    inFlight_ = nullptr;
    thinking_ = nullptr;
    for (int i = 0; i < messages.size(); ++i) {
        const ChatMessage &message = messages[i];
        const bool last = i == messages.size() - 1;
        ChatMessageInputs item{message, std::nullopt, {}, {}, false};
        item.chartStates = &chartStates_;
        const bool inFlight = sending && last && message.role == MessageRole::assistant;
        if (inFlight) {
            const QString streamed = deps_.streamingText();
            item.streamedText = streamed.isEmpty() ? message.content : streamed;
        } else {
            if (last)
                item.onRetry = deps_.retryLastTurn;
            if (message.role == MessageRole::assistant && !message.content.trimmed().isEmpty() &&
                !isGreeting(message)) {
                item.onReport = [this, message] { deps_.reports.reportMessage(message); };
                item.reported = deps_.reports.isReported(message.id);
            }
        }
        MessageItemView *view = deps_.viewFor(item, content);
        column->addWidget(view);
        if (inFlight)
            inFlight_ = view;
    }
    if (sending) {
        thinking_ = new QWidget(content);
        thinking_->setObjectName(QStringLiteral("ThinkingRow"));
        auto *row = new QHBoxLayout(thinking_);
        row->setContentsMargins(16, 16, 16, 16);
        row->setSpacing(10);
        row->addWidget(new TypingDots(thinking_));
        auto *label = new QLabel(textsOf(this).thinking(), thinking_);
        QFont font = label->font();
        font.setPixelSize(14);
        label->setFont(font);
        label->setForegroundRole(QPalette::PlaceholderText);
        row->addWidget(label);
        row->addStretch(1);
        column->addWidget(thinking_);
    }
    column->addStretch(1);
    // The old items may be running the handler that led here (a dialog
    // opened from a row): they go once control is back in the event loop.
    if (QWidget *old = scroll_->takeWidget())
        old->deleteLater();
    scroll_->setWidget(content);
    content_ = content;
    scrollBar()->setValue(previousOffset);

    // S1: more messages than before: to the end once laid out.
    const int count = int(messages.size());
    const bool grew = count > lastMessageCount_;
    lastMessageCount_ = count;
    if (grew)
        jumpToEndAfterFrame();
}

void MessageList::onStreamingTextChanged()
{
    const QString text = deps_.streamingText();
    if (inFlight_ && !text.isEmpty())
        inFlight_->setStreamedText(text);
    if (text.isEmpty()) {
        // The turn ended: the final content settles, then to the end.
        QPointer<MessageList> self(this);
        deps_.clock.singleShot(kEndWaitMs, this, [self] {
            if (self && self->attached())
                self->jumpToEnd();
        });
        return;
    }
    const QScrollBar *bar = scrollBar();
    if (!attached() || bar->maximum() - bar->value() <= kFollowDistance)
        jumpToEndAfterFrame();
}

bool MessageList::attached() const
{
    return isVisible();
}

void MessageList::jumpToEndAfterFrame()
{
    QTimer::singleShot(0, this, &MessageList::jumpToEnd);
}

void MessageList::jumpToEnd()
{
    if (content_ && content_->layout())
        content_->layout()->activate();
    animation_.stop();
    scrollBar()->setValue(scrollBar()->maximum());
}

void MessageList::updateJumpButtons()
{
    const QScrollBar *bar = scrollBar();
    const bool toBottom = bar->maximum() - bar->value() > kFollowDistance;
    const bool toTop = bar->value() > kToTopOffset;
    if (toBottom == showToBottom_ && toTop == showToTop_)
        return;
    showToBottom_ = toBottom;
    showToTop_ = toTop;
    toBottom_->setVisible(toBottom);
    toTop_->setVisible(toTop);
    placeJumpButtons();
}

void MessageList::animateToTop()
{
    animateTo(0);
}

void MessageList::animateToBottom()
{
    animateTo(scrollBar()->maximum());
}

void MessageList::animateTo(int offset)
{
    if (!attached())
        return;
    animation_.stop();
    animation_.setStartValue(scrollBar()->value());
    animation_.setEndValue(offset);
    animation_.start();
}

void MessageList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeJumpButtons();
}

void MessageList::placeJumpButtons()
{
    const int right = width() - toTop_->width() - 28;
    toTop_->move(right, 12);
    toBottom_->move(right, height() - toBottom_->height() - 12);
    toTop_->raise();
    toBottom_->raise();
}

bool MessageList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == content_ && event->type() == QEvent::MouseButtonPress)
        emit tapped();
    return QWidget::eventFilter(watched, event);
}
