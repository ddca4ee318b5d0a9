#pragma once

#include "ui/charts/common/chart_view_state.h"
#include "ui/chat/message_item_view.h"

#include <QWidget>

#include <functional>

class Clock;
class JumpButtons;
class LazyColumn;
class QScrollBar;
class ReportActions;

// The open conversation's entries, the reply in flight and the thinking row,
// with the rules that keep the end in view while a reply streams. Entries
// are matched by message id: only new or changed entries get a new view, and
// only the entries near the viewport have one.
class MessageList : public QWidget
{
    Q_OBJECT
public:
    struct Dependencies
    {
        std::function<QList<ChatMessage>()> messages;
        std::function<QString()> streamingText;
        Clock &clock;
        ReportActions &reports;
        std::function<bool()> isSending;
        std::function<void()> retryLastTurn;
        MessageViewFactory viewFor;
    };

    // Closer to the end than this (or exactly this far) the list follows a
    // streaming reply; further away the jump-to-bottom button shows.
    static constexpr int kFollowDistance = 150;

    explicit MessageList(Dependencies deps, QWidget *parent = nullptr);

    // Brings the views in line with the entries: a view for each new or
    // changed entry, the others kept.
    void sync();
    // The reply in flight grew, or the turn ended (empty text).
    void onStreamingTextChanged();

    bool showToTop() const;
    bool showToBottom() const;
    QScrollBar *scrollBar() const;
    // Entries listed, the thinking row included.
    int itemCount() const;
    // None while it is far from the viewport.
    MessageItemView *inFlightView() const;
    QWidget *thinkingRow() const;

    void animateToTop();
    void animateToBottom();

signals:
    void tapped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inFlightAt(int index) const;
    ChatMessageInputs inputsAt(int index) const;
    QWidget *buildRow(int index, QWidget *parent);
    QWidget *buildThinkingRow(QWidget *parent) const;
    void jumpToEndAfterFrame();
    void jumpToEnd();
    bool attached() const;

    Dependencies deps_;
    LazyColumn *column_;
    // The entries and the turn state the rows were last made from.
    QList<ChatMessage> messages_;
    bool sending_ = false;
    int lastMessageCount_ = 0;
    JumpButtons *jumps_;
    mutable ChartViewStates chartStates_;  // chart views write the user's choices back into it
};
