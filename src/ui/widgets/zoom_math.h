#pragma once

#include <QPointF>
#include <QTransform>

// The maths of the zoomable chart surface, free of widgets.
namespace zoom {

// Double tap: back to 1 when zoomed past 1.5, else 3 about the tapped point.
QTransform toggleTarget(const QTransform &current, QPointF point);

// Entry-by-entry linear interpolation.
QTransform interpolate(const QTransform &from, const QTransform &to, double t);

// The cubic Bézier easing curve through (0,0), (x1,y1), (x2,y2), (1,1), at x.
double cubicBezier(double x1, double y1, double x2, double y2, double x);

// The easing of the zoom animation: cubic (0.215, 0.61, 0.355, 1.0).
double easeOut(double t);

// A zoom by `factor` about `anchor`, keeping the scale within [1, maxZoom].
QTransform zoomAbout(const QTransform &current, QPointF anchor, double factor, double maxZoom);

}  // namespace zoom
