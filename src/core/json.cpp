/*
 * Converts between JSON, UTF-8 bytes and QString, and renders values as readable text. Input that
 * does not parse or has another type than expected comes back as an empty optional, not as an
 * exception.
 */
#include "core/json.h"

#include <QStringList>

namespace json {

std::optional<Json> parse(const QByteArray &bytes)
{
    // The last argument turns exceptions off, so bad input yields a discarded value. The valid
    // document "null" is not discarded: it returns a JSON null.
    Json value = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

QByteArray toBytes(const Json &value)
{
    // Compact, with characters beyond ASCII left unescaped. Invalid UTF-8 inside a string becomes
    // U+FFFD, where the default handler would throw.
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

QString toQString(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string toStd(const QString &text)
{
    return text.toStdString();
}

Json orNull(const std::optional<QString> &text)
{
    // An empty text that is present stays "" and does not become null.
    return text ? Json(toStd(*text)) : Json();
}

std::optional<QString> stringAt(const Json &object, const char *key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return toQString(it->get<std::string>());
}

QString textForm(const Json &value)
{
    // Nested values go through the same function, so inner texts lose their quotes too:
    // {"a":[1,"x"]} becomes {a: [1, x]}.
    switch (value.type()) {
    case Json::value_t::string:
        return toQString(value.get<std::string>());
    case Json::value_t::array: {
        QStringList parts;
        for (const Json &element : value)
            parts << textForm(element);
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case Json::value_t::object: {
        QStringList parts;
        for (const auto &[key, element] : value.items())
            parts << toQString(key) + QStringLiteral(": ") + textForm(element);
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    case Json::value_t::discarded:
        return QString();
    default:
        return toQString(value.dump());
    }
}

QString compactText(const Json &value)
{
    return value.is_string() ? toQString(value.get<std::string>()) : toQString(value.dump());
}

}  // namespace json
