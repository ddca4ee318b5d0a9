#pragma once

#include "core/json.h"

#include <QString>
#include <QStringList>

#include <optional>

// Lists and values read from the decoded region list (provinces with
// "cities", cities with optional "counties", cities and counties with
// "longitude" and "latitude"). Out-of-range indexes and missing arrays give
// empty lists and absent values.

QStringList provinceNames(const Json &provinces);
QStringList citiesOf(const Json &provinces, int province);
QStringList countiesOf(const Json &provinces, int province, int city);

struct Coordinates
{
    double longitude;
    double latitude;
};

// The point of the city (county < 0) or of the county; none unless both
// numbers are there.
std::optional<Coordinates> regionCoordinate(const Json &provinces, int province, int city, int county = -1);

// A wheel item's name: 省 and 市 removed at the end only (市中区 stays whole),
// then every 自治区, 壮族, 回族 and 藏族.
QString shortRegionName(QString name);

// The full names a place text names.
struct PlaceNames
{
    QString province;
    QString city;
    std::optional<QString> county;
};

// The first province whose name, without 省 and 市, the text contains and
// that has a city whose name, without 市, the text contains; in that city
// the first county whose full name the text contains.
std::optional<PlaceNames> matchPlaceName(const Json &provinces, const QString &place);
