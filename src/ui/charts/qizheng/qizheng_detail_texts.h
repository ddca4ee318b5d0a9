#pragma once

#include "ui/charts/qizheng/qizheng_detail.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

// The texts the Qi Zheng Si Yu detail tabs derive from the detail records:
// number formats, house labels, age and year spans and the chip pairs. An
// absent number gives the empty text; the records never hold NaN or an
// infinity (they read as absent).
namespace qizheng {

using LabelValuePairs = std::vector<std::pair<QString, QString>>;

// Fixed-point with exactly `decimals` decimals.
QString formatFixed(std::optional<double> x, int decimals);
// formatFixed(x, 2) and "°".
QString formatDegrees(std::optional<double> x);
// x modulo 30 (0 up to 30, negative x included) with two decimals.
QString formatSignDegree(std::optional<double> x);
// The value truncated towards zero, written without fraction or exponent.
QString wholeNumber(std::optional<double> x);
// A whole age as an integer, any other with one decimal.
QString ageNumber(double x);

// "第5宫男女" from the first house on the star's sign, or the star's own
// house when the server sent one; the sign when no house qualifies.
QString houseLabelFor(const QiZhengStar &star, const std::vector<QiZhengHouse> &houses);
// Whether some star has no house of its own.
bool hasMissingHouse(const std::vector<QiZhengStar> &planets);

// "1–12 岁", "12.5–? 岁"; "—" when both ages are absent.
QString ageSpan(const QiZhengLimitPeriod &period);
// "1990–2001", "?" for an absent year; empty when both are absent.
QString yearSpan(const QiZhengLimitPeriod &period);

// The fourteen coordinate and attribute pairs of a star, in table order.
LabelValuePairs starAttributePairs(const QiZhengStar &star);
// The eleven role stars under their labels, in table order.
LabelValuePairs roleStarPairs(const QiZhengTianXing &tianXing);
// The current period's pairs as the chart tab shows them.
LabelValuePairs currentPeriodPairs(const QiZhengLimits &limits);
// The limit pairs as the houses tab shows them.
LabelValuePairs limitPairs(const QiZhengLimits &limits);
// "童限" as "7 年", empty when absent.
QString childhoodYearsText(std::optional<double> years);

// The pairs that have a value.
LabelValuePairs withValues(const LabelValuePairs &pairs);

}  // namespace qizheng
