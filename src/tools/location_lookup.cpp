/*
 * Resolves a typed place name to a stored province, city or county with its coordinates. The tool
 * hands the text to lookupPlace, which normalises it once and runs the matchers from strictest to
 * loosest, stopping at the first hit. The matchers share forEachCity and firstCounty, so ties go
 * to data order, and names are compared in normalised form on both sides. A city without a numeric
 * point is passed over, while a matched county without one raises.
 */
#include "tools/location_lookup.h"

#include "tools/argument_readers.h"
#include "tools/chart_executor.h"
#include "tools/region_data.h"

#include <stdexcept>

namespace {

// Counts code points, not UTF-16 units, so a rare character stored as a surrogate pair is still
// one character for the two-character minimum.
int characterCount(const QString &text)
{
    return int(text.toUcs4().size());
}

// Containment counts only for a contained name of at least two characters:
// a name that normalises to one character (市中区 -> 中) or to nothing would
// otherwise be found inside unrelated places.
bool containsName(const QString &outer, const QString &inner)
{
    return characterCount(inner) >= 2 && outer.contains(inner);
}

// Equality is tested apart from containment because containsName refuses one-character names: 中
// still relates to 中, but not to 中山.
bool relatedNames(const QString &a, const QString &b)
{
    return a == b || containsName(a, b) || containsName(b, a);
}

// A missing key, a non-array value or a non-object entry reads as an empty list, so callers can
// loop without checks. The empty list is static because a reference to it is returned.
const Json &listAt(const Json &entry, const char *key)
{
    static const Json empty = Json::array();
    if (!entry.is_object())
        return empty;
    const auto it = entry.find(key);
    return it != entry.end() && it->is_array() ? *it : empty;
}

QString nameAt(const Json &entry, const char *key)
{
    return json::stringAt(entry, key).value_or(QString());
}

bool hasNumericPoint(const Json &entry)
{
    return entry.is_object() && entry.contains("longitude") && entry.at("longitude").is_number() &&
           entry.contains("latitude") && entry.at("latitude").is_number();
}

std::optional<QString> zipOf(const Json &entry)
{
    return json::stringAt(entry, "zipCode");
}

// The caller must have checked hasNumericPoint(city) first, since the coordinates are read here
// without a test.
PlaceMatch cityMatch(const Json &province, const Json &city)
{
    return {nameAt(province, "province"), nameAt(city, "city"), std::nullopt, city.at("longitude").get<double>(),
            city.at("latitude").get<double>(), zipOf(city)};
}

// A bad county point throws instead of giving no match, so the search ends there and no later
// county or looser matcher is tried.
PlaceMatch countyMatch(const Json &province, const Json &city, const Json &county)
{
    if (!hasNumericPoint(county))
        throw std::runtime_error("county " + json::toStd(nameAt(county, "county")) + " has no numeric coordinates");
    return {nameAt(province, "province"), nameAt(city, "city"), nameAt(county, "county"),
            county.at("longitude").get<double>(), county.at("latitude").get<double>(), zipOf(county)};
}

// Calls visit(province, city, p, c) for every city in data order until it
// gives a match.
template <typename Visit>
std::optional<PlaceMatch> forEachCity(const Json &regions, Visit visit)
{
    for (const Json &province : regions) {
        const QString p = normalizePlaceName(nameAt(province, "province"));
        for (const Json &city : listAt(province, "cities")) {
            if (auto hit = visit(province, city, p, normalizePlaceName(nameAt(city, "city"))))
                return hit;
        }
    }
    return std::nullopt;
}

// The first county of the city whose normalised name passes the test.
template <typename Test>
std::optional<PlaceMatch> firstCounty(const Json &province, const Json &city, Test test)
{
    for (const Json &county : listAt(city, "counties")) {
        if (test(normalizePlaceName(nameAt(county, "county"))))
            return countyMatch(province, city, county);
    }
    return std::nullopt;
}

}  // namespace

Json PlaceMatch::toJson() const
{
    Json out = {{"province", json::toStd(province)}, {"city", json::toStd(city)}};
    if (county)
        out["county"] = json::toStd(*county);
    out["longitude"] = longitude;
    out["latitude"] = latitude;
    if (zipCode)
        out["zip_code"] = json::toStd(*zipCode);
    return out;
}

// Drops these characters wherever they stand, not just at the end: 广东省深圳市南山区 becomes 广东深圳南山. Other
// parts of a title stay, so 广西壮族自治区 becomes 广西壮族自治.
QString normalizePlaceName(const QString &name)
{
    QString out;
    for (const QChar c : name) {
        if (c != QChar(u'省') && c != QChar(u'市') && c != QChar(u'区') && c != QChar(u'县') && c != QChar(u' ') &&
            c != QChar(u'\u3000'))
            out += c;
    }
    return out;
}

QStringList placeNameGrams(const QString &normalized)
{
    const QList<uint> points = normalized.toUcs4();
    QStringList grams;
    // Names of fewer than two characters give no grams. For four characters ABCD the order is AB,
    // ABC, ABCD, BC, BCD, CD.
    for (qsizetype start = 0; start + 1 < points.size(); ++start) {
        for (qsizetype length = 2; length <= 4 && start + length <= points.size(); ++length) {
            const QList<uint> piece = points.mid(start, length);
            const QString gram = QString::fromUcs4(reinterpret_cast<const char32_t *>(piece.constData()), piece.size());
            if (!grams.contains(gram))
                grams << gram;
        }
    }
    return grams;
}

std::optional<PlaceMatch> matchExactPlace(const QString &r, const Json &regions)
{
    return forEachCity(regions, [&](const Json &province, const Json &city, const QString &p,
                                    const QString &c) -> std::optional<PlaceMatch> {
        // Counties go before their city, so when both normalise to the same name the county is the
        // answer. 广东深圳南山 fits p + c + k, and a bare 南山 fits k in the first city that has such a
        // county.
        if (auto hit = firstCounty(province, city, [&](const QString &k) { return r == p + c + k || r == k; }))
            return hit;
        if ((r == p + c || r == c) && hasNumericPoint(city))
            return cityMatch(province, city);
        return std::nullopt;
    });
}

std::optional<PlaceMatch> matchProvinceCity(const QString &r, const Json &regions)
{
    return forEachCity(regions, [&](const Json &province, const Json &city, const QString &p,
                                    const QString &c) -> std::optional<PlaceMatch> {
        const QString s = p + c;
        // Containment runs both ways. Longer input such as 广东深圳科技园 contains 广东深圳 and gives the
        // city. A bare 广东 is itself contained in p + c, so it is already answered here, with the
        // first city of that province that has a numeric point, and is reported as province_city.
        if ((containsName(r, s) || containsName(s, r)) && hasNumericPoint(city))
            return cityMatch(province, city);
        return std::nullopt;
    });
}

std::optional<PlaceMatch> matchCity(const QString &r, const Json &regions)
{
    return forEachCity(regions, [&](const Json &province, const Json &city, const QString &,
                                    const QString &c) -> std::optional<PlaceMatch> {
        // The city is tried before its counties, the reverse of matchExactPlace; its counties are
        // still tried when it is unrelated or has no numeric point.
        if (relatedNames(r, c) && hasNumericPoint(city))
            return cityMatch(province, city);
        return firstCounty(province, city, [&](const QString &k) { return relatedNames(r, k); });
    });
}

std::optional<PlaceMatch> matchProvince(const QString &r, const Json &regions)
{
    for (const Json &province : regions) {
        const QString p = normalizePlaceName(nameAt(province, "province"));
        if (r != p && !containsName(r, p) && !containsName(p, r))
            continue;
        const Json &cities = listAt(province, "cities");
        // Only the first city stands for the province. The empty test must come first because
        // front() on an empty list is undefined. If that city has no numeric point, the search
        // moves on to the next province.
        if (!cities.empty() && hasNumericPoint(cities.front()))
            return cityMatch(province, cities.front());
    }
    return std::nullopt;
}

std::optional<PlaceMatch> matchFuzzyPlace(const QString &r, const Json &regions)
{
    const QStringList grams = placeNameGrams(r);
    return forEachCity(regions, [&](const Json &province, const Json &city, const QString &p,
                                    const QString &c) -> std::optional<PlaceMatch> {
        // One related gram lets a city through; the count does not rank cities. For a province
        // stored as 广西壮族自治区, input 广西某地 fails matchProvince because neither name contains the
        // other, but its gram 广西 lies inside 广西壮族自治.
        int shared = 0;
        for (const QString &g : grams)
            shared += containsName(p, g) || containsName(c, g) || containsName(g, p) || containsName(g, c) ? 1 : 0;
        if (shared == 0)
            return std::nullopt;
        // Counties are looked at only once the province or city shares a gram, so a likeness to a
        // county name alone gives no hit.
        if (auto hit = firstCounty(province, city, [&](const QString &k) {
                for (const QString &g : grams) {
                    if (containsName(k, g) || containsName(g, k))
                        return true;
                }
                return false;
            }))
            return hit;
        if (hasNumericPoint(city))
            return cityMatch(province, city);
        return std::nullopt;
    });
}

std::optional<PlaceLookup> lookupPlace(const QString &location, const Json &regions, bool fuzzy)
{
    const QString r = normalizePlaceName(location);
    using Matcher = std::optional<PlaceMatch> (*)(const QString &, const Json &);
    // The order is the priority, and the label becomes match_type. Each matcher scans the whole
    // list before the next one starts, so an exact hit in the last province beats a looser one in
    // the first.
    const std::pair<const char *, Matcher> matchers[] = {
        {"exact", matchExactPlace},
        {"province_city", matchProvinceCity},
        {"city", matchCity},
        {"province", matchProvince},
    };
    for (const auto &[type, matcher] : matchers) {
        if (auto hit = matcher(r, regions))
            return PlaceLookup{QString::fromLatin1(type), *hit};
    }
    if (fuzzy) {
        if (auto hit = matchFuzzyPlace(r, regions))
            return PlaceLookup{QStringLiteral("fuzzy"), *hit};
    }
    return std::nullopt;
}

void LocationLookupTool::execute(Json arguments, QObject *, ToolDone done)
{
    const QString tool = name();
    guarded(tool, QStringLiteral("Location lookup failed: "), done, [&] {
        const auto location = readText(arguments, "location");
        if (!location || location->isEmpty())
            return done(ToolResult::failure(QStringLiteral("参数 location 不能为空"), tool));
        // Fuzzy matching is on unless the caller turns it off.
        const bool fuzzy = readBool(arguments, "fuzzy").value_or(true);
        const auto found = lookupPlace(*location, loadRegionData(), fuzzy);
        if (!found)
            return done(ToolResult::failure(QStringLiteral("未找到地点: ") + *location, tool));
        done(ToolResult::ok({{"input", json::toStd(*location)},
                             {"match_type", json::toStd(found->matchType)},
                             {"location", found->place.toJson()}},
                            tool));
    });
}
