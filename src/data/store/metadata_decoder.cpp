/*
 * Reads metadata text as strict JSON first and adds quotes only when that fails, so numbers and
 * booleans in well-formed objects keep their types.
 */
#include "data/store/metadata_decoder.h"

#include <QRegularExpression>

namespace {

std::optional<Json> parseObject(const QString &text)
{
    auto value = json::parse(text.toUtf8());
    if (!value || !value->is_object())
        return std::nullopt;
    return value;
}

// Quotes bare keys, then bare values: {a: 1} -> {"a": "1"}.
QString quoteLooseForm(QString text)
{
    static const QRegularExpression bareKey(QStringLiteral(R"((\w+)\s*:)"));
    static const QRegularExpression bareValue(QStringLiteral(R"(:\s*([^",\{\[\]\s}]+))"));
    text.replace(bareKey, QStringLiteral(R"("\1":)"));
    // {source: tool} arrives here as {"source": tool} and leaves as {"source": "tool"}. A bare
    // value ends at a blank, so {a: b c} still fails to parse and gives none.
    text.replace(bareValue, QStringLiteral(R"(: "\1")"));
    return text;
}

}  // namespace

std::optional<Json> decodeMetadata(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1Char('{')) || !trimmed.endsWith(QLatin1Char('}')))
        return std::nullopt;
    if (auto value = parseObject(trimmed))
        return value;
    return parseObject(quoteLooseForm(trimmed));
}
