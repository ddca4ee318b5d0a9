/*
 * Turns a star status that may arrive in several forms into an ordered list of name and state
 * pairs. parseStarStatus() accepts a JSON object, then a string that itself decodes to one, and
 * hands other non-blank strings to parseStarStatusText(). That function works in two passes: it
 * first records where each "name: " stands, then takes the text between those places as the
 * states.
 */
#include "ui/daily/star_status.h"

#include <QStringList>

#include <algorithm>

namespace {

// Tried in this order at each place of the text.
const QStringList &planetNames()
{
    static const QStringList names{
        QStringLiteral("太阳"),
        QStringLiteral("太阴"),
        QStringLiteral("水星"),
        QStringLiteral("金星"),
        QStringLiteral("火星"),
        QStringLiteral("木星"),
        QStringLiteral("土星"),
        QStringLiteral("计都"),
        QStringLiteral("罗睺"),
        QStringLiteral("月孛"),
        QStringLiteral("紫气"),
        QStringLiteral("Sun"),
        QStringLiteral("Moon"),
        QStringLiteral("Mercury"),
        QStringLiteral("Venus"),
        QStringLiteral("Mars"),
        QStringLiteral("Jupiter"),
        QStringLiteral("Saturn"),
        QStringLiteral("South Lunar Node (Ketu)"),
        QStringLiteral("North Lunar Node (Rahu)"),
        QStringLiteral("Lilith (Moon's Apogee)"),
        QStringLiteral("Purple Qi"),
    };
    return names;
}

struct Match
{
    QString name;
    qsizetype start;
    qsizetype end;  // just after ": "
};

}  // namespace

std::optional<StarStatus> parseStarStatusText(const QString &text)
{
    static const QString separator = QStringLiteral(": ");
    QList<Match> matches;
    for (qsizetype at = 0; at < text.size();) {
        const QString *found = nullptr;
        for (const QString &name : planetNames()) {
            // The separator must follow the name directly, so "Sunday: " does not count as "Sun".
            if (text.mid(at, name.size()) == name && text.mid(at + name.size(), separator.size()) == separator) {
                found = &name;
                break;
            }
        }
        if (!found) {
            ++at;
            continue;
        }
        const qsizetype end = at + found->size() + separator.size();
        matches.append({*found, at, end});
        at = end;
    }
    if (matches.isEmpty())
        return std::nullopt;

    StarStatus out;
    // A state runs to the next name or to the end of the text. In "Sun: rising Moon: full" the
    // matches are 0 to 5 and 12 to 18, giving "rising" and "full" once trimmed. Text before the
    // first name is dropped.
    for (qsizetype i = 0; i < matches.size(); ++i) {
        const qsizetype stop = i + 1 < matches.size() ? matches[i + 1].start : text.size();
        const QString value = text.mid(matches[i].end, stop - matches[i].end).trimmed();
        const QString &name = matches[i].name;
        const auto same =
            std::find_if(out.begin(), out.end(), [&](const QPair<QString, QString> &entry) { return entry.first == name; });
        if (same != out.end())
            same->second = value;
        else
            out.append({name, value});
    }
    return out;
}

std::optional<StarStatus> parseStarStatus(const Json *value)
{
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_object())
        return record::textMap(*value);
    if (!value->is_string())
        return std::nullopt;
    const QString text = json::toQString(value->get<std::string>());
    // Text that decodes to something other than an object, such as a list, is still tried as plain
    // text.
    if (const std::optional<Json> decoded = json::parse(text.toUtf8()); decoded && decoded->is_object())
        return record::textMap(*decoded);
    if (text.trimmed().isEmpty())
        return std::nullopt;
    std::optional<StarStatus> parsed = parseStarStatusText(text);
    if (!parsed || parsed->isEmpty())
        return std::nullopt;
    return parsed;
}
