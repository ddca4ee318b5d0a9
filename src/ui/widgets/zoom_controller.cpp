/*
 * Holds the current transform and moves it towards a target. Animation steps go through
 * setTransform() like direct changes, so listeners hear of both by the same signal, and only when
 * the transform really differs.
 */
#include "ui/widgets/zoom_controller.h"

#include "ui/widgets/zoom_math.h"

ZoomController::ZoomController(double maxZoom, QObject *parent) : QObject(parent), maxZoom_(maxZoom)
{
    animation_.setDuration(220);
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        setTransform(zoom::interpolate(from_, to_, zoom::easeOut(value.toDouble())));
    });
}

void ZoomController::setTransform(const QTransform &transform)
{
    if (transform == transform_)
        return;
    transform_ = transform;
    emit transformChanged();
}

void ZoomController::toggleZoom()
{
    animateTo(zoom::toggleTarget(transform_, doubleTapDown_.value_or(QPointF())));
}

void ZoomController::reset()
{
    animateTo(QTransform());
}

void ZoomController::animateTo(const QTransform &target)
{
    animation_.stop();
    // Both ends must be set before the time is rewound, since that can emit valueChanged at once.
    from_ = transform_;
    to_ = target;
    animation_.setCurrentTime(0);
    animation_.start();
}
