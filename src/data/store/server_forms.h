#pragma once

#include "data/store/chat_records.h"

// The forms in which records travel to and from the server's conversation
// routes. Times go out as ISO-8601 text and come back through
// parseServerTime.

Json sessionBody(const ChatSession &session);
Json messageBody(const ChatMessage &message);
Json memoryBody(const AgentMemory &memory);

// A server session as a synced local one; none without an id, or without a
// title when missingTitle is empty. Missing times become `now`.
std::optional<ChatSession> sessionFromServer(const Json &value, const QDateTime &now,
                                             const QString &missingTitle = {});
// A server message of the session as a synced local one; none without an
// id. An unknown role reads as user, metadata is kept only when it is an
// object, and a missing time is left to the store (which writes now).
std::optional<ChatMessage> messageFromServer(const Json &value, const QString &sessionId);

// The items of a server list read whole: none when the value is not a list
// or any item is not an object with a non-empty text id, since a list read
// in part cannot tell what the server holds.
std::optional<QList<Json>> readableItems(Json list);
