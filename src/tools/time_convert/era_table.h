#pragma once

#include <span>
#include <string_view>

// Chinese imperial era names from 秦 to 清, one row per era with its dynasty
// (or regime) and first year, in chronological order. Years are historical:
// -221 is 221 BCE. Compiled from the general historical chronology.
struct EraEntry
{
    std::string_view name;
    std::string_view dynasty;
    int firstYear;
};

std::span<const EraEntry> eraTable();

// The last year an era can have been in use: the first year of the next era
// of the same dynasty (eras changed during a year), or the dynasty's end.
int eraLastYear(const EraEntry &era);
