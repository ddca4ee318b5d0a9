/*
 * Looks up names and coordinates in a decoded JSON tree of provinces, cities and counties,
 * addressed by position in each array. The lookups descend through arrayAt, which turns a wrong
 * type, a bad index or an absent key into an empty array, so the levels above need no checks of
 * their own. The name lists keep the order and length of their arrays, which lets an index found
 * in a list be used again on the tree. matchPlaceName goes the other way, from free text to full
 * names.
 */
#include "ui/profile/region_lists.h"

namespace {

// The result refers into items or to the static empty array, so it stays valid as long as items
// does.
const Json &arrayAt(const Json &items, int index, const char *key)
{
    static const Json empty = Json::array();
    if (!items.is_array() || index < 0 || index >= int(items.size()))
        return empty;
    const Json &item = items[size_t(index)];
    const auto it = item.is_object() ? item.find(key) : item.end();
    return it != item.end() && it->is_array() ? *it : empty;
}

QStringList namesOf(const Json &items, const char *key)
{
    QStringList names;
    // An entry without a name still adds an empty string; skipping it would shift the later
    // indexes away from their JSON entries.
    for (const Json &item : items)
        names << json::stringAt(item, key).value_or(QString());
    return names;
}

std::optional<double> numberAt(const Json &object, const char *key)
{
    const auto it = object.is_object() ? object.find(key) : object.end();
    if (it == object.end() || !it->is_number())
        return std::nullopt;
    return it->get<double>();
}

QString withoutAll(QString name, const QStringList &parts)
{
    for (const QString &part : parts)
        name.remove(part);
    return name;
}

}  // namespace

QStringList provinceNames(const Json &provinces)
{
    return provinces.is_array() ? namesOf(provinces, "province") : QStringList();
}

QStringList citiesOf(const Json &provinces, int province)
{
    return namesOf(arrayAt(provinces, province, "cities"), "city");
}

QStringList countiesOf(const Json &provinces, int province, int city)
{
    return namesOf(arrayAt(arrayAt(provinces, province, "cities"), city, "counties"), "county");
}

std::optional<Coordinates> regionCoordinate(const Json &provinces, int province, int city, int county)
{
    const Json &cities = arrayAt(provinces, province, "cities");
    // A negative county selects the city itself, so the index is then checked against the cities.
    const Json &items = county < 0 ? cities : arrayAt(cities, city, "counties");
    const int index = county < 0 ? city : county;
    if (index < 0 || index >= int(items.size()))
        return std::nullopt;
    const std::optional<double> longitude = numberAt(items[size_t(index)], "longitude");
    const std::optional<double> latitude = numberAt(items[size_t(index)], "latitude");
    if (!longitude || !latitude)
        return std::nullopt;
    return Coordinates{*longitude, *latitude};
}

QString shortRegionName(QString name)
{
    for (const QString &suffix : {QStringLiteral("省"), QStringLiteral("市")}) {
        if (name.endsWith(suffix))
            name.chop(suffix.size());
    }
    // 广西壮族自治区 loses 自治区 first and 壮族 next, which leaves 广西.
    return withoutAll(name, {QStringLiteral("自治区"), QStringLiteral("壮族"), QStringLiteral("回族"),
                             QStringLiteral("藏族")});
}

std::optional<PlaceNames> matchPlaceName(const Json &provinces, const QString &place)
{
    const QStringList names = provinceNames(provinces);
    for (int p = 0; p < names.size(); ++p) {
        if (!place.contains(withoutAll(names[p], {QStringLiteral("省"), QStringLiteral("市")})))
            continue;
        const QStringList cities = citiesOf(provinces, p);
        for (int c = 0; c < cities.size(); ++c) {
            if (!place.contains(withoutAll(cities[c], {QStringLiteral("市")})))
                continue;
            PlaceNames match{names[p], cities[c], std::nullopt};
            for (const QString &county : countiesOf(provinces, p, c)) {
                if (place.contains(county)) {
                    match.county = county;
                    break;
                }
            }
            return match;
        }
    }
    return std::nullopt;
}
