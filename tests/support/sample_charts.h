#pragma once

#include "core/json.h"

// A sample chart object of tests/support/charts/ by file name without
// ".json" ("bazi_chart"); the fixture server answers with the same objects.
Json sampleChart(const char *name);
