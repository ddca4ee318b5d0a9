#pragma once

#include "core/json.h"
#include "data/store/chat_records.h"
#include "assistant/tool_execution_step.h"

#include <QList>
#include <QString>

#include <optional>

// Tolerant readers of a message's metadata. Old, partial or damaged metadata
// never fails a caller: each reader states what it gives instead.

// The metadata as a map; none when the message has none or it is no map.
std::optional<Json> metadataMap(const ChatMessage &message);

// The chart entries ("type", "data", for Qi Zheng "detail") of a metadata
// map: "charts" when it is a list (an empty one included), else "chart", else
// an old "qimen_chart" object. Empty when anything is unreadable. The chat and
// the console's session viewer read charts through it.
QList<Json> chartsFromMetadata(const std::optional<Json> &metadata);
// chartsFromMetadata of the message's metadata.
QList<Json> chartEntries(const ChatMessage &message);

// None without "tool_steps"; an empty list for an empty or null value. A list
// with one unreadable element gives none and logs the error.
std::optional<QList<ToolExecutionStep>> toolSteps(const ChatMessage &message);

// "HH:mm:ss" of an ISO-8601 date-time text as written (no zone conversion);
// the text itself when it is no date-time.
QString formatClockTime(const QString &timestamp);

// An assistant message whose metadata holds no "token_usage".
bool needsTokenBackfill(const ChatMessage &message);

// Whether a reply text reads as a failed turn (one of the engine's failure
// phrases anywhere in it).
bool isFailureReply(const QString &text);

// A reply whose turn never completed it: the program ended while it
// streamed (it is still marked running).
bool isInterruptedReply(const ChatMessage &message);

// Whether a stored reply reports a failed turn: an interrupted reply does;
// otherwise the engine's flag when the metadata carries it, the text rule
// for replies stored without it.
bool isFailedReply(const ChatMessage &message);

// The text a stored message shows: an interrupted reply ends with the note
// that the answer broke off with its connection, in a paragraph of its own.
QString shownMessageText(const ChatMessage &message);
