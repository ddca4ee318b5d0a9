/*
 * Reads single members of a JSON object for the daily records, all by way of one lookup that
 * treats a non-object like an object without the key. The lenient readers turn unexpected types
 * into text or none, while the strict ones throw UnreadableRecord. Both kinds treat null like a
 * missing member.
 */
#include "ui/daily/record_fields.h"

namespace record {

const Json *member(const Json &object, const char *key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    // Points into the object itself, so it is valid only while that object lives unchanged.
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
    // The type is checked first because get throws its own error on a mismatch, not
    // UnreadableRecord.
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
    // Only a missing or null member takes the fallback; an empty text is kept as it is.
    return strictOptionalText(object, key).value_or(fallback);
}

qint64 strictWholeNumber(const Json &object, const char *key, qint64 fallback)
{
    const Json *value = member(object, key);
    if (!value || value->is_null())
        return fallback;
    if (value->is_number_integer())
        return value->get<qint64>();
    // The cast drops the fraction: 2.7 gives 2 and -2.7 gives -2.
    if (value->is_number_float())
        return qint64(value->get<double>());
    throw UnreadableRecord(std::string(key) + " is not a number");
}

std::optional<qint64> strictInteger(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value || value->is_null())
        return std::nullopt;
    // A number written as 2.0 is a float to the parser and is refused here, though
    // strictWholeNumber reads it as 2.
    if (!value->is_number_integer())
        throw UnreadableRecord(std::string(key) + " is not an integer: " + value->dump());
    return value->get<qint64>();
}

bool strictFlag(const Json &object, const char *key, bool fallback)
{
    const Json *value = member(object, key);
    if (!value || value->is_null())
        return fallback;
    if (!value->is_boolean())
        throw UnreadableRecord(std::string(key) + " is not a boolean");
    return value->get<bool>();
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
    // Appended to a list rather than a map, which keeps the order in which the object yields its
    // keys.
    for (const auto &[key, value] : object.items())
        out.append({json::toQString(key), json::textForm(value)});
    return out;
}

}  // namespace record
