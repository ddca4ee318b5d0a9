/*
 * Turns a chart's JSON map into the plain records that the wheel draws. The entry function wraps
 * the map once and hands each block to a small parser, which reads its fields by the shared value
 * rules, so a bad field falls back to its default and the rest is still read. Lists keep their
 * sent order except the shensha entries, which are sorted by sector at the end.
 */
#include "ui/charts/qizheng/qizheng_wheel_data.h"

#include "ui/charts/qizheng/qizheng_values.h"

#include <algorithm>

using namespace qizheng;

namespace {

QiZhengWheelMeta parseMeta(const ChartValue &v)
{
    QiZhengWheelMeta meta;
    meta.birth = textRule(v["birth"]);
    meta.timezone = textRule(v["timezone"]);
    meta.longitude = numberOrZero(v["longitude"]);
    meta.latitude = numberOrZero(v["latitude"]);
    meta.mansionMode = exactInteger(v["mansion_mode"]);
    return meta;
}

QiZhengWheelPlanet parsePlanet(const ChartValue &v)
{
    QiZhengWheelPlanet planet;
    planet.index = truncatedInteger(v["index"], -1);
    planet.shortName = textRule(v["short"]);
    planet.longitude = optionalNumber(v["longitude"]);
    planet.retrograde = v["retrograde"].flag();
    return planet;
}

QiZhengWheelPillars parsePillars(const ChartValue &v)
{
    return {textList(v["stems"]), textList(v["branches"]), textRule(v["animal"])};
}

QiZhengWheelShensha parseShensha(const ChartValue &v)
{
    // Sector 0 is a real sign, so an absent sector has to read as -1, which shenshaLabels then
    // skips.
    return {truncatedInteger(v["sector"], -1), textList(v["stars"])};
}

}  // namespace

bool QiZhengWheelPillars::isComplete() const
{
    // centreTexts indexes entries 0 to 3 of both lists on the strength of this check.
    return stems.size() >= 4 && branches.size() >= 4;
}

QiZhengWheelData parseQiZhengWheelData(const Json &data)
{
    // A block that is no map reads as absent throughout: its default record.
    const ChartValue v(data);
    QiZhengWheelData out;
    out.meta = parseMeta(v["meta"]);
    out.planets = objectList<QiZhengWheelPlanet>(v["planets"], parsePlanet);
    out.stellarBoundaries = numberList(v["stellarBoundaries"]);
    out.houses = numberList(v["houses"]);
    out.lifeSign = optionalNumber(v["lifeSign"]);
    out.selfSign = optionalNumber(v["selfSign"]);
    out.fourPillars = parsePillars(v["fourPillars"]);
    out.shensha = objectList<QiZhengWheelShensha>(v["shensha"], parseShensha);
    // Stable, so entries that share a sector keep their sent order.
    std::stable_sort(out.shensha.begin(), out.shensha.end(),
                     [](const QiZhengWheelShensha &a, const QiZhengWheelShensha &b) { return a.sector < b.sector; });
    return out;
}
