#pragma once

#include <QWidget>

class QScrollArea;

// A modal sheet that rises from the bottom of the window over a dimmed
// scrim. Its height is a share of the window's: it opens at 60 % and the
// handle on its top edge drags it between 25 % and 90 %; the content scrolls
// inside it. A click on the scrim or Escape closes it, and it deletes itself
// once closed.
class BottomSheet : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal kOpening = 0.6;
    static constexpr qreal kLowest = 0.25;
    static constexpr qreal kHighest = 0.9;

    // Covers the window of `from` and shows `content` in the panel.
    BottomSheet(QWidget *from, QWidget *content);

    qreal heightShare() const { return share_; }
    // Held between the lowest and the highest share.
    void setHeightShare(qreal share);
    QWidget *panel() const { return panel_; }
    // On a wide window the panel keeps to this width, centred.
    void setMaximumPanelWidth(int width);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    QWidget *panel_;
    qreal share_ = kOpening;
    int maxPanelWidth_ = QWIDGETSIZE_MAX;
};
