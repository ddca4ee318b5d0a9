#include "ui/chat/message_list.h"

#include "app/texts/localization_scope.h"
#include "core/clock.h"
#include "ui/chat/chat_message_metadata.h"
#include "ui/chat/lazy_column.h"
#include "ui/chat/report_actions.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/typing_dots.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kEndWaitMs = 300;
constexpr int kAnimationMs = 300;
// Rounds of jumping to the end while rows built there change its place.
constexpr int kEndRounds = 4;

bool isGreeting(const ChatMessage &message)
{
    return message.id.startsWith(QLatin1String("_greeting_"));
}

constexpr char32_t kToTopIcon = 0xE356;
constexpr char32_t kToBottomIcon = 0xE353;

QToolButton *jumpButton(const QString &tag, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(tag);
    button->setToolTip(tip);
    button->setIconSize(QSize(22, 22));
    button->setFixedSize(40, 40);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { background: palette(highlight); border: none;"
                                         " border-radius: 20px; }"));
    button->hide();
    return button;
}

bool isReportable(const ChatMessage &message)
{
    return message.role == MessageRole::assistant && !message.content.trimmed().isEmpty() && !isGreeting(message);
}

// Equal for an entry whose view still shows it as it is. The time goes in as
// its date, time of day and kind, which need no time-zone lookup.
QString rowKey(const ChatMessage &message, bool inFlight, bool retryShown, bool reported)
{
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
    toTop_ = jumpButton(QStringLiteral("toTop"), texts.toTop(), this);
    toBottom_ = jumpButton(QStringLiteral("toBottom"), texts.toBottom(), this);
    applyIconColours();
    connect(toTop_, &QToolButton::clicked, this, &MessageList::animateToTop);
    connect(toBottom_, &QToolButton::clicked, this, &MessageList::animateToBottom);

    animation_.setTargetObject(scrollBar());
    animation_.setPropertyName("value");
    animation_.setDuration(kAnimationMs);
    QEasingCurve easeOut(QEasingCurve::BezierSpline);
    easeOut.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    animation_.setEasingCurve(easeOut);

    QScrollBar *bar = scrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &MessageList::updateJumpButtons);
    connect(bar, &QScrollBar::rangeChanged, this, &MessageList::updateJumpButtons);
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
    return inFlightAt(last) ? static_cast<MessageItemView *>(column_->widgetAt(last)) : nullptr;
}

QWidget *MessageList::thinkingRow() const
{
    return sending_ ? column_->widgetAt(int(messages_.size())) : nullptr;
}

bool MessageList::inFlightAt(int index) const
{
    return sending_ && index >= 0 && index == messages_.size() - 1 && messages_[index].role == MessageRole::assistant;
}

ChatMessageInputs MessageList::inputsAt(int index) const
{
    const ChatMessage &message = messages_[index];
    ChatMessageInputs item{message, std::nullopt, {}, {}, false};
    item.chartStates = &chartStates_;
    if (inFlightAt(index)) {
        const QString streamed = deps_.streamingText();
        item.streamedText = streamed.isEmpty() ? message.content : streamed;
        return item;
    }
    if (index == messages_.size() - 1)
        item.onRetry = deps_.retryLastTurn;
    if (isReportable(message)) {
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
    QTimer::singleShot(0, this, &MessageList::jumpToEnd);
}

void MessageList::jumpToEnd()
{
    animation_.stop();
    QScrollBar *bar = scrollBar();
    // The rows' own layouts pass a new height up one posted request at a
    // time; the end is only known once they all have.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    column_->settle();
    for (int round = 0; round < kEndRounds && bar->value() != bar->maximum(); ++round) {
        bar->setValue(bar->maximum());
        column_->settle();
    }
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

void MessageList::applyIconColours()
{
    const QColor color = palette().color(QPalette::HighlightedText);
    toTop_->setIcon(material::icon(kToTopIcon, color, 22));
    toBottom_->setIcon(material::icon(kToBottomIcon, color, 22));
}

void MessageList::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The icons follow the palette in force, so a theme switch repaints them.
    if (event->type() == QEvent::PaletteChange)
        applyIconColours();
}

bool MessageList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == column_->viewport() && event->type() == QEvent::MouseButtonPress)
        emit tapped();
    return QWidget::eventFilter(watched, event);
}
