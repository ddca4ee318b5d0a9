#pragma once

#include "core/json.h"
#include "tools/tool_parameter.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// A value of the wrong type or form in a tool's arguments. Executors catch it
// and report its text after their exception prefix.
class ToolArgumentError : public std::runtime_error
{
public:
    explicit ToolArgumentError(const QString &message);
    QString text() const;
};

// The argument of that name; nullptr when absent or null (the two are alike).
const Json *argumentAt(const Json &arguments, const char *key);

// Readers of one argument. Non-finite numbers count as absent. "Type error"
// below means a ToolArgumentError.
std::optional<double> readNumber(const Json &arguments, const char *key);    // texts: type error
std::optional<qint64> readInteger(const Json &arguments, const char *key);   // texts: type error
std::optional<double> readLooseNumber(const Json &arguments, const char *key);
qint64 readLooseInteger(const Json &arguments, const char *key, qint64 fallback);
std::optional<double> readNumberOrText(const Json &arguments, const char *key);
std::optional<double> readOptionalNumber(const Json &arguments, const char *key);
bool readFlag(const Json &arguments, const char *key);
std::optional<bool> readOptionalFlag(const Json &arguments, const char *key);

// A JSON true/false or none; any other value is a type error.
std::optional<bool> readBool(const Json &arguments, const char *key);
// A text or none; any other value is a type error.
std::optional<QString> readText(const Json &arguments, const char *key);
// readText trimmed, the empty text when absent.
QString readTrimmedText(const Json &arguments, const char *key);
// A list or none; any other value is a type error.
const Json *readList(const Json &arguments, const char *key);
// A JSON value taken as an integer (a number or a decimal text); type error otherwise.
qint64 integerOf(const Json &value);

// "male"/"m" -> 男, "female"/"f" -> 女 (case-insensitive); anything else unchanged.
QString normaliseGender(const QString &text);

// The check of arguments against a tool's parameters; see the types there.
bool checkArguments(const ParameterSpec &spec, const Json &arguments);
// The required parameters that are absent, in catalogue order.
QStringList missingRequired(const ParameterSpec &spec, const Json &arguments);
