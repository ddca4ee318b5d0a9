/*
 * Turns the `detail` map of a chart entry into a tree of plain records. parseQiZhengDetail wraps
 * the map in a ChartValue and hands each block to a parser of its own, which looks up fixed keys
 * and converts them with the shared helpers; lists run through objectList with one parser per
 * entry. The parsers share no state and do not rely on each other, so a missing block leaves the
 * rest intact. The dialog then asks hasContent, which builds on joinedText, whether the tabs are
 * worth showing.
 */
#include "ui/charts/qizheng/qizheng_detail.h"

#include "ui/charts/qizheng/qizheng_values.h"

using namespace qizheng;

namespace {

// The braces fill the record by position, so the order here must follow the member order in the
// header. All five members are texts: a swap would still compile and show the wrong pillar.
QiZhengPillarTexts parsePillarTexts(const ChartValue &v)
{
    return {textRule(v["year"]), textRule(v["month"]), textRule(v["day"]), textRule(v["hour"]),
            textRule(v["animal"])};
}

// Filled by position too: longitude and latitude have the same type, so only their order keeps
// them apart.
QiZhengBasic parseBasic(const ChartValue &v)
{
    return {textRule(v["birth"]),          textRule(v["timezone"]), optionalNumber(v["longitude"]),
            optionalNumber(v["latitude"]), textRule(v["trueSolarTime"]), parsePillarTexts(v["fourPillars"])};
}

// Filled by name, so members may move in the header without a change here. A new member needs its
// own line, or it stays empty.
QiZhengStar parseStar(const ChartValue &v)
{
    QiZhengStar star;
    star.name = textRule(v["name"]);
    star.longitude = optionalNumber(v["longitude"]);
    star.latitude = optionalNumber(v["latitude"]);
    star.rightAscension = optionalNumber(v["rightAscension"]);
    star.declination = optionalNumber(v["declination"]);
    star.azimuth = optionalNumber(v["azimuth"]);
    star.trueAltitude = optionalNumber(v["trueAltitude"]);
    star.apparentAltitude = optionalNumber(v["apparentAltitude"]);
    star.sign = textRule(v["sign"]);
    star.signDegree = optionalNumber(v["signDegree"]);
    star.mansion = textRule(v["mansion"]);
    star.mansionDegree = optionalNumber(v["mansionDegree"]);
    star.house = textRule(v["house"]);
    star.speedState = textRule(v["speedState"]);
    star.energyState = textList(v["energyState"]);
    star.wuXing = textRule(v["wuXing"]);
    star.houseRuler = textRule(v["houseRuler"]);
    star.rules = textList(v["rules"]);
    star.fixedStars = textList(v["fixedStars"]);
    return star;
}

// The two halves are not symmetric: life has a branch, body has none.
QiZhengLifeBody parseLifeBody(const ChartValue &v)
{
    QiZhengLifeBody out;
    out.lifeLongitude = optionalNumber(v["lifeLongitude"]);
    out.lifeSign = textRule(v["lifeSign"]);
    out.lifeMansion = textRule(v["lifeMansion"]);
    out.lifeBranch = textRule(v["lifeBranch"]);
    out.lifeHouseRuler = textRule(v["lifeHouseRuler"]);
    out.lifeDegreeRuler = textRule(v["lifeDegreeRuler"]);
    out.bodyLongitude = optionalNumber(v["bodyLongitude"]);
    out.bodySign = textRule(v["bodySign"]);
    out.bodyMansion = textRule(v["bodyMansion"]);
    out.bodyHouseRuler = textRule(v["bodyHouseRuler"]);
    out.bodyDegreeRuler = textRule(v["bodyDegreeRuler"]);
    return out;
}

QiZhengHouse parseHouse(const ChartValue &v)
{
    return {textRule(v["name"]), optionalNumber(v["longitude"]), textRule(v["sign"]), textRule(v["ruler"])};
}

// Eleven texts filled by position, where the compiler cannot notice two that are swapped; keep
// this list and the struct in step.
QiZhengTianXing parseTianXing(const ChartValue &v)
{
    return {textRule(v["zhiYuan"]), textRule(v["juZhu"]),  textRule(v["tianJing"]), textRule(v["tianYuan"]),
            textRule(v["diYuan"]),  textRule(v["renYuan"]), textRule(v["diWei"]),   textRule(v["zhiNan"]),
            textRule(v["renXing"]), textRule(v["guiYuan"]), textRule(v["tianLu"])};
}

// The ages come before the years, all four as optional numbers. A period sent without years keeps
// its ages and has none for both years.
QiZhengLimitPeriod parsePeriod(const ChartValue &v)
{
    return {textRule(v["name"]),           textRule(v["branch"]),         optionalNumber(v["startAge"]),
            optionalNumber(v["endAge"]),   optionalNumber(v["startYear"]), optionalNumber(v["endYear"])};
}

QiZhengLimits parseLimits(const ChartValue &v)
{
    QiZhengLimits out;
    out.childhoodYears = optionalNumber(v["childhoodYears"]);
    out.currentAge = optionalNumber(v["currentAge"]);
    out.startLongitude = optionalNumber(v["startLongitude"]);
    out.endLongitude = optionalNumber(v["endLongitude"]);
    out.currentLongitude = optionalNumber(v["currentLongitude"]);
    out.currentHouse = textRule(v["currentHouse"]);
    out.currentMansion = textRule(v["currentMansion"]);
    out.timeline = objectList<QiZhengLimitPeriod>(v["timeline"], parsePeriod);
    return out;
}

QiZhengHouseStatus parseHouseStatus(const ChartValue &v)
{
    return {textList(v["weakHouses"]), textList(v["solidHouses"]), textRule(v["sunrise"]),
            textRule(v["sunset"]),     textRule(v["moonrise"]),    textRule(v["moonset"])};
}

// Every member in the server's order; one that is no map gives empty texts.
std::vector<std::pair<QString, QiZhengEnYong>> parseEnYong(const ChartValue &v)
{
    // A list of pairs rather than a QMap, which would sort the keys and lose their order.
    std::vector<std::pair<QString, QiZhengEnYong>> out;
    for (const auto &[key, member] : v.members())
        out.emplace_back(key, QiZhengEnYong{textRule(member["wuXing"]), textRule(member["relation"])});
    return out;
}

QiZhengPattern parsePattern(const ChartValue &v)
{
    return {textRule(v["name"]), optionalNumber(v["level"]), textRule(v["desc"])};
}

// Both sides use the same entry parser, so only the list an entry sits in tells a good pattern
// from a bad one.
QiZhengPatterns parsePatterns(const ChartValue &v)
{
    return {objectList<QiZhengPattern>(v["good"], parsePattern), objectList<QiZhengPattern>(v["bad"], parsePattern)};
}

QiZhengShenshaItem parseShenshaItem(const ChartValue &v)
{
    return {textRule(v["name"]), textRule(v["meaning"])};
}

QiZhengShenshaGroup parseShenshaGroup(const ChartValue &v)
{
    return {textRule(v["branch"]), textRule(v["house"]), textRule(v["changSheng"]),
            objectList<QiZhengShenshaItem>(v["items"], parseShenshaItem)};
}

}  // namespace

// With year 甲子, no month, day 丙寅 and hour 丁卯 the result is "甲子 丙寅 丁卯", with no double blank for
// the gap. When all four are empty the result is empty, which hasContent relies on. The animal is
// not part of it.
QString QiZhengPillarTexts::joinedText() const
{
    QStringList parts;
    for (const QString *pillar : {&year, &month, &day, &hour})
        if (!pillar->isEmpty())
            parts << *pillar;
    return parts.join(QLatin1Char(' '));
}

// Only these tables count. Birth data, tianXing, limits or house states alone give false, and the
// life and body block counts only through its life sign. An enYong entry counts even when both its
// texts are empty.
bool QiZhengDetail::hasContent() const
{
    return !planets.empty() || !houses.empty() || !shensha.empty() || !basic.fourPillars.joinedText().isEmpty() ||
           !lifeBody.lifeSign.isEmpty() || patterns.hasPatterns() || !enYong.empty();
}

QiZhengDetail parseQiZhengDetail(const Json &detail)
{
    // A block that is no map reads as absent throughout: its default record.
    const ChartValue v(detail);
    QiZhengDetail out;
    out.basic = parseBasic(v["basic"]);
    out.planets = objectList<QiZhengStar>(v["planets"], parseStar);
    out.lifeBody = parseLifeBody(v["lifeBody"]);
    out.houses = objectList<QiZhengHouse>(v["houses"], parseHouse);
    out.tianXing = parseTianXing(v["tianXing"]);
    out.limits = parseLimits(v["limits"]);
    out.houseStatus = parseHouseStatus(v["houseStatus"]);
    out.enYong = parseEnYong(v["enYong"]);
    out.patterns = parsePatterns(v["patterns"]);
    out.shensha = objectList<QiZhengShenshaGroup>(v["shensha"], parseShenshaGroup);
    return out;
}
