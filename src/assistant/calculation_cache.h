#pragma once

#include "assistant/tool_execution_step.h"
#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The chart results of earlier turns, kept so that a follow-up question can
// be answered without calling the tools again.
struct CalculationCache
{
    QString calculationTool;
    QList<ToolExecutionStep> steps;
    Json collectedParams = Json::object();
    Json calculationData;
    QDateTime timestamp;

    // "calculationTool", "steps", "collectedParams", "calculationData",
    // "timestamp" (ISO 8601).
    Json toJson() const;
};

// What the engine keeps between turns: the cache and the parameters
// collected from the last turn's tool calls (an empty object when none).
struct CalculationMemory
{
    std::optional<CalculationCache> cache;
    Json collectedParams = Json::object();
};

// The first chart system whose words the (lower-cased) text contains.
std::optional<QString> namedSystem(const QString &lowerText);

// True when the text turns away from what the cache holds, so that the cache
// and the collected parameters must go.
bool detectTopicChange(const QString &text, const CalculationMemory &memory);
// True when the question is to be answered from the cached results.
bool shouldReuseCache(const QString &text, const CalculationMemory &memory);
// Learns from the steps of a turn: the collected parameters and the cache,
// extended when the turn reused it, replaced by a fresh calculation.
void updateCache(CalculationMemory &memory, const QList<ToolExecutionStep> &steps, bool reused, const QDateTime &now);

// The text that carries the cached results into the next request: chart
// maps removed, BaZi candidates without their yearly details.
QString buildReinjectionText(const CalculationCache &cache);
