#pragma once

#include "core/json.h"

#include <QString>

// The chart maps ("bazi_chart", "qizheng_detail", ...) removed from objects
// at every level. The charts reach the chat screen through the answer's
// metadata; the model gets the rest.
Json withoutChartKeys(const Json &value);

// A short text form for the model: {key=value;key=value}, [a,b], texts bare
// unless they would be ambiguous, then quoted with \\ \" \n \r escapes.
// Numbers as received, key order kept.
QString compactText(const Json &value);

// What the model receives for a successful tool result: "无结果" for absent
// (null) data, else the data without chart maps in the compact form.
QString resultText(const Json &data);
