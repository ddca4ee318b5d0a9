#include "ui/daily/record_fields.h"

namespace record {

const Json *member(const Json &object, const char *key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

QString asText(const Json *value)
{
    if (!value || value->is_null())
        return {};
    return json::textForm(*value);
}

QString asText(const Json &object, const char *key)
{
    return asText(member(object, key));
}

std::optional<QString> textOrNothing(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return json::toQString(value->get<std::string>());
}

std::optional<QString> strictOptionalText(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        throw UnreadableRecord(std::string(key) + " is not a text");
    return json::toQString(value->get<std::string>());
}

QString strictText(const Json &object, const char *key, const QString &fallback)
{
    return strictOptionalText(object, key).value_or(fallback);
}

const Json *optionalObject(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value || value->is_null())
        return nullptr;
    if (!value->is_object())
        throw UnreadableRecord(std::string(key) + " is not an object");
    return value;
}

StarStatus textMap(const Json &object)
{
    StarStatus out;
    for (const auto &[key, value] : object.items())
        out.append({json::toQString(key), json::textForm(value)});
    return out;
}

}  // namespace record
