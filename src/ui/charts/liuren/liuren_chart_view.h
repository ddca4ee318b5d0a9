#pragma once

#include "core/json.h"

#include <QPointer>
#include <QWidget>

class LiurenBoard;
class LiurenLessons;

// A Da Liu Ren chart in a conversation: a card with the header lines, the
// heaven-and-earth board, the four lessons and the three transmissions, each
// block only when its array is complete. Text follows the system text scale
// up to 1.3; the board's cells follow the width of the window the view
// stands in, again whenever that window is resized. It reads the `data` map
// once; colours come from the theme when it paints, so a theme switch
// repaints it in place. One whose containers have the wrong kind shows a
// one-line notice instead.
class LiurenChartView : public QWidget
{
    Q_OBJECT
public:
    explicit LiurenChartView(const Json &data, QWidget *parent = nullptr);

    qreal cellSize() const { return cellSize_; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();
    void updateCellSize();

    LiurenBoard *board_ = nullptr;
    LiurenLessons *lessons_ = nullptr;
    QPointer<QWidget> window_;
    qreal cellSize_ = 0;
};
