/*
 * Paints a picture whose random choices come from one generator seeded with the name's hash. It
 * works from back to front: ring, asterism, small stars, then three ridges with mist between them.
 * Since the parts share the generator, adding, removing or moving one random draw changes
 * everything drawn after it. The JPEG function encodes the same drawing into memory.
 */
#include "mansion_picture.h"

#include <QBuffer>
#include <QHash>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace {

const QColor kPaper(0xF4, 0xEE, 0xE2);
const QColor kInk(0x2B, 0x26, 0x20);

QColor ink(qreal alpha)
{
    QColor colour = kInk;
    colour.setAlphaF(float(alpha));
    return colour;
}

// A ridge line across the picture at `base` (a share of the height).
void drawHills(QPainter &painter, QRandomGenerator &random, QSizeF size, qreal base, qreal height, qreal alpha)
{
    // The outline starts at the bottom left, follows the ridge and closes along the bottom edge,
    // so the fill covers everything below the ridge.
    QPainterPath hills;
    hills.moveTo(0, size.height());
    const int steps = 9;
    const qreal phase = random.bounded(6.28);
    for (int i = 0; i <= steps; ++i) {
        const qreal x = size.width() * i / steps;
        // The weights 0.6 and 0.4 add up to 1, so wave stays within -1 and 1 and the ridge between
        // base - height and base. With 0.74 and 0.12 that is 0.62 to 0.74 of the picture's height.
        const qreal wave = std::sin(phase + i * 1.3) * 0.6 + std::sin(phase * 2 + i * 0.7) * 0.4;
        hills.lineTo(x, size.height() * (base - height * (0.5 + 0.5 * wave)));
    }
    hills.lineTo(size.width(), size.height());
    hills.closeSubpath();
    QLinearGradient wash(0, size.height() * (base - height), 0, size.height());
    wash.setColorAt(0, ink(alpha));
    wash.setColorAt(1, ink(alpha * 0.25));
    painter.fillPath(hills, wash);
}

// A band of mist: paper colour thinning out to both sides.
void drawMist(QPainter &painter, QPointF centre, QSizeF size)
{
    QRadialGradient mist(centre, size.width() / 2);
    QColor paper = kPaper;
    mist.setColorAt(0, paper);
    paper.setAlphaF(0);
    mist.setColorAt(1, paper);
    painter.save();
    // Scaling about the centre flattens circle and gradient together, so the mist fades out
    // exactly at the rim of the ellipse. A band of 900 by 75 is a circle 900 wide scaled by 1/12
    // in height.
    painter.translate(centre);
    painter.scale(1, size.height() / size.width());
    painter.translate(-centre);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mist);
    painter.drawEllipse(centre, size.width() / 2, size.width() / 2);
    painter.restore();
}

}  // namespace

QImage drawMansionPicture(const QString &name, QSize size)
{
    // The format has no alpha channel, so translucent ink is mixed with the paper filled in here.
    QImage image(size, QImage::Format_RGB32);
    image.fill(kPaper);
    QRandomGenerator random(qHash(name, 28));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF area(size);
    // Pen widths and star sizes are multiples of one percent of the width, so they scale with the
    // picture: at 1000 pixels the ring's pen is 3 wide.
    const qreal unit = area.width() / 100;

    // The celestial ring, centred where the card keeps the picture's middle.
    const QPointF centre(area.width() * 0.48, area.height() * 0.30);
    const qreal radius = area.width() * 0.34;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink(0.16), unit * 0.3));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(ink(0.10), unit * 0.2, Qt::DashLine));
    painter.drawEllipse(centre, radius * 0.8, radius * 0.8);
    for (int tick = 0; tick < 28; ++tick) {
        const qreal angle = tick * 2 * M_PI / 28;
        const QPointF direction(std::cos(angle), std::sin(angle));
        painter.setPen(QPen(ink(0.2), unit * 0.25));
        painter.drawLine(centre + direction * radius, centre + direction * (radius + unit * 1.4));
    }

    // The asterism: a few stars joined in a chain.
    const int stars = 3 + int(random.bounded(5));
    // bounded(5) gives 0 to 4, so the chain has 3 to 7 stars.
    QList<QPointF> points;
    for (int i = 0; i < stars; ++i) {
        const qreal angle = random.bounded(2 * M_PI);
        // The factor runs from 0.15 to just under 0.65, which keeps the stars off the centre and
        // inside the dashed ring at 0.8.
        const qreal distance = radius * (0.15 + 0.5 * random.bounded(1.0));
        points << centre + QPointF(std::cos(angle), std::sin(angle)) * distance;
    }
    // Joined in order of x, the chain runs from left to right and does not cross itself.
    std::sort(points.begin(), points.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
    painter.setPen(QPen(ink(0.3), unit * 0.25));
    for (int i = 1; i < points.size(); ++i)
        painter.drawLine(points[i - 1], points[i]);
    painter.setPen(Qt::NoPen);
    for (const QPointF &star : points) {
        QRadialGradient halo(star, unit * 3.5);
        halo.setColorAt(0, ink(0.22));
        halo.setColorAt(1, ink(0));
        painter.setBrush(halo);
        painter.drawEllipse(star, unit * 3.5, unit * 3.5);
        painter.setBrush(ink(0.75));
        painter.drawEllipse(star, unit * 0.8, unit * 0.8);
    }
    // Small far stars over the sky.
    for (int i = 0; i < 50; ++i) {
        // The centres keep to the top 60 percent, above the farthest ridge, which rises no higher
        // than 0.62.
        const QPointF at(random.bounded(area.width()), random.bounded(area.height() * 0.6));
        painter.setBrush(ink(0.1 + random.bounded(0.2)));
        painter.drawEllipse(at, unit * 0.22, unit * 0.22);
    }

    const qreal w = area.width();
    const qreal h = area.height();
    // From far to near, each ridge stands lower and darker, and the mist must be painted before
    // the next ridge covers part of it.
    drawHills(painter, random, area, 0.74, 0.12, 0.10);
    drawMist(painter, QPointF(w * 0.3, h * 0.75), QSizeF(w * 0.9, h * 0.05));
    drawHills(painter, random, area, 0.84, 0.10, 0.17);
    drawMist(painter, QPointF(w * 0.72, h * 0.85), QSizeF(w * 0.8, h * 0.04));
    drawHills(painter, random, area, 0.96, 0.08, 0.28);
    return image;
}

QByteArray mansionPictureJpeg(const QString &name, QSize size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(85);
    writer.write(drawMansionPicture(name, size));
    return bytes;
}
