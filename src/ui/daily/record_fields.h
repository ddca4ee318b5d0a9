#pragma once

#include "core/json.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <stdexcept>

// A server answer that the daily records cannot be read from.
class UnreadableRecord : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Planet name to its state, in the order the server gave them.
using StarStatus = QList<QPair<QString, QString>>;

namespace record {

// The member under `key`, or none when the object lacks it.
const Json *member(const Json &object, const char *key);

// Null or missing: the empty text; a text: itself; anything else: its text
// form (numbers as written, booleans "true" or "false").
QString asText(const Json *value);
QString asText(const Json &object, const char *key);
// The value when it is a text, none for every other type.
std::optional<QString> textOrNothing(const Json &object, const char *key);
// The text, `fallback` when missing or null; any other type is unreadable.
QString strictText(const Json &object, const char *key, const QString &fallback = {});
// As strictText, with none in place of a fallback.
std::optional<QString> strictOptionalText(const Json &object, const char *key);
// Any number, fractions cut toward zero; `fallback` when missing or null;
// any other type is unreadable.
qint64 strictWholeNumber(const Json &object, const char *key, qint64 fallback = 0);
// A JSON integer (not a fraction); none when missing or null; any other
// value is unreadable.
std::optional<qint64> strictInteger(const Json &object, const char *key);
// A boolean, `fallback` when missing or null; any other type is unreadable.
bool strictFlag(const Json &object, const char *key, bool fallback = false);
// An object member: none when missing or null, unreadable when of another type.
const Json *optionalObject(const Json &object, const char *key);

// The records of `list`, each read from an object by `read`; anything but a
// list, and an element that is not an object, is unreadable. `name` names
// the list in the error.
template <typename Read>
auto recordsOf(const Json &list, const char *name, Read read)
{
    QList<decltype(read(list))> out;
    if (!list.is_array())
        throw UnreadableRecord(std::string(name) + " is not a list");
    for (const Json &element : list) {
        if (!element.is_object())
            throw UnreadableRecord(std::string(name) + " holds an entry that is not an object");
        out.append(read(element));
    }
    return out;
}

// A list of records under `key`, read as recordsOf reads them. Strict:
// missing or null gives an empty list, another type is unreadable. Soft:
// anything but a list gives an empty list.
template <typename Read>
auto listOf(const Json &object, const char *key, bool strict, Read read)
{
    const Json *value = member(object, key);
    const bool absent = !value || value->is_null();
    if (absent || (!strict && !value->is_array()))
        return QList<decltype(read(object))>();
    return recordsOf(*value, key, read);
}

// Every key of an object with the text form of its value, in order.
StarStatus textMap(const Json &object);

}  // namespace record
