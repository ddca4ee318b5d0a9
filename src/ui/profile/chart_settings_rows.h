#pragma once

#include "core/json.h"

#include <QString>

#include <vector>

// A label in the three forms the chart settings page chooses from.
struct ThreeForms
{
    const char *simplified;
    const char *traditional;
    const char *english;

    QString text() const;
};

struct ChipChoice
{
    Json value;
    ThreeForms label;
};

// One option row of the chart settings page: its label and one chip per
// value, in the order the row shows them.
struct OptionRow
{
    const char *key;
    ThreeForms label;
    std::vector<ChipChoice> chips;
};

// The row of `key` (every key but "is_truesolartime").
const OptionRow &optionRow(const char *key);

// The chip a row shows selected for `value`: the chip of that value; for a
// text key an unknown text shows the first chip; for an integer key none
// (-1).
int selectedChip(const OptionRow &row, const Json &value);
