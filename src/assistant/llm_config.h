#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

class QDebug;

// One request configuration of the model endpoint. The access key is a
// credential: every text form of the record shows it masked.
struct LLMConfig
{
    QString apiKey;
    QString baseUrl;  // "/chat/completions" is appended to it
    QString model;
    int maxTokens = 0;
    double temperature = 0;
    std::optional<double> topP;
    bool stream = false;

    // Keys "api_key" (masked), "base_url", "model", "max_tokens",
    // "temperature", "top_p", "stream".
    Json toJson() const;
    QString toString() const;
};

QDebug operator<<(QDebug debug, const LLMConfig &config);

// What any text form shows in place of an access key.
QString maskedKey(const QString &key);

// One message sent to the model. `role` is "user", "assistant", "system" or
// "tool".
struct LLMMessage
{
    QString role;
    QString content;

    Json toJson() const;
    QString toString() const;
};
