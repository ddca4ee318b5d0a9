/*
 * Converts between the store's records and the server's JSON. The body functions build what is
 * sent, leaving out most optional fields that are unset. The FromServer functions check the shape
 * and the id first, then fill gaps with defaults and mark the record as synced. readableItems
 * checks a whole list before its items are used one by one.
 */
#include "data/store/server_forms.h"

#include "data/store/server_time.h"

#include <QStringList>

namespace {

std::string iso(const QDateTime &time)
{
    // A local time is written without an offset, and parseServerTime by default reads such text
    // back as local time.
    return json::toStd(time.toString(Qt::ISODateWithMs));
}

}  // namespace

Json sessionBody(const ChatSession &session)
{
    return {{"id", json::toStd(session.id)}, {"title", json::toStd(session.title)}};
}

Json messageBody(const ChatMessage &message)
{
    Json body = {{"id", json::toStd(message.id)},
                 {"role", json::toStd(valueName(message.role))},
                 {"content", json::toStd(message.content)}};
    // An unset time is left out of the body rather than sent as null.
    if (message.createdAt)
        body["created_at"] = iso(*message.createdAt);
    if (message.metadata)
        body["metadata"] = *message.metadata;
    return body;
}

Json memoryBody(const AgentMemory &memory)
{
    Json body = {{"type", json::toStd(valueName(memory.type))}, {"content", json::toStd(memory.content)}};
    if (memory.sessionId)
        body["session_id"] = json::toStd(*memory.sessionId);
    if (memory.expiresAt)
        body["expires_at"] = iso(*memory.expiresAt);
    // Unlike the optional fields above, importance is sent even when unset, as 0.5.
    body["importance"] = memory.importance.value_or(0.5);
    return body;
}

std::optional<ChatSession> sessionFromServer(const Json &value, const QDateTime &now, const QString &missingTitle)
{
    if (!value.is_object())
        return std::nullopt;
    const std::optional<QString> id = json::stringAt(value, "id");
    const QString title = json::stringAt(value, "title").value_or(missingTitle);
    // missingTitle stands in only when stringAt gives nothing; a title that is still empty here
    // rejects the session.
    if (!id || id->isEmpty() || title.isEmpty())
        return std::nullopt;
    // Only a JSON true pins the session: a missing field, 1 or "true" reads as not pinned. The
    // type is checked first because get<bool>() throws on other types.
    const auto pinned = value.find("is_pinned");
    return ChatSession{
        .id = *id,
        .title = title,
        .createdAt = parseServerTime(value.value("created_at", Json())).value_or(now),
        .updatedAt = parseServerTime(value.value("updated_at", Json())).value_or(now),
        .isPinned = pinned != value.end() && pinned->is_boolean() && pinned->get<bool>(),
        .synced = SyncStatus::synced,
    };
}

std::optional<ChatMessage> messageFromServer(const Json &value, const QString &sessionId)
{
    if (!value.is_object())
        return std::nullopt;
    const std::optional<QString> id = json::stringAt(value, "id");
    if (!id || id->isEmpty())
        return std::nullopt;
    const Json metadata = value.value("metadata", Json());
    return ChatMessage{
        .id = *id,
        .role = fromValueName<MessageRole>(json::stringAt(value, "role").value_or(QString()))
                    .value_or(MessageRole::user),
        .content = json::stringAt(value, "content").value_or(QString()),
        .createdAt = parseServerTime(value.value("created_at", Json())),
        .sessionId = sessionId,
        .metadata = metadata.is_object() ? std::optional<Json>(metadata) : std::nullopt,
        .synced = SyncStatus::synced,
    };
}

std::optional<QList<Json>> readableItems(Json list)
{
    // An empty array passes and gives an empty list, not none, so callers can tell a server
    // without items from an unreadable answer.
    if (!list.is_array())
        return std::nullopt;
    QList<Json> items;
    items.reserve(qsizetype(list.size()));
    for (Json &item : list) {
        const std::optional<QString> id = item.is_object() ? json::stringAt(item, "id") : std::nullopt;
        if (!id || id->isEmpty())
            return std::nullopt;
        // The list was taken by value, so its items can be moved out; the id was read before the
        // move.
        items << std::move(item);
    }
    return items;
}
