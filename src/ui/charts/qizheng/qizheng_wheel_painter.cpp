/*
 * Paints the wheel as layers, from the outer ring towards the centre, each covering part of what
 * came before. WheelCanvas turns longitudes and multiples of the radius into pixels, and the paint
 * functions below it each draw one layer through it. Positions, mansion tables and texts come from
 * the geometry functions, and colours from the palette. The painter object holds only its inputs,
 * which shouldRepaint compares to tell whether a new paint is needed.
 */
#include "ui/charts/qizheng/qizheng_wheel_painter.h"

#include "ui/charts/common/chart_text.h"
#include "ui/charts/qizheng/qizheng_wheel_geometry.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>

using namespace qizheng;

namespace {

// The radii of the rings, as multiples of R.
constexpr double kShenshaOuter = 0.99;
// Neighbouring bands share an edge: shensha 0.83 to 0.99, signs 0.72 to 0.83, mansions 0.62 to
// 0.72, planets 0.47 to 0.62, houses 0.33 to 0.47. The names and glyphs sit at the middle of their
// band as literal numbers (0.91, 0.775, 0.67, 0.545, 0.40), so a changed edge needs its literals
// changed too.
constexpr double kSignOuter = 0.83;
constexpr double kSignInner = 0.72;
constexpr double kMansionInner = 0.62;
constexpr double kHouseOuter = 0.47;
constexpr double kCentre = 0.33;

// Qt measures arcs in degrees counter-clockwise from 3 o'clock: a
// longitude L sits at L − 30 there.
double arcAngle(double longitude)
{
    // Longitude 300 gives 270, Qt's 6 o'clock, which agrees with wheelAngle. The two must stay in
    // step, or sectors and radial lines drift apart.
    return longitude - 30;
}

// One paint of the wheel: the painter, the centre, the radius and the fonts.
class WheelCanvas
{
public:
    WheelCanvas(QPainter &painter, QSizeF size, QFont base)
        : p_(painter), centre_(size.width() / 2, size.height() / 2), r_(wheelRadius(size)), base_(std::move(base))
    {
    }

    double radius() const { return r_; }
    QPointF centre() const { return centre_; }
    // Radii and line widths passed to this class are multiples of R, whereas points are already in
    // pixels.
    QPointF at(double longitude, double radius) const { return wheelPoint(centre_, longitude, radius * r_); }

    void disc(QPointF point, double radius, const QColor &colour)
    {
        p_.setPen(Qt::NoPen);
        p_.setBrush(colour);
        p_.drawEllipse(point, radius * r_, radius * r_);
    }
    void disc(double radius, const QColor &colour) { disc(centre_, radius, colour); }

    void circle(QPointF point, double radius, const QColor &colour, double width)
    {
        p_.setPen(pen(colour, width));
        p_.setBrush(Qt::NoBrush);
        p_.drawEllipse(point, radius * r_, radius * r_);
    }
    void circle(double radius, const QColor &colour, double width) { circle(centre_, radius, colour, width); }

    void line(QPointF from, QPointF to, const QColor &colour, double width)
    {
        p_.setPen(pen(colour, width));
        p_.drawLine(from, to);
    }
    void radial(double longitude, double from, double to, const QColor &colour, double width)
    {
        line(at(longitude, from), at(longitude, to), colour, width);
    }

    // The ring piece between two radii over the 30° from `start`.
    void sector(double start, double inner, double outer, const QColor &colour)
    {
        const double ro = outer * r_;
        const double ri = inner * r_;
        // The path starts where the outer arc begins, so arcTo adds no joining line. It then steps
        // inwards at start + 30 and runs the inner arc back by -30, which closes the ring piece.
        QPainterPath path(at(start, outer));
        path.arcTo(QRectF(centre_ - QPointF(ro, ro), QSizeF(2 * ro, 2 * ro)), arcAngle(start), 30);
        path.lineTo(at(start + 30, inner));
        path.arcTo(QRectF(centre_ - QPointF(ri, ri), QSizeF(2 * ri, 2 * ri)), arcAngle(start + 30), -30);
        path.closeSubpath();
        p_.fillPath(path, colour);
    }

    // One line of text, its box centred on `point`, turned by `rotation`
    // degrees; `pixelSize` is in pixels.
    void text(const QString &text, QPointF point, double pixelSize, bool bold, const QColor &colour,
              double rotation = 0)
    {
        if (text.isEmpty())
            return;
        const ChartFont font = chartFont(base_, pixelSize, bold ? QFont::Bold : QFont::Normal);
        const QFontMetricsF metrics(font.font);
        // The move, turn and scale below must not reach the next drawing call, hence the save and
        // restore.
        p_.save();
        p_.translate(point);
        p_.rotate(rotation);
        // Scaled last, so the centring offset below, measured with the unscaled font, is shrunk or
        // enlarged along with the glyphs.
        p_.scale(font.scale, font.scale);
        p_.setFont(font.font);
        p_.setPen(colour);
        // drawText takes the baseline, not the box's corner. With an ascent of 12 and a height of
        // 16 the baseline goes 4 below the point, which centres the box on it.
        p_.drawText(QPointF(-metrics.horizontalAdvance(text) / 2, metrics.ascent() - metrics.height() / 2), text);
        p_.restore();
    }

private:
    QPen pen(const QColor &colour, double width) const
    {
        QPen out(colour, width * r_);
        // Flat caps end a line exactly at its end points, so radial lines do not run past the ring
        // edges.
        out.setCapStyle(Qt::FlatCap);
        return out;
    }

    QPainter &p_;
    QPointF centre_;
    double r_;
    QFont base_;
};

void paintShensha(WheelCanvas &w, const QiZhengWheelData &data, const QiZhengPalette &c)
{
    w.disc(kShenshaOuter, c.ringBase);
    for (int s = 0; s < 12; ++s)
        w.sector(30 * s, kSignOuter, kShenshaOuter, c.shenshaFill);
    // A second loop, because a sector filled after its neighbour's line would cover half of that
    // line's width.
    for (int s = 0; s < 12; ++s)
        w.radial(30 * s, kSignOuter, kShenshaOuter, c.minorLine, 0.0035);
    w.circle(kShenshaOuter, c.minorLine, 0.0035);
    w.circle(kSignOuter, c.minorLine, 0.0035);

    const double fs = shenshaFontSize(w.radius());
    for (const ShenshaLabel &label : shenshaLabels(data)) {
        const double longitude = 30 * label.sector + 15;
        // Turns the text along the ring. At the top the screen angle is 270, which gives 0,
        // upright; sector 9, centred on 285°, gives 195 and is turned by a further 180 to 15, so
        // that it is not upside down.
        double rotation = positiveModulo(qRadiansToDegrees(wheelAngle(longitude)) + 90, 360);
        // The text's top faces outwards when upright and inwards when turned,
        // so the first line goes on that side and the lines read downwards.
        const bool turned = rotation > 90 && rotation < 270;
        if (turned)
            rotation += 180;
        // The font size is in pixels and clamped, so it is divided by the radius to give an offset
        // in units of R. Two lines end up 1.35 font sizes apart.
        const double step = label.lines.size() > 1 ? 0.675 * fs / w.radius() : 0;
        for (qsizetype i = 0; i < label.lines.size(); ++i) {
            const double side = (i == 0 ? -1 : 1) * (turned ? 1 : -1);
            w.text(label.lines[i], w.at(longitude, 0.91 + side * step), fs, false, c.shenshaText, rotation);
        }
    }
}

void paintSigns(WheelCanvas &w, const QiZhengPalette &c)
{
    // A full disc, not a ring, so it also paints over everything inside 0.83. The shensha ring
    // therefore has to be painted earlier and the inner layers later.
    w.disc(kSignOuter, c.ringBase);
    for (int s = 0; s < 12; ++s)
        w.sector(30 * s, kSignInner, kSignOuter, s % 2 == 0 ? c.signFillEven : c.signFillOdd);
    for (int s = 0; s < 12; ++s)
        w.radial(30 * s, kSignInner, kSignOuter, c.majorLine, 0.0045);
    w.circle(kSignOuter, c.majorLine, 0.0045);
    w.circle(kSignInner, c.majorLine, 0.0045);
    for (int s = 0; s < 12; ++s)
        w.text(QString::fromUtf16(kBranches[size_t(s)]), w.at(30 * s + 15, 0.775), kBranchFontRatio * w.radius(), true,
               c.branchText);
}

void paintMansions(WheelCanvas &w, const QiZhengWheelData &data, const QiZhengPalette &c)
{
    w.disc(kSignInner, c.innerFill);
    const MansionTable table = mansionBoundaries(data);
    for (int j = 0; j < 28; ++j) {
        w.radial(table[size_t(j)], kMansionInner, kSignInner, c.minorLine, 0.0035);
        // The middle of the last mansion may exceed 360, as 358.3 + 8.8 = 367.1 does; wheelPoint
        // reduces it.
        w.text(QString::fromUtf16(kMansions[size_t(j)]), w.at(table[size_t(j)] + mansionSpan(table, j) / 2, 0.67),
               0.04 * w.radius(), false, c.mansionText);
    }
    w.circle(kSignInner, c.minorLine, 0.0035);
    w.circle(kMansionInner, c.minorLine, 0.0035);
}

void paintHouses(WheelCanvas &w, const QiZhengWheelData &data, const QiZhengPalette &c)
{
    // kHouses has 12 names, so further cusps are ignored.
    const size_t count = std::min<size_t>(data.houses.size(), 12);
    for (size_t j = 0; j < count; ++j) {
        // Skipped without closing the gap, so later cusps keep their own house names.
        if (!data.houses[j])
            continue;
        const double cusp = *data.houses[j];
        w.radial(cusp, kCentre, kHouseOuter, c.houseLine, 0.0055);
        // The name stands 15° past its cusp, whatever the distance to the next cusp.
        w.text(QString::fromUtf16(kHouses[j]), w.at(cusp + 15, 0.40), 0.044 * w.radius(), true, c.houseText);
    }
}

// Marks the life degree with a faint line across the planet, mansion and sign bands and a thick
// one reaching into the house band, joined by a dot at 0.47. It is painted before the planets, so
// their glyphs lie on top.
void paintLifeDegree(WheelCanvas &w, double lifeSign, const QiZhengPalette &c)
{
    const double m = positiveModulo(lifeSign, 360);
    // A copy, so the thick line and the dot keep the palette's own alpha.
    QColor faint = c.lifeAccent;
    faint.setAlphaF(0.45f);
    w.line(w.at(m, kHouseOuter), w.at(m, kSignOuter), faint, 0.004);
    w.line(w.at(m, kHouseOuter), w.at(m, 0.40), c.lifeAccent, 0.0095);
    w.disc(w.at(m, kHouseOuter), 0.011, c.lifeAccent);
}

void paintPlanets(WheelCanvas &w, const QiZhengWheelData &data, const QiZhengPalette &c)
{
    // Pointers into data.planets, which is not changed during the paint, so sorting them leaves
    // the sent order as it was.
    std::vector<const QiZhengWheelPlanet *> planets;
    for (const QiZhengWheelPlanet &planet : data.planets)
        if (planet.longitude)
            planets.push_back(&planet);
    // Glyphs are placed in ascending longitude, since each one must avoid those before it. Planets
    // at 100 and 103 get glyphs at 100 and 111. Equal longitudes keep their sent order.
    std::stable_sort(planets.begin(), planets.end(),
                     [](const auto *a, const auto *b) { return *a->longitude < *b->longitude; });
    std::vector<double> placed;
    for (const QiZhengWheelPlanet *planet : planets) {
        const double l = positiveModulo(*planet->longitude, 360);
        const double glyphAt = spreadLongitude(placed, l);
        placed.push_back(glyphAt);
        const QColor colour = c.planetColour(planet->index);
        const QPointF position = w.at(l, kMansionInner);
        const QPointF glyph = w.at(glyphAt, 0.545);
        // The line runs from the glyph's centre to the true position on the mansion ring's inner
        // edge. It has to come first, so that the glyph's filled disc covers its inner part and
        // leaves the name readable.
        w.line(glyph, position, colour, 0.006);
        w.disc(position, 0.007, colour);
        w.disc(glyph, 0.038, c.innerFill);
        w.circle(glyph, 0.038, colour, 0.006);
        w.text(planet->shortName, glyph, 0.042 * w.radius(), true, colour);
        // Outside the glyph, on its radial line: the retrograde mark.
        if (planet->retrograde)
            w.disc(w.at(glyphAt, 0.545 + 0.052), 0.0085, colour);
    }
}

void paintTicks(WheelCanvas &w, const QiZhengPalette &c)
{
    // Of the 72 ticks, the 12 at sign starts are longer and drawn in the major line colour.
    for (int d = 0; d < 360; d += 5) {
        if (d % 30 == 0)
            w.radial(d, kShenshaOuter, 1.0, c.majorLine, 0.0045);
        else
            w.radial(d, kShenshaOuter, 0.9955, c.minorLine, 0.0035);
    }
}

void paintCentre(WheelCanvas &w, const QiZhengWheelData &data, const QiZhengPalette &c)
{
    w.disc(kCentre, c.innerFill);
    w.circle(kCentre, c.majorLine, 0.0065);
    const double r = w.radius();
    // The rule lies at 0.28 of the disc's radius, between the branches at -0.16 and the 命主 and 身主
    // texts at 0.46. The title shown for incomplete pillars has no such rows to separate.
    if (data.fourPillars.isComplete()) {
        const double y = 0.28 * kCentre;
        w.line(w.centre() + QPointF(-0.7 * kCentre * r, y * r), w.centre() + QPointF(0.7 * kCentre * r, y * r),
               c.minorLine, 0.0035);
    }
    for (const WheelText &text : centreTexts(data))
        w.text(text.text, w.centre() + text.at * r, text.size * r, text.bold, c.*text.colour);
}

}  // namespace

// The palette is kept by address and must outlive the painter. A pointer rather than a reference
// also keeps painters assignable, which the view relies on when it stores the last one.
QiZhengWheelPainter::QiZhengWheelPainter(std::shared_ptr<const QiZhengWheelData> data, const QiZhengPalette &palette,
                                         QStringList fontFamilies, bool showShensha, bool showMansions)
    : data_(std::move(data)), palette_(&palette), fontFamilies_(std::move(fontFamilies)), showShensha_(showShensha),
      showMansions_(showMansions)
{
}

bool QiZhengWheelPainter::shouldRepaint(const QiZhengWheelPainter &previous) const
{
    // Data and palette are compared by address, so a change made inside the same data object goes
    // unnoticed; new data needs a new object.
    return data_ != previous.data_ || palette_ != previous.palette_ || fontFamilies_ != previous.fontFamilies_ ||
           showShensha_ != previous.showShensha_ || showMansions_ != previous.showMansions_;
}

void QiZhengWheelPainter::paint(QPainter &painter, const QSizeF &size) const
{
    if (!data_ || size.isEmpty())
        return;
    const QiZhengWheelData &data = *data_;
    const QiZhengPalette &c = *palette_;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Intersecting keeps any clip the caller has set, and the final restore brings back its clip
    // and render hints.
    painter.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
    QFont base = painter.font();
    if (!fontFamilies_.isEmpty())
        base.setFamilies(fontFamilies_);
    WheelCanvas w(painter, size, base);

    w.disc(1.0, c.background);
    w.disc(kCentre, c.innerFill);
    if (showShensha_)
        paintShensha(w, data, c);
    // The order of these calls is the stacking order. With the mansion layer off, the area inside
    // 0.72 keeps the sign ring's base colour, and the planets stay at the same radii.
    paintSigns(w, c);
    if (showMansions_)
        paintMansions(w, data, c);
    if (!data.houses.empty())
        paintHouses(w, data, c);
    if (data.lifeSign)
        paintLifeDegree(w, *data.lifeSign, c);
    if (!data.planets.empty())
        paintPlanets(w, data, c);
    paintTicks(w, c);
    paintCentre(w, data, c);
    painter.restore();
}
