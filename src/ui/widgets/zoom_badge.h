#pragma once

#include <QAbstractButton>

class ZoomController;

// The way back from a zoomed chart: a pill with a magnifier and the zoom
// factor ("2.5×") that shows only while the chart is zoomed beyond 1.05 and
// resets the zoom when tapped.
class ZoomBadge : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr double kShownAbove = 1.05;

    explicit ZoomBadge(ZoomController &controller, QWidget *parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();
    QFont labelFont() const;

    ZoomController &controller_;
};
