#pragma once

#include "core/json.h"
#include "tools/tool.h"

#include <QString>

#include <optional>

// One place found in the region list, with the names as stored.
struct PlaceMatch
{
    QString province;
    QString city;
    std::optional<QString> county;
    double longitude = 0;
    double latitude = 0;
    std::optional<QString> zipCode;

    // province, city, county (when present), longitude, latitude, zip_code (when present).
    Json toJson() const;
};

struct PlaceLookup
{
    QString matchType;  // "exact", "province_city", "city", "province" or "fuzzy"
    PlaceMatch place;
};

// The name without 省, 市, 区, 县 and blanks, as every comparison uses it.
QString normalizePlaceName(const QString &name);
// The 2- to 4-character pieces of a normalised name, first occurrence kept.
QStringList placeNameGrams(const QString &normalized);

// The matchers take the normalised input; each walks the list in data order
// and gives its first hit.
std::optional<PlaceMatch> matchExactPlace(const QString &normalized, const Json &regions);
std::optional<PlaceMatch> matchProvinceCity(const QString &normalized, const Json &regions);
std::optional<PlaceMatch> matchCity(const QString &normalized, const Json &regions);
std::optional<PlaceMatch> matchProvince(const QString &normalized, const Json &regions);
std::optional<PlaceMatch> matchFuzzyPlace(const QString &normalized, const Json &regions);

// The matchers in order, the fuzzy one only when asked for. A county whose
// point is not numeric raises when it is the hit.
std::optional<PlaceLookup> lookupPlace(const QString &location, const Json &regions, bool fuzzy);

// location_lookup: a mainland place name to its full names and point.
class LocationLookupTool : public Tool
{
public:
    QString name() const override { return QStringLiteral("location_lookup"); }
    void execute(Json arguments, QObject *context, ToolDone done) override;
};
