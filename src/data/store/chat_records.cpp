/*
 * Turns the chat records into two forms: a single text of the shape Name(key: value) and a JSON
 * object. For the text, the shown overloads and enumTextForm make each value a string and
 * recordText joins them; for JSON, the OrNull helpers fill in the values. An absent optional stays
 * visible as null in both forms instead of dropping its key. The functions only read the record
 * they are given and share no changing state.
 */
#include "data/store/chat_records.h"

#include <QStringList>

#include <initializer_list>
#include <utility>

namespace {

const QString nullText = QStringLiteral("null");

QString shown(const std::optional<QDateTime> &time)
{
    return time ? dateTimeText(*time) : nullText;
}

// A text that itself reads "null" cannot be told from an absent one here.
QString shown(const std::optional<QString> &text)
{
    return text.value_or(nullText);
}

QString shown(const std::optional<Json> &value)
{
    return json::textForm(value.value_or(nullptr));
}

// A string literal passed to shown would land in this overload, since a pointer converts to bool
// before it converts to an optional.
QString shown(bool flag)
{
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

// "Name(key: value, key: value)"
QString recordText(const char *name, std::initializer_list<std::pair<const char *, QString>> fields)
{
    // Values are joined by concatenation, so a %1 in a message's content stays as it is. Nothing
    // is escaped either: a content of "a, b: c" reads like a further field, so the result is not
    // meant to be split again.
    QStringList parts;
    for (const auto &[key, value] : fields)
        parts << QString::fromLatin1(key) + QStringLiteral(": ") + value;
    return QString::fromLatin1(name) + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Keeps the time's own zone, unlike dateTimeText: a UTC time ends in Z, a local one carries no
// offset.
Json isoOrNull(const std::optional<QDateTime> &time)
{
    if (!time)
        return nullptr;
    return json::toStd(time->toString(Qt::ISODateWithMs));
}

Json textOrNull(const std::optional<QString> &text)
{
    if (!text)
        return nullptr;
    return json::toStd(*text);
}

// An absent number stays null; the defaults 0.5 and 0 that saveMemory writes for importance and
// access count are not applied here.
template <typename T>
Json numberOrNull(const std::optional<T> &number)
{
    if (!number)
        return nullptr;
    return *number;
}

}  // namespace

// Gives local time such as 2024-03-05 09:07:02.045. ChatDatabase::saveMessage cuts 11 characters
// from position 5 for a session title, here "03-05 09:07", so a change of the format changes those
// titles too.
QString dateTimeText(const QDateTime &time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QString textForm(const ChatMessage &message)
{
    return recordText("ChatMessage", {
        {"id", message.id},
        {"role", enumTextForm(message.role)},
        {"content", message.content},
        {"createdAt", shown(message.createdAt)},
        {"sessionId", message.sessionId},
        {"metadata", shown(message.metadata)},
        {"synced", enumTextForm(message.synced)},
    });
}

QString textForm(const ChatSession &session)
{
    return recordText("ChatSession", {
        {"id", session.id},
        {"title", session.title},
        {"createdAt", shown(session.createdAt)},
        {"updatedAt", shown(session.updatedAt)},
        {"isPinned", shown(session.isPinned)},
        {"metadata", nullText},
        {"synced", enumTextForm(session.synced)},
    });
}

// The two numbers pass through JSON so that an absent one prints as JSON null does. The metadata
// is a constant, as the record has none to show.
QString textForm(const AgentMemory &memory)
{
    return recordText("AgentMemory", {
        {"id", memory.id},
        {"type", enumTextForm(memory.type)},
        {"content", memory.content},
        {"sessionId", shown(memory.sessionId)},
        {"createdAt", shown(memory.createdAt)},
        {"expiresAt", shown(memory.expiresAt)},
        {"importance", json::textForm(numberOrNull(memory.importance))},
        {"accessCount", json::textForm(numberOrNull(memory.accessCount))},
        {"lastAccessed", shown(memory.lastAccessed)},
        {"metadata", nullText},
        {"synced", enumTextForm(memory.synced)},
    });
}

QString textForm(const AgentState &state)
{
    return recordText("AgentState", {
        {"id", state.id},
        {"currentIntent", shown(state.currentIntent)},
        {"contextSummary", shown(state.contextSummary)},
        {"userPreferences", shown(state.userPreferences)},
        {"emotionState", shown(state.emotionState)},
        {"conversationStage", shown(state.conversationStage)},
        {"updatedAt", shown(state.updatedAt)},
        {"metadata", nullText},
    });
}

Json toJson(const ChatMessage &message)
{
    // The list becomes an object because each entry is a pair starting with a string; an entry of
    // another shape would make the whole an array. The role is spelled by valueName, as in the
    // database column, and the synced flag is left out.
    return Json{
        {"id", json::toStd(message.id)},
        {"role", json::toStd(valueName(message.role))},
        {"content", json::toStd(message.content)},
        {"createdAt", isoOrNull(message.createdAt)},
        {"session_id", json::toStd(message.sessionId)},
        {"metadata", message.metadata.value_or(nullptr)},
    };
}

Json toJson(const ChatSession &session)
{
    return Json{
        {"id", json::toStd(session.id)},
        {"title", json::toStd(session.title)},
        {"createdAt", isoOrNull(session.createdAt)},
        {"updatedAt", isoOrNull(session.updatedAt)},
        {"is_pinned", session.isPinned},
        {"metadata", nullptr},
    };
}

// Key styles are mixed, expiresAt beside last_accessed, so a reader must use each key exactly as
// spelled here.
Json toJson(const AgentMemory &memory)
{
    return Json{
        {"id", json::toStd(memory.id)},
        {"type", json::toStd(valueName(memory.type))},
        {"content", json::toStd(memory.content)},
        {"session_id", textOrNull(memory.sessionId)},
        {"createdAt", isoOrNull(memory.createdAt)},
        {"expiresAt", isoOrNull(memory.expiresAt)},
        {"importance", numberOrNull(memory.importance)},
        {"access_count", numberOrNull(memory.accessCount)},
        {"last_accessed", isoOrNull(memory.lastAccessed)},
        {"metadata", nullptr},
    };
}
