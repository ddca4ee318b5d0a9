#pragma once

#include "core/json.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class AnalysisRules;

// The chart system whose interpretation guide belongs to a tool's
// results; none for the utility tools.
std::optional<QString> specSystem(const QString &toolName);

// The tool content with the tool's interpretation guide appended,
// unless that guide is empty or was already attached in this run
// (`injected` holds the rules keys attached so far).
QString attachInterpretationSpec(const AnalysisRules &rules, QSet<QString> &injected, const QString &toolName,
                                 const QString &content, const Json &arguments);

// The interpretation guides of the systems behind the tools of the successful
// cached steps, each system once, for a turn answered from the cache.
QString cachedSystemSpecs(const AnalysisRules &rules, const QStringList &toolNames);
