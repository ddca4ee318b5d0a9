/*
 * Pure functions on view transforms in Qt's row-vector convention, where m31 and m32 hold the
 * translation. The scale is read from m11 alone, so both axes are expected to scale alike, without
 * rotation.
 */
#include "ui/widgets/zoom_math.h"

#include <QtGlobal>

#include <cmath>

namespace zoom {

QTransform toggleTarget(const QTransform &current, QPointF point)
{
    const double s = current.m11() > 1.5 ? 1.0 : 3.0;
    // The translation p·(1 − s) leaves p fixed: for x = 100 and s = 3 it is −200, and 3·100 − 200
    // is 100 again.
    return QTransform(s, 0, 0, s, point.x() * (1 - s), point.y() * (1 - s));
}

QTransform interpolate(const QTransform &from, const QTransform &to, double t)
{
    const auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return QTransform(mix(from.m11(), to.m11()), mix(from.m12(), to.m12()), mix(from.m13(), to.m13()),
                      mix(from.m21(), to.m21()), mix(from.m22(), to.m22()), mix(from.m23(), to.m23()),
                      mix(from.m31(), to.m31()), mix(from.m32(), to.m32()), mix(from.m33(), to.m33()));
}

double cubicBezier(double x1, double y1, double x2, double y2, double x)
{
    if (x <= 0)
        return 0;
    if (x >= 1)
        return 1;
    const auto curve = [](double a, double b, double t) {
        return 3 * a * (1 - t) * (1 - t) * t + 3 * b * (1 - t) * t * t + t * t * t;
    };
    // x(t) is monotonic on [0, 1]: bisection finds the parameter for x.
    double lo = 0, hi = 1, t = x;
    for (int i = 0; i < 60; ++i) {
        t = (lo + hi) / 2;
        if (curve(x1, x2, t) < x)
            lo = t;
        else
            hi = t;
    }
    return curve(y1, y2, t);
}

double easeOut(double t)
{
    return cubicBezier(0.215, 0.61, 0.355, 1.0, t);
}

QTransform zoomAbout(const QTransform &current, QPointF anchor, double factor, double maxZoom)
{
    const double scale = current.m11();
    const double target = qBound(1.0, scale * factor, maxZoom);
    // Only the clamped change is applied: at scale 4 with a limit of 5, a factor of 2 becomes
    // 1.25.
    const double applied = target / scale;
    // Keep the content point under the anchor where it is.
    const QTransform step = QTransform::fromTranslate(anchor.x(), anchor.y())
                                .scale(applied, applied)
                                .translate(-anchor.x(), -anchor.y());
    // The left operand acts first, so the step works on view coordinates; swapped, the anchor
    // would be taken in content coordinates.
    return current * step;
}

}  // namespace zoom
