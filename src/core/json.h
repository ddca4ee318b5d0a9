#pragma once

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>

#include <optional>

// The one JSON type of the program. Ordered, so that the server's key order
// survives and request bodies keep the order in which they were built.
using Json = nlohmann::ordered_json;

namespace json {

// Text <-> JSON at the edges of the program.
std::optional<Json> parse(const QByteArray &bytes);
QByteArray toBytes(const Json &value);

QString toQString(const std::string &utf8);
std::string toStd(const QString &text);

// Reads a member as text; none when absent or not a string.
std::optional<QString> stringAt(const Json &object, const char *key);
// The text, or null when there is none.
Json orNull(const std::optional<QString> &text);

// The form in which a value is printed into a sentence: texts as they are,
// numbers as written (1.0 stays "1.0"), lists as "[1, 2]", maps as "{a: 1}".
QString textForm(const Json &value);

// A text as it is, any other value as its compact JSON ("[{\"loc\":1}]"):
// how a server's error detail is shown.
QString compactText(const Json &value);

}  // namespace json
