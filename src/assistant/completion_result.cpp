#include "assistant/completion_result.h"

namespace {

qint64 countAt(const Json &object, const char *key)
{
    if (!object.is_object())
        return 0;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return 0;
    return it->is_number_float() ? qint64(it->get<double>()) : it->get<qint64>();
}

}  // namespace

TokenUsage TokenUsage::fromJson(const Json &usage)
{
    TokenUsage result;
    result.promptTokens = countAt(usage, "prompt_tokens");
    result.completionTokens = countAt(usage, "completion_tokens");
    result.totalTokens = countAt(usage, "total_tokens");
    if (usage.is_object() && usage.contains("prompt_tokens_details"))
        result.cachedTokens = countAt(usage.at("prompt_tokens_details"), "cached_tokens");
    return result;
}

QString TokenUsage::summary() const
{
    return QStringLiteral("prompt=%1(cache=%2), completion=%3, total=%4")
        .arg(promptTokens)
        .arg(cachedTokens)
        .arg(completionTokens)
        .arg(totalTokens);
}
