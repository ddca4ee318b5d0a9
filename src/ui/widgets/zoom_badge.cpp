/*
 * Draws a pill-shaped button whose text and visibility follow the controller's scale. A transform
 * change runs follow(), which rewrites the text; sizeHint() and paintEvent() both work from that
 * text with the same font and paddings, so the hint fits what is drawn. A click goes straight to
 * the controller's reset().
 */
#include "ui/widgets/zoom_badge.h"

#include "app/theme/app_theme.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/zoom_controller.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {
constexpr int kPadX = 10;
constexpr int kPadY = 6;
constexpr int kGlyph = 14;
constexpr int kGap = 4;
constexpr int kLabelPixels = 11;
}  // namespace

ZoomBadge::ZoomBadge(ZoomController &controller, QWidget *parent) : QAbstractButton(parent), controller_(controller)
{
    setObjectName(QStringLiteral("ZoomBadge"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, &controller_, &ZoomController::reset);
    connect(&controller_, &ZoomController::transformChanged, this, &ZoomBadge::follow);
    // The signal reports changes only, so the state at construction has to be taken over here.
    follow();
}

void ZoomBadge::follow()
{
    const double scale = controller_.transform().m11();
    setText(QString::number(scale, 'f', 1) + QStringLiteral("×"));
    // A scale of 1.04 keeps the badge hidden, and 1.06 shows it with the rounded label 1.1×.
    setVisible(scale > kShownAbove);
    updateGeometry();
    update();
}

QFont ZoomBadge::labelFont() const
{
    QFont font = themeOf(palette()).font;
    font.setPixelSize(kLabelPixels);
    return font;
}

QSize ZoomBadge::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    const int height = std::max(kGlyph, int(std::ceil(metrics.height())));
    return {int(std::ceil(2 * kPadX + kGlyph + kGap + metrics.horizontalAdvance(text()))), height + 2 * kPadY};
}

void ZoomBadge::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inward puts the one-pixel outline on pixel centres, sharp and wholly inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = theme.surfaceLevel(theme.surfaceContainer);
    fill.setAlphaF(isDown() ? 1.0f : 0.85f);
    painter.setPen(QPen(theme.outline, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 20, 20);
    const QRectF glyph(kPadX, (height() - kGlyph) / 2.0, kGlyph, kGlyph);
    material::paint(painter, glyph, material::zoomIn, theme.onSurface);
    painter.setFont(labelFont());
    painter.setPen(theme.onSurface);
    painter.drawText(QRectF(glyph.right() + kGap, 0, width() - glyph.right() - kGap - kPadX, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
}
