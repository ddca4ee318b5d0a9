#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

class ZoomBadge;
class ZoomController;

// A chart surface with rounded corners that the user zooms (wheel, pinch,
// double click) up to `maxZoom` and pans (drag). The chart is drawn by
// `paintChart` at the widget's size, under the current view transform. While
// zoomed, a ZoomBadge in the top right corner shows the factor and resets it.
// A click runs `onTap` only once no second click has followed within the
// double-click interval, so that a double click zooms without tapping.
class ZoomableChartCanvas : public QWidget
{
    Q_OBJECT
public:
    using ChartPainter = std::function<void(QPainter &, const QSizeF &)>;

    ZoomableChartCanvas(ChartPainter paintChart, double maxZoom, std::function<void(QPointF)> onTap = {},
                        QWidget *parent = nullptr);

    // Whether a plain mouse wheel zooms, or only one with Ctrl held: inside a
    // scrolling list the plain wheel belongs to the list.
    enum class WheelZoom { plainWheel, ctrlWheel };
    void setWheelZoom(WheelZoom mode) { wheelZoom_ = mode; }

    ZoomController &controller() { return *controller_; }
    ZoomBadge *zoomBadge() const { return badge_; }
    // Pending while a click waits to see whether a second one follows.
    QTimer &tapTimer() { return tapTimer_; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void panBy(QPointF delta);
    void placeBadge();

    ChartPainter paintChart_;
    std::function<void(QPointF)> onTap_;
    ZoomController *controller_;
    ZoomBadge *badge_;
    QTimer tapTimer_;
    QPointF tapPoint_;
    bool releaseEndsDoubleClick_ = false;
    QPointF pressPos_;
    QPointF lastPos_;
    bool dragging_ = false;
    WheelZoom wheelZoom_ = WheelZoom::plainWheel;
};
