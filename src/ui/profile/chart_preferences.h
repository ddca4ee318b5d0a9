#pragma once

#include "core/json.h"

// The default chart parameters that the chart settings page edits: 19
// values in five system members ("global", "bazi", "qizheng", "liuren",
// "qimen"), each starting at its default.
class ChartPreferences
{
public:
    ChartPreferences();

    const Json &value(const char *key) const;
    void set(const char *key, Json value);

    // Takes the stored object key by key in the table order: a missing or
    // null value gives the default. Throws std::runtime_error at the first
    // member that is not an object or value of the wrong kind (an integer key
    // holding a text or a fraction, a text key holding a number); the values
    // taken before it stay.
    void apply(const Json &stored);

    // All 19 values, members and keys in the table order.
    Json toJson() const;

private:
    Json values_ = Json::object();
};
