#pragma once

#include "core/json.h"

// The rule-engine analysis of a BaZi chart without the yearly rows that only
// repeat what the model can derive, and without the repeated premise
// sentence; "瘦身说明" tells the model what was removed. Values that are not
// such an analysis pass through unchanged. The input is not modified.
Json slimBaziResult(const Json &analysis);
