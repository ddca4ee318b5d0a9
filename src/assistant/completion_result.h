#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

#include <optional>

struct ToolCallRequest
{
    QString id;
    QString name;
    QString arguments;  // a JSON object as text
};

struct TokenUsage
{
    qint64 promptTokens = 0;
    qint64 completionTokens = 0;
    qint64 totalTokens = 0;
    qint64 cachedTokens = 0;

    // Reads an OpenAI-style "usage" object; a missing or non-numeric number
    // counts 0.
    static TokenUsage fromJson(const Json &usage);
    // "prompt=<p>(cache=<c>), completion=<x>, total=<t>"
    QString summary() const;
};

// One answer of the model endpoint.
struct CompletionResult
{
    QString content;
    QList<ToolCallRequest> toolCalls;
    std::optional<QString> reasoning;
    std::optional<TokenUsage> usage;
};
