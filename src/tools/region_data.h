#pragma once

#include "core/json.h"

#include <QString>

// The region list of the mainland (asset "assets/region.json"): provinces
// with their cities, cities with their counties, each with its point.

// The asset's whole text; raises a std::runtime_error when it cannot be read.
QString loadRegionAssetText();

// The decoded list, kept for the life of the process after the first
// successful load; raises when the asset is missing or not a JSON list.
const Json &loadRegionData();
