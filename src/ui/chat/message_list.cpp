/*
 * Turns the conversation's messages into rows of a lazily built column. sync() copies the messages
 * and the sending state, gives each row a key and an estimated height and hands them to the
 * column, which calls back into buildRow() for the views it needs. Streamed text skips that path:
 * onStreamingTextChanged() pushes it straight into the view in flight. Both paths end in
 * jumpToEnd() when the end should be in view. Row indexes equal message indexes, with the thinking
 * row one past the last message.
 */
#include "ui/chat/message_list.h"

#include "app/texts/localization_scope.h"
#include "core/clock.h"
#include "ui/chat/chat_message_metadata.h"
#include "ui/chat/lazy_column.h"
#include "ui/chat/report_actions.h"
#include "ui/widgets/jump_buttons.h"
#include "ui/widgets/typing_dots.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The pause between the end of a turn and the last jump to the end.
constexpr int kEndWaitMs = 300;
// Rounds of jumping to the end while rows built there change its place.
constexpr int kEndRounds = 4;

bool isGreeting(const ChatMessage &message)
{
    return message.id.startsWith(QLatin1String("_greeting_"));
}

bool isReportable(const ChatMessage &message)
{
    return message.role == MessageRole::assistant && !message.content.trimmed().isEmpty() && !isGreeting(message);
}

// Equal for an entry whose view still shows it as it is. The time goes in as
// its date, time of day and kind, which need no time-zone lookup.
QString rowKey(const ChatMessage &message, bool inFlight, bool retryShown, bool reported)
{
    // Whatever alters a built view has to be part of this key, or the old view stays. The flags
    // cover changes outside the message itself, such as a failed reply losing its retry control
    // once another message follows. Streamed text is left out, so a push does not rebuild the row.
    return message.id + QLatin1Char('\n') + QLatin1Char(inFlight ? 'f' : '-') + QLatin1Char(retryShown ? 'r' : '-') +
           QLatin1Char(reported ? 'p' : '-') + QString::number(qHash(message.content)) + QLatin1Char(':') +
           QString::number(message.content.size()) + QLatin1Char(':') +
           QString::number(message.createdAt ? message.createdAt->date().toJulianDay() : 0) + QLatin1Char(':') +
           QString::number(message.createdAt ? message.createdAt->time().msecsSinceStartOfDay() : 0) + QLatin1Char(':') +
           QString::number(message.createdAt ? int(message.createdAt->timeSpec()) : 0) + QLatin1Char(':') +
           QString::number(message.metadata ? qHash(QByteArray::fromStdString(message.metadata->dump())) : 0);
}

// The height of an entry not built yet: its text at about 15 px a
// character and 22 px a line, beside the bubble's label and footer.
int estimatedHeight(const ChatMessage &message, int width)
{
    // At a width of 600 this gives 32 characters a line, so a paragraph of 70 takes 3 lines and
    // the row 60 + 66 = 126. The minimum of 8 also prevents a division by zero before the list has
    // a width.
    const qsizetype perLine = std::max(8, int(width * 0.8 / 15));
    qsizetype lines = 0;
    for (const QStringView paragraph : QStringView(message.content).split(QLatin1Char('\n')))
        lines += std::max<qsizetype>(1, (paragraph.size() + perLine - 1) / perLine);
    return 60 + int(lines) * 22;
}

}  // namespace

MessageList::MessageList(Dependencies deps, QWidget *parent)
    : QWidget(parent), deps_(std::move(deps)),
      column_(new LazyColumn([this](int index, QWidget *rowParent) { return buildRow(index, rowParent); }, this))
{
    setObjectName(QStringLiteral("MessageList"));
    column_->setObjectName(QStringLiteral("MessageListContent"));
    column_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column_->setInsets(QMargins(16, 16, 16, 16), 4);
    column_->viewport()->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(column_);

    const AppLocalizations &texts = textsOf(parent);
    jumps_ = new JumpButtons(this, scrollBar(),
                             {QStringLiteral("toTop"), QStringLiteral("toBottom"), texts.toTop(), texts.toBottom()},
                             true);
    // Runs last because it needs the finished column. The count starts at 0, so a conversation
    // that already has messages opens at its end.
    sync();
}

QScrollBar *MessageList::scrollBar() const
{
    return column_->verticalScrollBar();
}

int MessageList::itemCount() const
{
    return column_->count();
}

MessageItemView *MessageList::inFlightView() const
{
    const int last = int(messages_.size()) - 1;
    // The cast holds because rows below messages_.size() come from viewFor, which returns a
    // MessageItemView. With no messages the index is -1, which inFlightAt() rejects.
    return inFlightAt(last) ? static_cast<MessageItemView *>(column_->widgetAt(last)) : nullptr;
}

QWidget *MessageList::thinkingRow() const
{
    return sending_ ? column_->widgetAt(int(messages_.size())) : nullptr;
}

bool MessageList::inFlightAt(int index) const
{
    // Only an assistant message in last place can be in flight. Right after the user's message is
    // added there is none, though the thinking row already shows.
    return sending_ && index >= 0 && index == messages_.size() - 1 && messages_[index].role == MessageRole::assistant;
}

ChatMessageInputs MessageList::inputsAt(int index) const
{
    const ChatMessage &message = messages_[index];
    ChatMessageInputs item{message, std::nullopt, {}, {}, false};
    // The views share this one store, which belongs to the list, so chart choices outlive a
    // rebuilt row.
    item.chartStates = &chartStates_;
    if (inFlightAt(index)) {
        const QString streamed = deps_.streamingText();
        // Before the first streamed text arrives, the entry shows its stored content. The early
        // return leaves a reply in flight without retry and report actions.
        item.streamedText = streamed.isEmpty() ? message.content : streamed;
        return item;
    }
    if (index == messages_.size() - 1)
        item.onRetry = deps_.retryLastTurn;
    if (isReportable(message)) {
        // The message is captured by copy, because sync() replaces messages_ while the view may
        // still be on screen.
        item.onReport = [this, message] { deps_.reports.reportMessage(message); };
        item.reported = deps_.reports.isReported(message.id);
    }
    return item;
}

QWidget *MessageList::buildRow(int index, QWidget *parent)
{
    if (index == messages_.size())
        return buildThinkingRow(parent);
    return deps_.viewFor(inputsAt(index), parent);
}

QWidget *MessageList::buildThinkingRow(QWidget *parent) const
{
    auto *thinking = new QWidget(parent);
    thinking->setObjectName(QStringLiteral("ThinkingRow"));
    auto *row = new QHBoxLayout(thinking);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(10);
    row->addWidget(new TypingDots(thinking));
    auto *label = new QLabel(textsOf(this).thinking(), thinking);
    QFont font = label->font();
    font.setPixelSize(14);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    row->addWidget(label);
    row->addStretch(1);
    return thinking;
}

void MessageList::sync()
{
    // Both members are set before setRows(), since buildRow() and inFlightAt() read them when the
    // column asks for a view.
    messages_ = deps_.messages();
    sending_ = deps_.isSending();
    const int width = column_->viewport()->width();
    QList<LazyColumn::Row> rows;
    rows.reserve(messages_.size() + 1);
    for (int i = 0; i < messages_.size(); ++i) {
        const ChatMessage &message = messages_[i];
        const bool inFlight = inFlightAt(i);
        const bool retryShown = !inFlight && i == messages_.size() - 1 && isFailedReply(message);
        const bool reported = !inFlight && isReportable(message) && deps_.reports.isReported(message.id);
        rows.append({rowKey(message, inFlight, retryShown, reported), estimatedHeight(message, width)});
    }
    if (sending_)
        rows.append({QStringLiteral("thinking"), 56});
    column_->setRows(rows);

    // S1: more messages than before: to the end once laid out.
    const int count = int(messages_.size());
    const bool grew = count > lastMessageCount_;
    // Stored when the list shrinks as well, so the next growth is measured from the shorter list.
    // Equal or fewer messages leave the scroll position to the column.
    lastMessageCount_ = count;
    if (grew)
        jumpToEndAfterFrame();
}

void MessageList::onStreamingTextChanged()
{
    const QString text = deps_.streamingText();
    const QScrollBar *bar = scrollBar();
    // Whether to follow is decided on the list as it was before this push.
    const bool follow = !attached() || bar->maximum() - bar->value() <= kFollowDistance;
    if (MessageItemView *inFlight = inFlightView(); inFlight && !text.isEmpty())
        inFlight->setStreamedText(text);
    if (text.isEmpty()) {
        // The turn ended: the final content settles, then to the end.
        QPointer<MessageList> self(this);
        // This jump does not depend on the follow distance. Visibility is checked when the timer
        // fires, as the list may have been hidden in the meantime.
        deps_.clock.singleShot(kEndWaitMs, this, [self] {
            if (self && self->attached())
                self->jumpToEnd();
        });
        return;
    }
    if (follow)
        jumpToEndAfterFrame();
}

bool MessageList::attached() const
{
    return isVisible();
}

void MessageList::jumpToEndAfterFrame()
{
    // A zero timer fires from the event loop, after the current change to the rows has returned.
    QTimer::singleShot(0, this, &MessageList::jumpToEnd);
}

void MessageList::jumpToEnd()
{
    // A running jump animation would keep moving the bar against the values set below.
    jumps_->stop();
    QScrollBar *bar = scrollBar();
    // The rows' own layouts pass a new height up one posted request at a
    // time; the end is only known once they all have.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    column_->settle();
    // Arriving at the end can build rows whose real heights differ from the estimates and move the
    // maximum again. The loop stops once the value holds, and the cap ends it if the maximum keeps
    // moving.
    for (int round = 0; round < kEndRounds && bar->value() != bar->maximum(); ++round) {
        bar->setValue(bar->maximum());
        column_->settle();
    }
}

bool MessageList::showToTop() const
{
    return jumps_->showToTop();
}

bool MessageList::showToBottom() const
{
    return jumps_->showToBottom();
}

void MessageList::animateToTop()
{
    jumps_->animateToTop();
}

void MessageList::animateToBottom()
{
    jumps_->animateToBottom();
}

bool MessageList::eventFilter(QObject *watched, QEvent *event)
{
    // The press is only observed; it goes on to its normal handling.
    if (watched == column_->viewport() && event->type() == QEvent::MouseButtonPress)
        emit tapped();
    return QWidget::eventFilter(watched, event);
}
