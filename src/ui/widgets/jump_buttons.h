#pragma once

#include <QObject>
#include <QPropertyAnimation>
#include <QString>

class QScrollBar;
class QToolButton;
class QWidget;

// Two small round buttons floating over a scrolling list: "to the top" while
// the list is scrolled more than 300 px down, "to the end" while the end lies
// more than 150 px below the view. A tap scrolls in 300 ms on the ease-out
// curve (0, 0, 0.58, 1). The buttons sit at the host's right edge and follow
// its size and palette.
class JumpButtons : public QObject
{
    Q_OBJECT
public:
    static constexpr int kBottomDistance = 150;
    static constexpr int kTopOffset = 300;
    static constexpr int kAnimationMs = 300;

    struct Names
    {
        QString top;  // object names, the tags tests find them by
        QString bottom;
        QString topTip;
        QString bottomTip;
    };

    // followRange: a change of the list's length re-tests the flags as well
    // as a scroll does.
    JumpButtons(QWidget *host, QScrollBar *bar, const Names &names, bool followRange);

    bool showToTop() const { return showToTop_; }
    bool showToBottom() const { return showToBottom_; }
    QToolButton *toTop() const { return toTop_; }
    QToolButton *toBottom() const { return toBottom_; }

    void animateToTop();
    // To the end as it stands at the moment of the call.
    void animateToBottom();
    void stop();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();
    void place();
    void applyColours();
    void animateTo(int offset);

    QWidget *host_;
    QScrollBar *bar_;
    QToolButton *toTop_;
    QToolButton *toBottom_;
    QPropertyAnimation animation_;
    bool showToTop_ = false;
    bool showToBottom_ = false;
};
