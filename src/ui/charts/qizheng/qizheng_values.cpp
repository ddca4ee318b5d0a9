/*
 * Converts loosely typed chart values into the plain types of the records, choosing what a missing
 * or unusable value becomes. Depending on the function that is an absent optional, zero, or a
 * fallback passed by the caller.
 */
#include "ui/charts/qizheng/qizheng_values.h"

#include <cmath>
#include <limits>

namespace qizheng {

QString textRule(const ChartValue &value)
{
    return value.textForm();
}

std::optional<double> optionalNumber(const ChartValue &value)
{
    return value.number();
}

double numberOrZero(const ChartValue &value)
{
    return value.number().value_or(0);
}

// Drops empty texts, so positions can shift: three elements with an empty middle one give two.
QStringList textList(const ChartValue &value)
{
    QStringList out;
    for (const ChartValue &element : value.elements())
        if (QString text = textRule(element); !text.isEmpty())
            out << text;
    return out;
}

// Keeps an absent entry for an element without a number, so each index still matches the source.
std::vector<std::optional<double>> numberList(const ChartValue &value)
{
    std::vector<std::optional<double>> out;
    for (const ChartValue &element : value.elements())
        out.push_back(optionalNumber(element));
    return out;
}

int truncatedInteger(const ChartValue &value, int absent)
{
    const std::optional<double> number = value.number();
    if (!number)
        return absent;
    const double whole = std::trunc(*number);
    // Tested before the cast, since converting a double outside the range of int is undefined.
    // Such a number gives the fallback and is not clamped; -3.7 gives -3.
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        return absent;
    return int(whole);
}

int exactInteger(const ChartValue &value)
{
    const std::optional<qint64> integer = value.integer();
    if (!integer || *integer < std::numeric_limits<int>::min() || *integer > std::numeric_limits<int>::max())
        return 0;
    return int(*integer);
}

}  // namespace qizheng
