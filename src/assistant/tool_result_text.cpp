/*
 * Turns a tool's JSON result into the short text the model reads. A recursive copy first drops the
 * chart maps, then a second recursion writes what is left in a bracketed notation. Strings that
 * are empty, have whitespace at an end or hold a delimiter are quoted and escaped on the way.
 */
#include "assistant/tool_result_text.h"

#include <QStringList>

namespace {

const char *const chartKeys[] = {"qimen_chart",   "liuren_chart",   "liuyao_chart", "bazi_chart",
                                 "qizheng_chart", "qizheng_detail", "tieban_chart", "jyotish_chart"};

bool isChartKey(const std::string &key)
{
    for (const char *chartKey : chartKeys) {
        if (key == chartKey)
            return true;
    }
    return false;
}

// The empty test must come first, since front() and back() need a character. A backslash alone
// does not call for quotes: escapes exist only inside quoted text, so a bare one stands for
// itself.
bool needsQuotes(const QString &text)
{
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return true;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case ';':
        case '=':
        case '{':
        case '}':
        case '[':
        case ']':
        case ',':
        case '"':
        case '\n':
        case '\r':
            return true;
        default:
            break;
        }
    }
    return false;
}

QString quoted(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        // Escaped as well, so that a backslash in the text cannot be taken for the start of an
        // escape added below.
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        default:
            out += c;
        }
    }
    return out + QLatin1Char('"');
}

}  // namespace

// Only object keys are tested, and a match drops everything beneath it; an array element that is a
// string equal to a chart key stays.
Json withoutChartKeys(const Json &value)
{
    if (value.is_object()) {
        Json kept = Json::object();
        for (const auto &[key, element] : value.items()) {
            if (!isChartKey(key))
                kept[key] = withoutChartKeys(element);
        }
        return kept;
    }
    if (value.is_array()) {
        Json kept = Json::array();
        for (const Json &element : value)
            kept.push_back(withoutChartKeys(element));
        return kept;
    }
    return value;
}

// For example, {"a":1,"b":["x","y,z"]} becomes {a=1;b=[x,"y,z"]}. Keys are written without the
// quoting test.
QString compactText(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::object: {
        QStringList entries;
        for (const auto &[key, element] : value.items())
            entries << json::toQString(key) + QLatin1Char('=') + compactText(element);
        return QLatin1Char('{') + entries.join(QLatin1Char(';')) + QLatin1Char('}');
    }
    case Json::value_t::array: {
        QStringList items;
        for (const Json &element : value)
            items << compactText(element);
        return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    case Json::value_t::string: {
        const QString text = json::toQString(value.get<std::string>());
        return needsQuotes(text) ? quoted(text) : text;
    }
    default:
        return json::toQString(value.dump());
    }
}

QString resultText(const Json &data)
{
    // Tested on the data before the charts are removed: an object holding nothing but chart maps
    // is not null and comes out as {}.
    if (data.is_null())
        return QStringLiteral("无结果");
    return compactText(withoutChartKeys(data));
}
