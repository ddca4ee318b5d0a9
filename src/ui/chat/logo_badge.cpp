/*
 * Paints the badge by hand: a radial glow in the palette's highlight colour first, then the icon,
 * clipped to a rounded square, on top of it.
 */
#include "ui/chat/logo_badge.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSide = 74;
constexpr int kRadius = 17;
// Room for the glow on each side of the square, so the fixed side is 74 + 2 * 18 = 110.
constexpr int kGlow = 18;

}  // namespace

LogoBadge::LogoBadge(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LogoBadge"));
    setFixedSize(sizeHint());
}

QSize LogoBadge::sizeHint() const
{
    return QSize(kSide + 2 * kGlow, kSide + 2 * kGlow);
}

void LogoBadge::paintEvent(QPaintEvent *)
{
    // Static, so the image is loaded once, at the first paint; a QPixmap needs the application
    // object to exist by then.
    static const QPixmap icon(QStringLiteral(":/assets/icon.png"));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF square(kGlow, kGlow, kSide, kSide);
    QColor glow = palette().color(QPalette::Highlight);
    QRadialGradient halo(square.center() + QPointF(0, 4), kSide / 2.0 + kGlow);
    glow.setAlphaF(0.28f);
    halo.setColorAt(0.55, glow);
    glow.setAlphaF(0.0f);
    halo.setColorAt(1.0, glow);
    painter.fillRect(rect(), halo);
    QPainterPath clip;
    clip.addRoundedRect(square, kRadius, kRadius);
    painter.setClipPath(clip);
    painter.drawPixmap(square, icon, QRectF(icon.rect()));
}
