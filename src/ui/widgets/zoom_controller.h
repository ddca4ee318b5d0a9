/*
 * Keeps one transform, changed at once by setTransform() or gradually by animateTo(), which
 * toggleZoom() and reset() use.
 */
#pragma once

#include <QObject>
#include <QPointF>
#include <QTransform>
#include <QVariantAnimation>

#include <optional>

// The view transform of a zoomable surface and its 220 ms animation.
class ZoomController : public QObject
{
    Q_OBJECT
public:
    explicit ZoomController(double maxZoom, QObject *parent = nullptr);

    const QTransform &transform() const { return transform_; }
    void setTransform(const QTransform &transform);
    double maxZoom() const { return maxZoom_; }

    void recordDoubleTapDown(QPointF point) { doubleTapDown_ = point; }
    void toggleZoom();
    void reset();
    void animateTo(const QTransform &target);

    QVariantAnimation &animation() { return animation_; }

signals:
    void transformChanged();

private:
    // Handed out to callers, which bound the scale with it; setTransform() stores what it is
    // given.
    double maxZoom_;
    QTransform transform_;
    QTransform from_;
    QTransform to_;
    // Until a point is recorded, toggleZoom() zooms about the origin.
    std::optional<QPointF> doubleTapDown_;
    QVariantAnimation animation_;
};
