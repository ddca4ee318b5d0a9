#pragma once

#include "ui/charts/common/chart_value.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The value rules by which the Qi Zheng Si Yu records read their fields. A
// missing key, null, NaN and an infinity are absent; a number sent as text is
// parsed, and a text that does not parse counts as absent too, so that it is
// never drawn as a real position at 0°.
namespace qizheng {

// A text as it is, anything else by its text form; empty when absent.
QString textRule(const ChartValue &value);
// A number or a text that reads as one; none otherwise.
std::optional<double> optionalNumber(const ChartValue &value);
// The same, 0 when absent.
double numberOrZero(const ChartValue &value);
// The elements of a list by the text rule, empty texts dropped, order kept.
QStringList textList(const ChartValue &value);
// The elements of a list by the optional number rule, none kept in place.
std::vector<std::optional<double>> numberList(const ChartValue &value);
// A whole number, also one with a fraction truncated toward zero (an index,
// a sector); `absent` for anything that is no finite number within int.
int truncatedInteger(const ChartValue &value, int absent);
// A number without fraction (3, 3.0, "3") as that integer; 0 for a fraction,
// a text that is no integer, or anything else.
int exactInteger(const ChartValue &value);

// The map elements of a list, each parsed into a record; other elements are
// skipped, order kept.
template <typename Record, typename Parse>
std::vector<Record> objectList(const ChartValue &value, Parse parse)
{
    std::vector<Record> out;
    for (const ChartValue &element : value.elements())
        if (element.isMap())
            out.push_back(parse(element));
    return out;
}

}  // namespace qizheng
