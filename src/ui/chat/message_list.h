#pragma once

#include "ui/charts/common/chart_view_state.h"
#include "ui/chat/message_item_view.h"

#include <QPropertyAnimation>
#include <QWidget>

#include <functional>

class Clock;
class QScrollArea;
class QScrollBar;
class QToolButton;
class QVBoxLayout;
class ReportActions;

// The open conversation's entries, the reply in flight and the thinking row,
// with the rules that keep the end in view while a reply streams.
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
    static constexpr int kToTopOffset = 300;

    explicit MessageList(Dependencies deps, QWidget *parent = nullptr);

    // Builds the items again from the entries.
    void rebuild();
    // The reply in flight grew, or the turn ended (empty text).
    void onStreamingTextChanged();

    bool showToTop() const { return showToTop_; }
    bool showToBottom() const { return showToBottom_; }
    QScrollBar *scrollBar() const;
    int itemCount() const;
    MessageItemView *inFlightView() const { return inFlight_; }
    QWidget *thinkingRow() const { return thinking_; }

    void animateToTop();
    void animateToBottom();

signals:
    void tapped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateJumpButtons();
    void jumpToEndAfterFrame();
    void jumpToEnd();
    bool attached() const;
    void placeJumpButtons();
    void animateTo(int offset);

    Dependencies deps_;
    QScrollArea *scroll_;
    QWidget *content_ = nullptr;
    MessageItemView *inFlight_ = nullptr;
    QWidget *thinking_ = nullptr;
    int lastMessageCount_ = 0;
    bool showToTop_ = false;
    bool showToBottom_ = false;
    QToolButton *toTop_;
    QToolButton *toBottom_;
    QPropertyAnimation animation_;
    ChartViewStates chartStates_;
};
