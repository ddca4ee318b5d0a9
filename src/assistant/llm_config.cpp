/*
 * Writes request configurations and chat messages as JSON and as readable text. Both forms of a
 * configuration pass the key through maskedKey(), and the QDebug output reuses the text form, so
 * none of them can restore a working key.
 */
#include "assistant/llm_config.h"

#include <QDebug>

Json LLMConfig::toJson() const
{
    return {
        {"api_key", json::toStd(maskedKey(apiKey))},
        {"base_url", json::toStd(baseUrl)},
        {"model", json::toStd(model)},
        {"max_tokens", maxTokens},
        {"temperature", temperature},
        {"top_p", topP ? Json(*topP) : Json()},
        {"stream", stream},
    };
}

QString LLMConfig::toString() const
{
    return QStringLiteral("LLMConfig(apiKey: %1, baseUrl: %2, model: %3, maxTokens: %4, temperature: %5, "
                          "topP: %6, stream: %7)")
        .arg(maskedKey(apiKey), baseUrl, model, QString::number(maxTokens), json::textForm(temperature),
             topP ? json::textForm(*topP) : QStringLiteral("null"),
             stream ? QStringLiteral("true") : QStringLiteral("false"));
}

QDebug operator<<(QDebug debug, const LLMConfig &config)
{
    // Restores the stream's settings on return; otherwise noquote() would stay in force for
    // whatever the caller writes next.
    QDebugStateSaver saver(debug);
    debug.noquote() << config.toString();
    return debug;
}

QString maskedKey(const QString &key)
{
    // An empty key stays empty, so a missing key can be told from a hidden one. The mask does not
    // reveal the key's length.
    return key.isEmpty() ? QString() : QStringLiteral("****");
}

Json LLMMessage::toJson() const
{
    return {{"role", json::toStd(role)}, {"content", json::toStd(content)}};
}

QString LLMMessage::toString() const
{
    return QStringLiteral("LLMMessage(role: %1, content: %2)").arg(role, content);
}
