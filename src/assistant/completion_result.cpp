/*
 * Turns the JSON usage object of a model answer into token counts and renders them as one line of
 * text. Each count goes through countAt, so a malformed field ends up as 0 and does not throw.
 */
#include "assistant/completion_result.h"

#include <cmath>
#include <limits>

namespace {

// A number outside the range of a count counts 0, like a missing one.
qint64 countAt(const Json &object, const char *key)
{
    if (!object.is_object())
        return 0;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return 0;
    // Tested before is_number_integer(), which is also true for unsigned values: 2^63 read as
    // qint64 would wrap to a negative count.
    if (it->is_number_unsigned())
        return it->get<quint64>() <= quint64(std::numeric_limits<qint64>::max()) ? qint64(it->get<quint64>()) : 0;
    if (it->is_number_integer())
        return it->get<qint64>();
    // A fractional count is cut toward zero, so 12.9 gives 12.
    const double value = it->get<double>();
    constexpr double limit = 9.2e18;  // below 2^63, so that the cast is defined
    return std::isfinite(value) && std::abs(value) < limit ? qint64(value) : 0;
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
