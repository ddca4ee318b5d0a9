/*
 * Keeps chart settings as a flat key-to-value store driven by one table. entries() gives every
 * setting its system, key and default; the constructor, apply() and toJson() all walk it. Stored
 * JSON is nested by system, while values_ uses the key alone, so a key must be unique across
 * systems. Keys outside the table are ignored on reading and do not appear in the output.
 */
#include "ui/profile/chart_preferences.h"

#include <stdexcept>
#include <string>

namespace {

struct Entry
{
    const char *system;
    const char *key;
    Json fallback;  // its kind is the kind the key takes
};

const std::vector<Entry> &entries()
{
    static const std::vector<Entry> table = {
        {"global", "sect", 1},
        {"bazi", "is_truesolartime", true},
        {"qizheng", "mansion_mode", 0},
        {"qizheng", "life_mode", 1},
        {"qizheng", "self_mode", 0},
        {"qizheng", "adjust_mode", 0},
        {"liuren", "guirenpaifa", 0},
        {"liuren", "sehaifa", 0},
        {"qimen", "qijuFangshi", 0},
        {"qimen", "paipanFangshi", 0},
        {"qimen", "jigongFangshi", 1},
        {"qimen", "usezhongmen", 1},
        {"qimen", "feipanxingmenfeigongFangshi", 0},
        {"qimen", "feipantianpanfeigongFangshi", 0},
        {"qimen", "anganqufa", 1},
        {"qimen", "jia", 3},
        {"qimen", "yearJiaJu", "sanyuan"},
        {"qimen", "yueJiaQiJuType", 0},
        {"qimen", "dayJiaJu", "yiyuan"},
    };
    return table;
}

// Integers are told from fractions by the JSON value itself: 2.0 is no
// integer.
bool sameKind(const Json &value, const Json &fallback)
{
    // Whatever is neither boolean nor string falls through to the integer test, so a default of
    // another kind needs its own branch. Only the kind is compared, not the range.
    if (fallback.is_boolean())
        return value.is_boolean();
    if (fallback.is_string())
        return value.is_string();
    return value.is_number_integer();
}

const Json &memberOf(const Json &stored, const char *system)
{
    static const Json empty = Json::object();
    // Stored data that is not an object, null included, is treated like a missing system and
    // yields the defaults.
    const auto it = stored.is_object() ? stored.find(system) : stored.end();
    if (it == stored.end() || it->is_null())
        return empty;
    if (!it->is_object())
        throw std::runtime_error(std::string(system) + " is not an object: " + it->dump());
    return *it;
}

}  // namespace

ChartPreferences::ChartPreferences()
{
    for (const Entry &entry : entries())
        values_[entry.key] = entry.fallback;
}

const Json &ChartPreferences::value(const char *key) const
{
    return values_.at(key);
}

void ChartPreferences::set(const char *key, Json value)
{
    // at() throws for an unknown key instead of adding it, which keeps the key set equal to the
    // table.
    values_.at(key) = std::move(value);
}

void ChartPreferences::apply(const Json &stored)
{
    for (const Entry &entry : entries()) {
        const Json &member = memberOf(stored, entry.system);
        const auto it = member.find(entry.key);
        if (it == member.end() || it->is_null()) {
            values_[entry.key] = entry.fallback;
            continue;
        }
        // For example, {"qizheng": {"life_mode": "2"}} throws, because the default 1 asks for an
        // integer; a missing or null life_mode becomes 1.
        if (!sameKind(*it, entry.fallback))
            throw std::runtime_error(std::string(entry.system) + "." + entry.key + " has the wrong type: " + it->dump());
        values_[entry.key] = *it;
    }
}

Json ChartPreferences::toJson() const
{
    Json object = Json::object();
    for (const Entry &entry : entries())
        object[entry.system][entry.key] = values_.at(entry.key);
    return object;
}
