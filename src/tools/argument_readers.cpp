/*
 * Reads single arguments out of a tool's JSON object and checks whole objects against a parameter
 * specification. The keyed readers go through argumentAt, so a missing key, a null and arguments
 * that are no object look the same to them. Strict readers throw ToolArgumentError on a wrong
 * type, while loose ones convert what they can and otherwise give none, false or the caller's
 * fallback. The specification checks at the end answer by return value instead.
 */
#include "tools/argument_readers.h"

#include <cmath>

ToolArgumentError::ToolArgumentError(const QString &message) : std::runtime_error(json::toStd(message)) {}

QString ToolArgumentError::text() const
{
    return QString::fromUtf8(what());
}

namespace {

// Shows the value as JSON, so a text keeps its quotation marks: "5" passed to readNumber ends in:
// must be a number, got "5". The three texts are filled in by one arg() call, so a "%1" inside the
// value is not replaced.
[[noreturn]] void typeError(const char *key, const char *expected, const Json &value)
{
    throw ToolArgumentError(QStringLiteral("argument %1 must be %2, got %3")
                                .arg(QLatin1String(key), QLatin1String(expected), json::toQString(value.dump())));
}

std::optional<double> finiteOrNone(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> parseDecimal(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return finiteOrNone(value);
}

// Cuts toward zero, so 2.7 gives 2 and -2.7 gives -2. The bound lies just below the qint64 maximum
// of about 9.223e18; without it the cast could overflow, which is undefined.
std::optional<qint64> toInteger(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        return std::nullopt;
    return qint64(std::trunc(value));
}

// A word outside the list means false, not absent: "on" gives false. Only with emptyIsNone do an
// empty text and "null" give none.
std::optional<bool> flagOfText(const QString &text, bool emptyIsNone)
{
    const QString word = text.trimmed().toLower();
    if (emptyIsNone && (word.isEmpty() || word == QLatin1String("null")))
        return std::nullopt;
    return word == QLatin1String("true") || word == QLatin1String("1") || word == QLatin1String("yes") ||
           word == QLatin1String("y");
}

// Shared by readFlag and readOptionalFlag. Numbers other than 0 are true; what is neither boolean
// nor number is judged by its text form.
std::optional<bool> readAnyFlag(const Json &arguments, const char *key, bool emptyIsNone)
{
    const Json *value = argumentAt(arguments, key);
    if (!value)
        return std::nullopt;
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_number())
        return value->get<double>() != 0;
    return flagOfText(json::textForm(*value), emptyIsNone);
}

}  // namespace

// The pointer leads into arguments, so it must not be used after that object is destroyed or the
// entry is removed.
const Json *argumentAt(const Json &arguments, const char *key)
{
    if (!arguments.is_object())
        return nullptr;
    const auto it = arguments.find(key);
    if (it == arguments.end() || it->is_null())
        return nullptr;
    return &*it;
}

std::optional<double> readNumber(const Json &arguments, const char *key)
{
    const Json *value = argumentAt(arguments, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        typeError(key, "a number", *value);
    return finiteOrNone(value->get<double>());
}

std::optional<qint64> readInteger(const Json &arguments, const char *key)
{
    const Json *value = argumentAt(arguments, key);
    if (!value)
        return std::nullopt;
    // Integers skip the way through double, which would lose digits above 2^53.
    if (value->is_number_integer())
        return value->get<qint64>();
    if (!value->is_number())
        typeError(key, "an integer", *value);
    return toInteger(value->get<double>());
}

// Accepts numbers and decimal texts; a boolean, list or object gives none here, where readNumber
// would throw.
std::optional<double> readLooseNumber(const Json &arguments, const char *key)
{
    const Json *value = argumentAt(arguments, key);
    if (!value)
        return std::nullopt;
    if (value->is_number())
        return finiteOrNone(value->get<double>());
    if (value->is_string())
        return parseDecimal(json::toQString(value->get<std::string>()));
    return std::nullopt;
}

// Fractions are treated differently by form: the number 3.7 is cut to 3, but the text "3.7" does
// not parse as an integer and gives the fallback. Nothing throws for a wrong type.
qint64 readLooseInteger(const Json &arguments, const char *key, qint64 fallback)
{
    const Json *value = argumentAt(arguments, key);
    if (!value)
        return fallback;
    if (value->is_number_integer())
        return value->get<qint64>();
    if (value->is_number())
        return toInteger(value->get<double>()).value_or(fallback);
    if (value->is_string()) {
        bool ok = false;
        const qint64 parsed = json::toQString(value->get<std::string>()).trimmed().toLongLong(&ok);
        return ok ? parsed : fallback;
    }
    return fallback;
}

// Tries the text form of whatever is not a number, where readLooseNumber gives up on values other
// than texts.
std::optional<double> readNumberOrText(const Json &arguments, const char *key)
{
    const Json *value = argumentAt(arguments, key);
    if (!value)
        return std::nullopt;
    if (value->is_number())
        return finiteOrNone(value->get<double>());
    return parseDecimal(json::textForm(*value));
}

std::optional<double> readOptionalNumber(const Json &arguments, const char *key)
{
    const Json *value = argumentAt(arguments, key);
    if (!value)
        return std::nullopt;
    if (value->is_number())
        return finiteOrNone(value->get<double>());
    const QString text = json::textForm(*value).trimmed();
    if (text.isEmpty() || text == QLatin1String("null"))
        return std::nullopt;
    return parseDecimal(text);
}

// Absent and unrecognised values both end as false; use readOptionalFlag where the caller must
// tell "not given" from "no".
bool readFlag(const Json &arguments, const char *key)
{
    return readAnyFlag(arguments, key, false).value_or(false);
}

std::optional<bool> readOptionalFlag(const Json &arguments, const char *key)
{
    return readAnyFlag(arguments, key, true);
}

// Strict: 1 and "true" throw here, though the flag readers accept them.
std::optional<bool> readBool(const Json &arguments, const char *key)
{
    const Json *value = argumentAt(arguments, key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        typeError(key, "true or false", *value);
    return value->get<bool>();
}

std::optional<QString> readText(const Json &arguments, const char *key)
{
    const Json *value = argumentAt(arguments, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        typeError(key, "a text", *value);
    return json::toQString(value->get<std::string>());
}

// Only absence gives the empty text; a number still throws from within readText.
QString readTrimmedText(const Json &arguments, const char *key)
{
    return readText(arguments, key).value_or(QString()).trimmed();
}

// Returns a pointer into arguments, with the same lifetime limits as argumentAt. The elements are
// not checked.
const Json *readList(const Json &arguments, const char *key)
{
    const Json *value = argumentAt(arguments, key);
    if (value && !value->is_array())
        typeError(key, "a list", *value);
    return value;
}

// Takes the value itself rather than a key, so a null throws here instead of counting as absent.
// The number 3.7 gives 3, while the text "3.7" throws.
qint64 integerOf(const Json &value)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number()) {
        if (const auto integer = toInteger(value.get<double>()))
            return *integer;
    } else if (value.is_string()) {
        bool ok = false;
        const qint64 parsed = json::toQString(value.get<std::string>()).trimmed().toLongLong(&ok);
        if (ok)
            return parsed;
    }
    throw ToolArgumentError(QStringLiteral("%1 is not an integer").arg(json::toQString(value.dump())));
}

// Does not trim: " male" with a leading space comes back as it was.
QString normaliseGender(const QString &text)
{
    const QString lower = text.toLower();
    if (lower == QLatin1String("male") || lower == QLatin1String("m"))
        return QStringLiteral("男");
    if (lower == QLatin1String("female") || lower == QLatin1String("f"))
        return QStringLiteral("女");
    return text;
}

namespace {

// A type name not listed here passes with any value. "integer" goes by how the number is stored,
// so 3 passes and 3.0 does not, although readInteger would take both.
bool hasType(const QString &type, const Json &value)
{
    if (type == QLatin1String("string"))
        return value.is_string();
    if (type == QLatin1String("number"))
        return value.is_number();
    if (type == QLatin1String("integer"))
        return value.is_number_integer();
    if (type == QLatin1String("boolean"))
        return value.is_boolean();
    if (type == QLatin1String("array"))
        return value.is_array();
    return true;
}

}  // namespace

// A null in a required parameter fails like a missing one, and an optional one is skipped before
// its type is looked at. Arguments that the specification does not name are ignored.
bool checkArguments(const ParameterSpec &spec, const Json &arguments)
{
    for (const auto &[name, parameter] : spec) {
        const std::string key = json::toStd(name);
        const Json *value = argumentAt(arguments, key.c_str());
        if (!value) {
            if (parameter.required)
                return false;
            continue;
        }
        if (!hasType(parameter.type, *value))
            return false;
        // A parameter with listed values must be a text, whatever its declared type; testing
        // is_string first keeps get from throwing on other values.
        if (parameter.enumValues &&
            (!value->is_string() || !parameter.enumValues->contains(json::toQString(value->get<std::string>()))))
            return false;
    }
    return true;
}

QStringList missingRequired(const ParameterSpec &spec, const Json &arguments)
{
    QStringList names;
    for (const auto &[name, parameter] : spec) {
        if (parameter.required && !argumentAt(arguments, json::toStd(name).c_str()))
            names << name;
    }
    return names;
}
