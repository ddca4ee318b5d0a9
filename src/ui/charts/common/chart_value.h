#pragma once

#include "core/json.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// Notes what went wrong while a chart object was read. Views that cannot draw
// a chart whose containers have the wrong kind check it after reading.
struct ChartReading
{
    bool wrongKind = false;  // a map or list held another kind, or text a container
};

// A read-only look at one value of a chart object that never throws. A
// missing key, null, NaN, an infinity and an index out of range all read as
// absent, and every accessor gives its default for an absent value. The
// object stays ordered Json, so maps keep the server's key order. The look
// refers to the object: keep the object alive while reading.
class ChartValue
{
public:
    ChartValue() = default;
    explicit ChartValue(const Json &value, ChartReading *reading = nullptr);

    bool present() const { return value_ != nullptr; }
    bool isMap() const;
    bool isList() const;
    bool isText() const;

    // The member or element, of whatever kind; absent when this is not a map
    // (a list) or has no such key (index).
    ChartValue operator[](std::string_view key) const;
    ChartValue operator[](qsizetype index) const;
    // The member where a map (a list) is expected: absent when missing;
    // absent, and noted as a wrong kind, when it has another kind.
    ChartValue map(std::string_view key) const;
    ChartValue list(std::string_view key) const;

    // The number of elements of a list or members of a map, otherwise 0.
    qsizetype size() const;
    std::vector<ChartValue> elements() const;                          // of a list
    std::vector<std::pair<QString, ChartValue>> members() const;       // of a map, in order
    // The elements of a list of maps; an element of another kind is noted as
    // a wrong kind, a null one reads as an empty map.
    std::vector<ChartValue> maps() const;

    // A text as it is, another scalar by its text form (1.0 stays "1.0",
    // true is "true"); `fallback` when absent. A map or list gives `fallback`
    // and is noted as a wrong kind.
    QString text(const QString &fallback = {}) const;
    // Any value by its text form, containers included; `fallback` when absent.
    QString textForm(const QString &fallback = {}) const;
    // The elements of a list, each by text(); empty when absent. A value that
    // is not a list is noted as a wrong kind.
    QStringList texts() const;
    // A number, or a text that reads as one once trimmed.
    std::optional<double> number() const;
    // An integer, also a number without fraction (3.0) or such a text.
    std::optional<qint64> integer() const;
    // A boolean; `fallback` for anything else.
    bool flag(bool fallback = false) const;

    // The value itself, for readers that walk it their own way; null when absent.
    const Json *json() const { return value_; }

private:
    ChartValue child(const Json &value) const;
    ChartValue expect(std::string_view key, bool list) const;
    void noteWrongKind() const;

    const Json *value_ = nullptr;
    ChartReading *reading_ = nullptr;
};

// `value` modulo `count`, always in 0 … count − 1 (also for negative values);
// 0 when count is not positive.
int wrapIndex(qint64 value, int count);
