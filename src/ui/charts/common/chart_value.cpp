/*
 * Wraps a pointer to a JSON value so that lookups can be chained without checking each step. The
 * constructor turns null and non-finite numbers into a null pointer, and the accessors test that
 * pointer or the kind before they read. Lookups that fail return another absent value, and values
 * reached from this one carry the same ChartReading, so a wrong kind found at depth is noted where
 * the caller started.
 */
#include "ui/charts/common/chart_value.h"

#include <cmath>
#include <limits>

namespace {

// Null and the numbers that JSON cannot write count as absent.
bool absent(const Json &value)
{
    return value.is_null() || (value.is_number_float() && !std::isfinite(value.get<double>()));
}

}  // namespace

ChartValue::ChartValue(const Json &value, ChartReading *reading)
    : value_(absent(value) ? nullptr : &value), reading_(reading)
{
}

ChartValue ChartValue::child(const Json &value) const
{
    return ChartValue(value, reading_);
}

bool ChartValue::isMap() const
{
    return value_ && value_->is_object();
}

bool ChartValue::isList() const
{
    return value_ && value_->is_array();
}

bool ChartValue::isText() const
{
    return value_ && value_->is_string();
}

ChartValue ChartValue::operator[](std::string_view key) const
{
    if (!isMap())
        return {};
    // find is used because the const subscript of the JSON library requires the key to exist.
    const auto it = value_->find(key);
    return it == value_->end() ? ChartValue() : child(*it);
}

ChartValue ChartValue::operator[](qsizetype index) const
{
    if (!isList() || index < 0 || std::size_t(index) >= value_->size())
        return {};
    return child((*value_)[std::size_t(index)]);
}

ChartValue ChartValue::expect(std::string_view key, bool list) const
{
    const ChartValue member = (*this)[key];
    // A missing or null member passes through as absent without a note. With the number 3 under
    // the key, the result is absent too, but the wrong kind is noted.
    if (member.present() && (list ? !member.isList() : !member.isMap())) {
        noteWrongKind();
        return {};
    }
    return member;
}

ChartValue ChartValue::map(std::string_view key) const
{
    return expect(key, false);
}

ChartValue ChartValue::list(std::string_view key) const
{
    return expect(key, true);
}

void ChartValue::noteWrongKind() const
{
    // Without a ChartReading the note is dropped. The flag is only ever set here, so one reading
    // gathers the result of many lookups.
    if (reading_)
        reading_->wrongKind = true;
}

qsizetype ChartValue::size() const
{
    return isList() || isMap() ? qsizetype(value_->size()) : 0;
}

std::vector<ChartValue> ChartValue::elements() const
{
    std::vector<ChartValue> out;
    if (!isList())
        return out;
    out.reserve(value_->size());
    // Null elements stay in the result as absent values, so positions match those in the list.
    for (const Json &element : *value_)
        out.push_back(child(element));
    return out;
}

std::vector<ChartValue> ChartValue::maps() const
{
    std::vector<ChartValue> out = elements();
    // Elements of another kind are noted but kept; looking up a key in them gives absent. A value
    // that is not a list yields an empty result with no note, which list() would have made.
    for (const ChartValue &element : out) {
        if (element.present() && !element.isMap())
            noteWrongKind();
    }
    return out;
}

std::vector<std::pair<QString, ChartValue>> ChartValue::members() const
{
    std::vector<std::pair<QString, ChartValue>> out;
    if (!isMap())
        return out;
    for (const auto &[key, member] : value_->items())
        out.emplace_back(json::toQString(key), child(member));
    return out;
}

QString ChartValue::text(const QString &fallback) const
{
    if (!value_)
        return fallback;
    if (value_->is_structured()) {
        noteWrongKind();
        return fallback;
    }
    return json::textForm(*value_);
}

QString ChartValue::textForm(const QString &fallback) const
{
    return value_ ? json::textForm(*value_) : fallback;
}

QStringList ChartValue::texts() const
{
    QStringList out;
    if (value_ && !isList())
        noteWrongKind();
    // An absent element, or a map or list among the elements, becomes an empty string, so the
    // count stays that of the list.
    for (const ChartValue &element : elements())
        out << element.text();
    return out;
}

std::optional<double> ChartValue::number() const
{
    if (!value_)
        return std::nullopt;
    if (value_->is_number())
        return value_->get<double>();
    if (!value_->is_string())
        return std::nullopt;
    bool ok = false;
    const double parsed = json::toQString(value_->get<std::string>()).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return std::nullopt;
    return parsed;
}

std::optional<qint64> ChartValue::integer() const
{
    // Stored integers skip the route through double, which would turn 9007199254740993 into
    // 9007199254740992. Unsigned values above the signed maximum are absent, as they would not
    // survive the conversion.
    if (value_ && value_->is_number_integer())
        return value_->is_number_unsigned() && value_->get<quint64>() > quint64(std::numeric_limits<qint64>::max())
                   ? std::nullopt
                   : std::optional<qint64>(value_->get<qint64>());
    // Fractional numbers and texts take this route: 3.0 and "3" give 3, while 3.5 is absent.
    const std::optional<double> n = number();
    // 2^63 itself does not fit, so the upper bound is exclusive.
    if (!n || std::trunc(*n) != *n || *n < -9.2233720368547758e18 || *n >= 9.2233720368547758e18)
        return std::nullopt;
    return qint64(*n);
}

bool ChartValue::flag(bool fallback) const
{
    // There is no conversion: the number 1 and the text "true" both give the fallback.
    return value_ && value_->is_boolean() ? value_->get<bool>() : fallback;
}

int wrapIndex(qint64 value, int count)
{
    if (count <= 0)
        return 0;
    // The remainder takes the sign of the value, so count is added before a second remainder: for
    // −1 and 12 it goes −1, 11, 11, and for 14 it goes 2, 14, 2.
    return int(((value % count) + count) % count);
}
