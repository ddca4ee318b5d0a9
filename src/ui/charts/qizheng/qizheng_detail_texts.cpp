/*
 * Turns optional numbers and record fields into display strings and label/value pairs, without
 * widgets or state. The small number formatters sit at the bottom, and the span, house and pair
 * functions build on them. The pair functions keep a fixed set of labels and leave a value empty
 * where the record has none, so that withValues can drop those entries afterwards.
 */
#include "ui/charts/qizheng/qizheng_detail_texts.h"

#include <algorithm>
#include <cmath>

namespace qizheng {

namespace {

const QString kDash = QStringLiteral("–");

QString orQuestionMark(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("?") : text;
}

}  // namespace

QString formatFixed(std::optional<double> x, int decimals)
{
    return x ? QString::number(*x, 'f', decimals) : QString();
}

QString formatDegrees(std::optional<double> x)
{
    return x ? formatFixed(x, 2) + QStringLiteral("°") : QString();
}

// The sign of std::fmod follows its dividend, so a negative remainder is lifted by 30: -5 leaves
// -5 and prints 25.00, while 65.5 prints 5.50.
QString formatSignDegree(std::optional<double> x)
{
    if (!x)
        return {};
    double inSign = std::fmod(*x, 30.0);
    if (inSign < 0)
        inSign += 30.0;
    // A tiny negative remainder rounds up to 30.0 itself, which is 0 in the next sign.
    if (inSign >= 30.0)
        inSign = 0;
    return QString::number(inSign, 'f', 2);
}

// Adding 0.0 turns a negative zero into a plain one: -0.4 truncates to -0.0 and would otherwise
// print as "-0".
QString wholeNumber(std::optional<double> x)
{
    // Truncated in floating point: a value beyond any integer type stays exact.
    return x ? QString::number(std::trunc(*x) + 0.0, 'f', 0) : QString();
}

QString ageNumber(double x)
{
    return QString::number(x, 'f', std::fmod(x, 1.0) == 0 ? 0 : 1);
}

// The star's own house wins, then a label built from the house list, then the bare sign. The
// number in the built label is the position in the list plus one, so the houses must arrive in
// house order.
QString houseLabelFor(const QiZhengStar &star, const std::vector<QiZhengHouse> &houses)
{
    if (!star.house.isEmpty())
        return star.house;
    for (std::size_t i = 0; i < houses.size(); ++i) {
        const QiZhengHouse &house = houses[i];
        // An empty sign is excluded first, or a star without a sign would match a house without
        // one. A house without a name is skipped too, and the search goes on to later houses on
        // the same sign.
        if (!house.sign.isEmpty() && house.sign == star.sign && !house.name.isEmpty())
            return QStringLiteral("第%1宫").arg(i + 1) + house.name;
    }
    return star.sign;
}

bool hasMissingHouse(const std::vector<QiZhengStar> &planets)
{
    return std::any_of(planets.begin(), planets.end(), [](const QiZhengStar &s) { return s.house.isEmpty(); });
}

// Only a period with neither age gets the lone long dash. With one age missing the span stays,
// with a question mark on that side.
QString ageSpan(const QiZhengLimitPeriod &period)
{
    if (!period.startAge && !period.endAge)
        return QStringLiteral("—");
    const auto age = [](std::optional<double> a) { return a ? ageNumber(*a) : QStringLiteral("?"); };
    return age(period.startAge) + kDash + age(period.endAge) + QStringLiteral(" 岁");
}

// Years pass through wholeNumber, which gives an empty text for an absent one, and orQuestionMark
// then fills it: a start of 1990 without an end reads "1990–?".
QString yearSpan(const QiZhengLimitPeriod &period)
{
    if (!period.startYear && !period.endYear)
        return {};
    return orQuestionMark(wholeNumber(period.startYear)) + kDash + orQuestionMark(wholeNumber(period.endYear));
}

// Ecliptic and equatorial values get two decimals, the azimuth and the altitudes one. An empty
// list joins to an empty text and so counts as having no value.
LabelValuePairs starAttributePairs(const QiZhengStar &star)
{
    return {
        {QStringLiteral("黄经"), formatFixed(star.longitude, 2)},
        {QStringLiteral("星座"), star.sign},
        {QStringLiteral("星座度"), formatFixed(star.signDegree, 2)},
        {QStringLiteral("宫主"), star.houseRuler},
        {QStringLiteral("五行"), star.wuXing},
        {QStringLiteral("能量"), star.energyState.join(QStringLiteral("·"))},
        {QStringLiteral("管辖"), star.rules.join(QStringLiteral("、"))},
        {QStringLiteral("天星"), star.fixedStars.join(QStringLiteral("、"))},
        {QStringLiteral("黄纬"), formatFixed(star.latitude, 2)},
        {QStringLiteral("赤经"), formatFixed(star.rightAscension, 2)},
        {QStringLiteral("赤纬"), formatFixed(star.declination, 2)},
        {QStringLiteral("方位"), formatFixed(star.azimuth, 1)},
        {QStringLiteral("真高"), formatFixed(star.trueAltitude, 1)},
        {QStringLiteral("视高"), formatFixed(star.apparentAltitude, 1)},
    };
}

LabelValuePairs roleStarPairs(const QiZhengTianXing &t)
{
    return {
        {QStringLiteral("职元"), t.zhiYuan}, {QStringLiteral("局主"), t.juZhu},   {QStringLiteral("天经"), t.tianJing},
        {QStringLiteral("天元"), t.tianYuan}, {QStringLiteral("地元"), t.diYuan}, {QStringLiteral("人元"), t.renYuan},
        {QStringLiteral("地纬"), t.diWei},   {QStringLiteral("值难"), t.zhiNan},  {QStringLiteral("刃星"), t.renXing},
        {QStringLiteral("贵元"), t.guiYuan}, {QStringLiteral("天禄"), t.tianLu},
    };
}

// The unit is added only to a present number, so an absent one stays empty and withValues can
// still drop the pair.
QString childhoodYearsText(std::optional<double> years)
{
    return years ? wholeNumber(years) + QStringLiteral(" 年") : QString();
}

LabelValuePairs currentPeriodPairs(const QiZhengLimits &limits)
{
    return {
        {QStringLiteral("虚岁"), wholeNumber(limits.currentAge)},
        {QStringLiteral("童限"), childhoodYearsText(limits.childhoodYears)},
        {QStringLiteral("所在宫"), limits.currentHouse},
        {QStringLiteral("所躔星宿"), limits.currentMansion},
        {QStringLiteral("当日限度"), formatDegrees(limits.currentLongitude)},
    };
}

LabelValuePairs limitPairs(const QiZhengLimits &limits)
{
    return {
        {QStringLiteral("童限"), childhoodYearsText(limits.childhoodYears)},
        {QStringLiteral("虚岁"), wholeNumber(limits.currentAge)},
        {QStringLiteral("起始黄经"), formatDegrees(limits.startLongitude)},
        {QStringLiteral("结束黄经"), formatDegrees(limits.endLongitude)},
        {QStringLiteral("当日黄经"), formatDegrees(limits.currentLongitude)},
        {QStringLiteral("所在宫"), limits.currentHouse},
        {QStringLiteral("所躔星宿"), limits.currentMansion},
    };
}

// Copies the pairs whose value is not empty and keeps their order; the input is left as it was.
LabelValuePairs withValues(const LabelValuePairs &pairs)
{
    LabelValuePairs kept;
    std::copy_if(pairs.begin(), pairs.end(), std::back_inserter(kept), [](const auto &p) { return !p.second.isEmpty(); });
    return kept;
}

}  // namespace qizheng
