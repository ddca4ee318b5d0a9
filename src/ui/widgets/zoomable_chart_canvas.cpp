/*
 * Shows a chart through the controller's transform and turns input into changes of it: pinch,
 * native zoom and wheel go through zoomAbout(), a drag through panBy(), a double click through the
 * controller's animated toggle. A change comes back as transformChanged(), which places the badge
 * anew and repaints. A release without a drag starts the tap timer, a double click stops it, and
 * its timeout calls onTap_ with the point in chart coordinates.
 */
#include "ui/widgets/zoomable_chart_canvas.h"

#include "ui/widgets/zoom_badge.h"
#include "ui/widgets/zoom_controller.h"
#include "ui/widgets/zoom_math.h"

#include <QApplication>
#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPinchGesture>
#include <QWheelEvent>

#include <utility>

namespace {
constexpr double kCornerRadius = 8;
constexpr double kTapSlop = 4;
constexpr int kBadgeInset = 6;
}  // namespace

ZoomableChartCanvas::ZoomableChartCanvas(ChartPainter paintChart, double maxZoom, std::function<void(QPointF)> onTap,
                                         QWidget *parent)
    : QWidget(parent), paintChart_(std::move(paintChart)), onTap_(std::move(onTap)),
      controller_(new ZoomController(maxZoom, this)), badge_(new ZoomBadge(*controller_, this))
{
    grabGesture(Qt::PinchGesture);
    connect(controller_, &ZoomController::transformChanged, this, [this] {
        // The badge connected to this signal in its own constructor, earlier than the canvas, so
        // its label is already new when its size is asked for here.
        placeBadge();
        update();
    });
    tapTimer_.setSingleShot(true);
    tapTimer_.setInterval(QApplication::doubleClickInterval());
    connect(&tapTimer_, &QTimer::timeout, this, [this] {
        if (onTap_)
            onTap_(tapPoint_);
    });
}

bool ZoomableChartCanvas::event(QEvent *event)
{
    if (event->type() == QEvent::Gesture) {
        auto *gesture = static_cast<QGestureEvent *>(event);
        if (auto *pinch = static_cast<QPinchGesture *>(gesture->gesture(Qt::PinchGesture))) {
            // The pinch's scaleFactor() is the change since the last gesture event, which is why
            // it can be multiplied onto the current scale.
            controller_->setTransform(zoom::zoomAbout(controller_->transform(), mapFromGlobal(pinch->centerPoint()),
                                                      pinch->scaleFactor(), controller_->maxZoom()));
            return true;
        }
    }
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // A native zoom event carries an increment: 0.1 means a factor of 1.1.
            controller_->setTransform(zoom::zoomAbout(controller_->transform(), gesture->position(),
                                                      1.0 + gesture->value(), controller_->maxZoom()));
            return true;
        }
    }
    return QWidget::event(event);
}

void ZoomableChartCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(rect(), kCornerRadius, kCornerRadius);
    // Clipping happens in widget coordinates, before the transform is set, so the rounded corners
    // stay put while the chart moves beneath them.
    painter.setClipPath(clip);
    painter.setTransform(controller_->transform());
    if (paintChart_)
        paintChart_(painter, size());
}

void ZoomableChartCanvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBadge();
}

void ZoomableChartCanvas::placeBadge()
{
    const QSize hint = badge_->sizeHint();
    badge_->setGeometry(width() - hint.width() - kBadgeInset, kBadgeInset, hint.width(), hint.height());
    badge_->raise();
}

void ZoomableChartCanvas::mousePressEvent(QMouseEvent *event)
{
    pressPos_ = lastPos_ = event->position();
    dragging_ = false;
    releaseEndsDoubleClick_ = false;
}

void ZoomableChartCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position() - pressPos_).manhattanLength() > kTapSlop)
        dragging_ = true;
    if (dragging_)
        panBy(event->position() - lastPos_);
    // Also updated below the slop, so that a pan begins with the newest movement alone instead of
    // a jump from the press point.
    lastPos_ = event->position();
}

void ZoomableChartCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends press, release, double click, release. The flag keeps that last release from
    // starting the timer the double click has just stopped.
    const bool endsDoubleClick = std::exchange(releaseEndsDoubleClick_, false);
    if (!dragging_ && !endsDoubleClick && event->button() == Qt::LeftButton && onTap_) {
        // Mapped at the release, so a zoom during the wait does not shift the point. Under scale 3
        // and offset −200, a click at x = 100 gives (100 + 200) / 3 = 100.
        tapPoint_ = controller_->transform().inverted().map(event->position());
        tapTimer_.start();
    }
    dragging_ = false;
}

void ZoomableChartCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    tapTimer_.stop();
    releaseEndsDoubleClick_ = true;
    controller_->recordDoubleTapDown(event->position());
    controller_->toggleZoom();
}

void ZoomableChartCanvas::wheelEvent(QWheelEvent *event)
{
    // A usual wheel notch is 120 units, so one notch up multiplies the scale by 1.15 and one down
    // divides by it.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0 || (wheelZoom_ == WheelZoom::ctrlWheel && !(event->modifiers() & Qt::ControlModifier))) {
        event->ignore();
        return;
    }
    controller_->setTransform(zoom::zoomAbout(controller_->transform(), event->position(), std::pow(1.15, steps),
                                              controller_->maxZoom()));
    event->accept();
}

void ZoomableChartCanvas::panBy(QPointF delta)
{
    const QTransform &t = controller_->transform();
    // The bounds below need a scale of at least 1. At width 400 and scale 3 the horizontal offset
    // stays within [−800, 0]; at scale 1 it is held at 0 and a drag moves nothing.
    const double s = t.m11();
    // The content keeps covering the view: no empty border is dragged in.
    const double dx = qBound(width() * (1 - s), t.dx() + delta.x(), 0.0);
    const double dy = qBound(height() * (1 - s), t.dy() + delta.y(), 0.0);
    controller_->setTransform(QTransform(s, 0, 0, s, dx, dy));
}
