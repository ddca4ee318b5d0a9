#pragma once

#include "ui/charts/qizheng/qizheng_palette.h"
#include "ui/charts/qizheng/qizheng_wheel_data.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The placing of the Qi Zheng Si Yu wheel, apart from its painting: angles,
// mansions, the spread of planet glyphs and the texts of the centre and of
// the shensha ring. Longitudes are ecliptic degrees.
namespace qizheng {

// Branch s names the sign from 30s to 30s + 30 degrees.
inline constexpr std::array<const char16_t *, 12> kBranches{u"戌", u"酉", u"申", u"未", u"午", u"巳",
                                                             u"辰", u"卯", u"寅", u"丑", u"子", u"亥"};
inline constexpr std::array<const char16_t *, 12> kHouses{u"命",   u"财帛", u"兄弟", u"田宅", u"男女", u"奴仆",
                                                           u"夫妻", u"疾厄", u"迁移", u"官禄", u"福德", u"相貌"};
inline constexpr std::array<const char16_t *, 28> kMansions{
    u"娄", u"胃", u"昴", u"毕", u"觜", u"参", u"井", u"鬼", u"柳", u"星", u"张", u"翼", u"轸", u"角",
    u"亢", u"氐", u"房", u"心", u"尾", u"箕", u"斗", u"牛", u"女", u"虚", u"危", u"室", u"壁", u"奎"};

using MansionTable = std::array<double, 28>;

// The screen angle in radians (from +x towards +y, y pointing down) of a
// longitude: 300° at the bottom, 30° right, 120° at the top, 210° left;
// longitudes grow counter-clockwise.
double wheelAngle(double longitude);
// The point at a longitude and a distance from the centre.
QPointF wheelPoint(QPointF centre, double longitude, double radius);

// `value` modulo `modulus`, in 0 up to (not including) the modulus.
double positiveModulo(double value, double modulus);
// The branch of the sign that holds a longitude (negative ones too).
QString branchOf(double longitude);

// The server's 28 mansion starts when it sent exactly 28 numbers, otherwise
// the built-in table of the chart's mansion mode (1, 3, 4; mode 0 for any
// other mode).
MansionTable mansionBoundaries(const QiZhengWheelData &data);
// The built-in table of a mansion mode, as mansionBoundaries picks it.
const MansionTable &builtInMansions(int mode);
// The span of mansion j in a table, across 360° for the last one.
double mansionSpan(const MansionTable &table, int j);

struct MansionPosition
{
    int index = 27;
    double degrees = 0;  // into the mansion
};
MansionPosition findMansion(const MansionTable &table, double longitude);

// The angle at which a planet glyph is drawn so that it keeps 11° from the
// glyphs already placed: the longitude itself, else the nearest of ±1 … ±15
// (plus first), else the longitude, overlapping. Not reduced into 0 to 360.
double spreadLongitude(const std::vector<double> &placed, double longitude);

// The wheel's radius on a canvas: 0.98 of the shorter half side.
double wheelRadius(QSizeF canvas);
// The shensha names' pixel size: 0.048 R kept within 6 to 13.
double shenshaFontSize(double radius);
inline constexpr double kBranchFontRatio = 0.062;

// One text of the wheel, centred on a point given as a multiple of R from
// the wheel's centre.
struct WheelText
{
    QString text;
    QPointF at;         // in units of R, from the centre
    double size = 0;    // in units of R
    bool bold = false;
    QColor QiZhengPalette::*colour = nullptr;
};

// The centre disc's texts: the title and "请先排盘" when the pillars are not
// complete; otherwise the pillar columns, 命主 and 身主 and, with a life
// degree, the 命度 line.
std::vector<WheelText> centreTexts(const QiZhengWheelData &data);
// "命度 角宿3.30°  辰宫10.5°" for a life degree of 190.5 in mode 0.
QString lifeDegreeLine(const QiZhengWheelData &data, double lifeSign);

// The shensha names of one sign, on one or two lines.
struct ShenshaLabel
{
    int sector = 0;
    QStringList lines;
};
// In the data's sorted order; entries outside sectors 0 to 11 or without
// names are left out, and at most 8 names of an entry are shown, the first
// half (rounded up) on the first line.
std::vector<ShenshaLabel> shenshaLabels(const QiZhengWheelData &data);

}  // namespace qizheng
