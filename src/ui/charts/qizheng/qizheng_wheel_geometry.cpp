/*
 * Computes where things go on the wheel and what its texts say, without painting. Longitudes pass
 * through positiveModulo and wheelAngle to become screen points, while a mansion table, sent or
 * built in, turns a longitude into a mansion and the degrees into it. The text builders combine
 * these with the parsed data and return positions and sizes in units of the radius, so they hold
 * for a canvas of any size. The functions keep no state; spreadLongitude depends on the caller
 * passing the angles it has already used.
 */
#include "ui/charts/qizheng/qizheng_wheel_geometry.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace qizheng {

namespace {

// Entry j of a table is the start of kMansions[j]. The starts ascend, and the last mansion runs
// across 360° to the first start, here from 358.3 to 15.9.
constexpr MansionTable kModern{15.9,  26.3,  41.1,  53.2,  69.0,  70.0,  81.8,  112.3, 115.2, 130.5,
                               136.4, 151.4, 170.1, 187.2, 200.0, 208.9, 225.2, 230.6, 237.0, 255.6,
                               266.3, 290.1, 298.0, 308.9, 318.3, 333.6, 349.4, 358.3};
constexpr MansionTable kAncient{16.0,  29.0,  44.0,  55.0,  70.5,  71.0,  80.0,  110.0, 113.0, 126.0,
                                133.0, 150.0, 170.0, 189.0, 201.0, 211.0, 227.0, 233.0, 239.0, 256.0,
                                266.0, 288.0, 295.0, 306.0, 315.0, 331.0, 349.0, 358.0};
constexpr MansionTable kCilinFirst{15.0,  27.0,  42.0,  53.0,  70.0,  71.0,  81.0,  112.0, 116.0, 129.0,
                                   136.0, 152.0, 171.0, 188.0, 200.0, 209.0, 225.0, 231.0, 237.0, 256.0,
                                   266.0, 291.0, 298.0, 309.0, 318.0, 333.0, 350.0, 359.0};
constexpr MansionTable kCilinRevised{14.2,  26.2,  41.2,  52.2,  69.2,  70.2,  80.2,  111.2, 115.2, 128.2,
                                     135.2, 151.2, 170.2, 187.2, 199.2, 208.2, 224.2, 230.2, 236.2, 255.2,
                                     265.2, 290.2, 297.2, 308.2, 317.2, 332.2, 349.2, 358.2};

constexpr double kMinGap = 11;
constexpr int kMaxShift = 15;
constexpr int kMaxShenshaNames = 8;

// The shorter way round the circle, 0 to 180: for 350 and 5 the difference is 345, so the result
// is 15.
double distance(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

bool isFree(const std::vector<double> &placed, double angle)
{
    return std::all_of(placed.begin(), placed.end(), [angle](double p) { return distance(p, angle) >= kMinGap; });
}

QString text(const char16_t *chars)
{
    return QString::fromUtf16(chars);
}

}  // namespace

// The modulus must be positive. For -30 and 360, fmod gives -30 and the result is 330.
double positiveModulo(double value, double modulus)
{
    const double r = std::fmod(value, modulus);
    // fmod keeps the sign; a tiny negative r + modulus can round to modulus.
    return r < 0 ? std::fmod(r + modulus, modulus) : r;
}

double wheelAngle(double longitude)
{
    // Subtracting from 300 reverses the direction, and the quarter turn puts 300° at the bottom,
    // as y points down. Longitude 30 gives 270 + 90 = 360 degrees, which is the right.
    return qDegreesToRadians(positiveModulo(300 - longitude, 360)) + M_PI / 2;
}

QPointF wheelPoint(QPointF centre, double longitude, double radius)
{
    const double a = wheelAngle(longitude);
    return centre + QPointF(radius * std::cos(a), radius * std::sin(a));
}

QString branchOf(double longitude)
{
    // For 190.5 the quotient is 6.35, so the branch is entry 6, 辰.
    return text(kBranches[size_t(std::floor(positiveModulo(longitude, 360) / 30)) % 12]);
}

const MansionTable &builtInMansions(int mode)
{
    switch (mode) {
    case 1:
        return kAncient;
    case 3:
        return kCilinFirst;
    case 4:
        return kCilinRevised;
    default:
        return kModern;
    }
}

MansionTable mansionBoundaries(const QiZhengWheelData &data)
{
    const auto &sent = data.stellarBoundaries;
    // One absent start rejects the whole sent list, so sent and built-in starts are never mixed in
    // one table.
    if (sent.size() != 28 || !std::all_of(sent.begin(), sent.end(), [](const auto &b) { return b.has_value(); }))
        return builtInMansions(data.meta.mansionMode);
    MansionTable table{};
    std::transform(sent.begin(), sent.end(), table.begin(), [](const auto &b) { return *b; });
    return table;
}

double mansionSpan(const MansionTable &table, int j)
{
    // The last mansion wraps to entry 0: 15.9 - 358.3 is -342.4, plus 360 gives 17.6.
    const double span = table[size_t((j + 1) % 28)] - table[size_t(j)];
    return span > 0 ? span : span + 360;
}

// Tests the distance from each start, going forward, against that mansion's span. In the mode 0
// table 190.5 lies 3.3 past 187.2, within a span of 12.8, so it is mansion 13. Longitude 5 is
// found only at the last one: 5 - 358.3 + 360 = 6.7, below 17.6. A longitude exactly on a start
// belongs to the mansion that begins there.
MansionPosition findMansion(const MansionTable &table, double longitude)
{
    const double l = positiveModulo(longitude, 360);
    for (int j = 0; j < 28; ++j) {
        double offset = l - table[size_t(j)];
        if (offset < 0)
            offset += 360;
        if (offset < mansionSpan(table, j))
            return {j, offset};
    }
    // The default index 27 is still valid for kMansions.
    return {};
}

// The result depends on the order of calls, since glyphs already placed never move. With one glyph
// at 100, longitude 95 tries 96, 94, 97 and so on, and stops at 89, the first that is 11° away.
double spreadLongitude(const std::vector<double> &placed, double longitude)
{
    if (isFree(placed, longitude))
        return longitude;
    for (int shift = 1; shift <= kMaxShift; ++shift) {
        for (const int signedShift : {shift, -shift}) {
            if (isFree(placed, longitude + signedShift))
                return longitude + signedShift;
        }
    }
    return longitude;
}

double wheelRadius(QSizeF canvas)
{
    return 0.98 * std::min(canvas.width(), canvas.height()) / 2;
}

double shenshaFontSize(double radius)
{
    // The limits take hold below a radius of 125 and above about 271 pixels; between them 200
    // gives 9.6.
    return std::clamp(0.048 * radius, 6.0, 13.0);
}

QString lifeDegreeLine(const QiZhengWheelData &data, double lifeSign)
{
    const MansionPosition mansion = findMansion(mansionBoundaries(data), lifeSign);
    return QStringLiteral("命度 ") + text(kMansions[size_t(mansion.index)]) + QStringLiteral("宿") +
           QString::number(mansion.degrees, 'f', 2) + QStringLiteral("°  ") + branchOf(lifeSign) +
           QStringLiteral("宫") + QString::number(positiveModulo(lifeSign, 30), 'f', 1) + QStringLiteral("°");
}

// Colours are pointers to palette members, so the texts can be built without a palette and the
// painter looks the colours up later.
std::vector<WheelText> centreTexts(const QiZhengWheelData &data)
{
    const QiZhengWheelPillars &pillars = data.fourPillars;
    if (!pillars.isComplete()) {
        return {{QStringLiteral("七政四余"), {0, -0.035}, 0.058, true, &QiZhengPalette::titleText},
                {QStringLiteral("请先排盘"), {0, 0.045}, 0.036, false, &QiZhengPalette::mutedText}};
    }
    // c0 equals the painter's centre disc radius, and the two must change together. The column
    // step cw is 0.1386, which puts the four columns at about -0.208, -0.069, 0.069 and 0.208.
    constexpr double c0 = 0.33;
    constexpr double cw = 0.42 * c0;
    static const std::array<QString, 4> labels{QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日"),
                                               QStringLiteral("时")};
    std::vector<WheelText> out;
    for (int k = 0; k < 4; ++k) {
        const double x = -1.5 * cw + k * cw;
        out.push_back({labels[size_t(k)], {x, -0.62 * c0}, 0.036, false, &QiZhengPalette::mutedText});
        out.push_back({pillars.stems[k], {x, -0.40 * c0}, 0.052, true, &QiZhengPalette::titleText});
        out.push_back({pillars.branches[k], {x, -0.16 * c0}, 0.052, true, &QiZhengPalette::branchText});
    }
    // An absent sign shows as "--" here, whereas the degree line below is left out altogether.
    const auto master = [](const char *label, const std::optional<double> &sign) {
        return QString::fromUtf8(label) + (sign ? branchOf(*sign) : QStringLiteral("--"));
    };
    out.push_back({master("命主 ", data.lifeSign), {-cw, 0.46 * c0}, 0.036, true, &QiZhengPalette::lifeAccent});
    out.push_back({master("身主 ", data.selfSign), {cw, 0.46 * c0}, 0.036, true, &QiZhengPalette::bodyAccent});
    if (data.lifeSign)
        out.push_back({lifeDegreeLine(data, *data.lifeSign), {0, 0.74 * c0}, 0.033, true, &QiZhengPalette::lifeAccent});
    return out;
}

std::vector<ShenshaLabel> shenshaLabels(const QiZhengWheelData &data)
{
    std::vector<ShenshaLabel> out;
    for (const QiZhengWheelShensha &entry : data.shensha) {
        if (entry.sector < 0 || entry.sector > 11 || entry.stars.isEmpty())
            continue;
        const QStringList names = entry.stars.mid(0, kMaxShenshaNames);
        // Rounding up gives the first line the odd name: 5 names split into 3 and 2, and a single
        // name leaves no second line.
        const qsizetype first = (names.size() + 1) / 2;
        ShenshaLabel label{entry.sector, {names.mid(0, first).join(QLatin1Char(' '))}};
        if (names.size() > first)
            label.lines << names.mid(first).join(QLatin1Char(' '));
        out.push_back(std::move(label));
    }
    return out;
}

}  // namespace qizheng
