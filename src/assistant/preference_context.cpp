/*
 * Turns the successful tool calls of a turn into stored defaults and puts those defaults into
 * later calls. Learning builds an update from the steps, merging folds it into the stored object,
 * and applying copies stored values into arguments that lack them. The key lists for qimen and
 * liuren serve both learning and applying, so a key added to one takes part in both. No state is
 * kept here: each step works on the values passed in and returns a new one.
 */
#include "assistant/preference_context.h"

#include <QStringList>

namespace {

constexpr size_t frequentPlaceLimit = 10;

const char *const qimenKeys[] = {"qijuFangshi",
                                 "paipanFangshi",
                                 "jigongFangshi",
                                 "usezhongmen",
                                 "feipanxingmenfeigongFangshi",
                                 "feipantianpanfeigongFangshi",
                                 "anganqufa",
                                 "jia",
                                 "yearJiaJu",
                                 "yueJiaQiJuType",
                                 "dayJiaJu"};
const char *const liurenKeys[] = {"guirenpaifa", "sehaifa"};
// Learning has no case for these: they are only applied, from entries stored another way, such as
// through mergeGivenPreferences.
const char *const qizhengKeys[] = {"mansion_mode", "life_mode", "self_mode", "adjust_mode"};

// Copies the listed keys the source holds, a null value included; a source that is no object holds
// none, so nothing is copied.
template <size_t N>
void copyPresent(Json &target, const Json &source, const char *const (&keys)[N])
{
    for (const char *key : keys) {
        if (source.contains(key))
            target[key] = source.at(key);
    }
}

// Fills the listed keys the arguments lack from the entry.
template <size_t N>
void fillMissing(Json &arguments, const Json &entry, const char *const (&keys)[N])
{
    if (!entry.is_object())
        return;
    for (const char *key : keys) {
        // An argument given as null counts as present and stays null.
        if (!arguments.contains(key) && entry.contains(key))
            arguments[key] = entry.at(key);
    }
}

// Gives null both for a missing key and for a parent that is no object, so lookups can be chained
// and only the final result needs a type check.
Json entryOf(const Json &object, const char *key)
{
    return object.is_object() ? object.value(key, Json()) : Json();
}

QString textOf(const Json &object, const char *key)
{
    return json::stringAt(object, key).value_or(QString()).trimmed();
}

// The frequent place of a successful place lookup; none without both
// coordinates.
std::optional<Json> learntPlace(const Json &data)
{
    const Json location = entryOf(data, "location");
    if (!location.is_object())
        return std::nullopt;
    const Json longitude = location.value("longitude", Json());
    const Json latitude = location.value("latitude", Json());
    if (longitude.is_null() || latitude.is_null())
        return std::nullopt;
    const QString city = textOf(location, "city");
    const QString province = textOf(location, "province");
    // The city names the place, and the province only where the city is empty: "杭州市" becomes "杭州",
    // while the province member keeps its full "浙江省".
    QString name =
        city.isEmpty() ? QString(province).remove(QStringLiteral("省")) : QString(city).remove(QStringLiteral("市"));
    Json place = {{"name", json::toStd(name)}};
    if (!province.isEmpty())
        place["province"] = json::toStd(province);
    place["longitude"] = longitude;
    place["latitude"] = latitude;
    return place;
}

bool samePlace(const Json &a, const Json &b)
{
    if (a.value("name", Json()) == b.value("name", Json()))
        return true;
    // Compared exactly: a point that differs in the last digit is another place unless the names
    // agree.
    return a.value("longitude", Json()) == b.value("longitude", Json()) &&
           a.value("latitude", Json()) == b.value("latitude", Json());
}

void fillCoordinates(Json &arguments, const Json &places)
{
    const Json longitude = arguments.value("longitude", Json());
    const QString locationName = textOf(arguments, "location_name");
    if (!longitude.is_null() || locationName.isEmpty() || !places.is_array())
        return;
    const Json *match = nullptr;
    for (const Json &place : places) {
        if (textOf(place, "name") == locationName) {
            match = &place;
            break;
        }
    }
    // Runs only in effect when no name matched, and the first hit wins: "浙江" takes the earliest
    // listed place whose province is "浙江省".
    for (const Json &place : places) {
        if (!match && textOf(place, "province").contains(locationName))
            match = &place;
    }
    if (!match)
        return;
    arguments["longitude"] = match->value("longitude", Json());
    arguments["latitude"] = match->value("latitude", Json());
}

}  // namespace

Json learnPreferences(const QList<ToolExecutionStep> &steps)
{
    Json tools = Json::object();
    Json places = Json::array();
    for (const ToolExecutionStep &step : steps) {
        if (!step.success)
            continue;
        const Json &arguments = step.parameters;
        Json entry = Json::object();
        const char *system = nullptr;
        if (step.tool == QLatin1String("calculate_bazi") || step.tool == QLatin1String("calculate_tieban")) {
            system = step.tool == QLatin1String("calculate_bazi") ? "bazi" : "tieban";
            if (arguments.contains("is_truesolartime"))
                entry["is_truesolartime"] = arguments.at("is_truesolartime");
            // Stored apart from the tool's own entry, because applyToolPreferences offers it to
            // every tool whose name starts with "calculate_".
            if (arguments.contains("sect"))
                tools["global"] = {{"sect", arguments.at("sect")}};
        } else if (step.tool == QLatin1String("calculate_qimen")) {
            system = "qimen";
            copyPresent(entry, arguments, qimenKeys);
        } else if (step.tool == QLatin1String("calculate_liuren")) {
            system = "liuren";
            copyPresent(entry, arguments, liurenKeys);
        } else if (step.tool == QLatin1String("location_lookup") && step.data) {
            // The same place may be added twice within a turn; mergePreferences drops the repeat.
            if (const std::optional<Json> place = learntPlace(*step.data))
                places.push_back(*place);
        }
        // Replaces the entry of an earlier step whole: after a qimen call with "jia" and a later
        // one with only "yearJiaJu", just "yearJiaJu" is learnt. A step without listed keys leaves
        // the earlier entry alone.
        if (system && !entry.empty())
            tools[system] = entry;
    }
    Json update = Json::object();
    if (!tools.empty())
        update["tool_preferences"] = tools;
    if (!places.empty())
        update["frequent_locations"] = places;
    return update;
}

namespace {

enum class EntryMerge { fillMissingKeys, replaceWhole };

// The step both merges share: the profile copies of older versions go, and
// each system entry of the update meets the stored one by `merge`.
Json mergeToolEntries(Json stored, const Json &update, EntryMerge merge)
{
    // Erasing by key throws on a value that is no object, so this has to come first.
    if (!stored.is_object())
        stored = Json::object();
    stored.erase("self_birth_info");
    stored.erase("family_members");
    const Json tools = entryOf(update, "tool_preferences");
    if (!tools.is_object())
        return stored;
    Json &target = stored["tool_preferences"];
    if (!target.is_object())
        target = Json::object();
    for (const auto &[system, entry] : tools.items()) {
        // Indexing inserts null for a system not stored yet, which the next test reads as "nothing
        // kept" and fills with the whole entry.
        Json &kept = target[system];
        if (merge == EntryMerge::replaceWhole || kept.is_null()) {
            kept = entry;
            continue;
        }
        // Without two objects there are no keys to merge, and the stored value stays.
        if (!kept.is_object() || !entry.is_object())
            continue;
        for (const auto &[key, value] : entry.items()) {
            // Stored {"jia": 1} with an update {"jia": 2, "yearJiaJu": 3} becomes {"jia": 1,
            // "yearJiaJu": 3}.
            if (!kept.contains(key))
                kept[key] = value;
        }
    }
    return stored;
}

}  // namespace

Json mergePreferences(Json stored, const Json &update)
{
    stored = mergeToolEntries(std::move(stored), update, EntryMerge::fillMissingKeys);
    if (const Json places = entryOf(update, "frequent_locations"); places.is_array()) {
        Json &list = stored["frequent_locations"];
        if (!list.is_array())
            list = Json::array();
        for (const Json &place : places) {
            // The list is searched as it grows, so repeats within one update are caught too. A
            // known place keeps its position and does not become newer.
            if (std::none_of(list.begin(), list.end(), [&place](const Json &kept) { return samePlace(kept, place); }))
                list.push_back(place);
        }
        // New places go to the end, so the oldest leave from the front: 9 kept and 3 new make 12,
        // and the first 2 go.
        while (list.size() > frequentPlaceLimit)
            list.erase(list.begin());
    }
    return stored;
}

Json mergeGivenPreferences(Json stored, const Json &members)
{
    // Only "tool_preferences" is taken from the members; a place list among them is ignored.
    return mergeToolEntries(std::move(stored), members, EntryMerge::replaceWhole);
}

Json applyToolPreferences(const Json &preferences, const QString &toolName, Json arguments)
{
    if (!preferences.is_object() || !arguments.is_object())
        return arguments;
    const Json tools = entryOf(preferences, "tool_preferences");
    // Also covers "calculate_" tools that have no case of their own below.
    if (toolName.startsWith(QLatin1String("calculate_")) && !arguments.contains("sect")) {
        const Json global = entryOf(tools, "global");
        if (global.is_object() && global.contains("sect"))
            arguments["sect"] = global.at("sect");
    }
    if (toolName == QLatin1String("calculate_bazi") || toolName == QLatin1String("calculate_tieban")) {
        const bool bazi = toolName == QLatin1String("calculate_bazi");
        if (!arguments.contains("is_truesolartime")) {
            Json entry = entryOf(tools, bazi ? "bazi" : "tieban");
            // A tieban call without a stored setting of its own borrows the one of bazi; for bazi
            // the second lookup just finds the same entry again.
            if (!entry.is_object() || !entry.contains("is_truesolartime"))
                entry = entryOf(tools, "bazi");
            if (entry.is_object() && entry.contains("is_truesolartime"))
                arguments["is_truesolartime"] = entry.at("is_truesolartime");
        }
        if (bazi)
            fillCoordinates(arguments, entryOf(preferences, "frequent_locations"));
    } else if (toolName == QLatin1String("calculate_qimen")) {
        fillMissing(arguments, entryOf(tools, "qimen"), qimenKeys);
    } else if (toolName == QLatin1String("calculate_liuren")) {
        fillMissing(arguments, entryOf(tools, "liuren"), liurenKeys);
    } else if (toolName.startsWith(QLatin1String("calculate_qizheng"))) {
        // Matched by prefix, so longer names that begin this way share the one "qizheng" entry.
        fillMissing(arguments, entryOf(tools, "qizheng"), qizhengKeys);
    }
    return arguments;
}
