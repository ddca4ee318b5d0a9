#pragma once

#include "core/json.h"
#include "data/store/store_enums.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The records the conversation store keeps. Times are local date-times; the
// metadata of sessions, memories and the agent state is never stored, so
// those records carry none.

struct ChatMessage
{
    QString id{};
    MessageRole role = MessageRole::user;
    QString content{};
    std::optional<QDateTime> createdAt{};
    QString sessionId{};
    std::optional<Json> metadata{};  // a JSON object
    SyncStatus synced = SyncStatus::notSynced;
};

struct ChatSession
{
    QString id{};
    QString title{};
    std::optional<QDateTime> createdAt{};
    std::optional<QDateTime> updatedAt{};
    bool isPinned = false;
    SyncStatus synced = SyncStatus::notSynced;
};

struct AgentMemory
{
    QString id{};
    MemoryType type = MemoryType::working;
    QString content{};
    std::optional<QString> sessionId{};
    std::optional<QDateTime> createdAt{};
    std::optional<QDateTime> expiresAt{};
    std::optional<double> importance{};  // read as 0.5 when absent
    std::optional<qint64> accessCount{};  // read as 0 when absent
    std::optional<QDateTime> lastAccessed{};
    SyncStatus synced = SyncStatus::notSynced;
};

// Metadata key telling whether an assistant reply reports a failed turn
// instead of an answer (a truth value). The engine writes it on every reply it
// stores; replies stored before it existed, and the screen's own entries,
// have none.
inline constexpr const char *failureReplyKey = "failure_reply";

// Metadata key of an assistant reply whose turn is still streaming it (true).
// The engine stores such a reply as it grows and removes the key when the
// turn completes it; a reply that keeps it was cut off by the program ending.
inline constexpr const char *runningReplyKey = "running";

// The one agent state row in use has this id.
inline const QString defaultAgentStateId = QStringLiteral("agent_state_default");

struct AgentState
{
    QString id{};
    std::optional<QString> currentIntent{};
    std::optional<QString> contextSummary{};
    std::optional<Json> userPreferences{};  // a JSON object
    std::optional<QString> emotionState{};
    std::optional<QString> conversationStage{};
    std::optional<QDateTime> updatedAt{};
};

// The forms written into log lines: "ChatMessage(id: …, role: …, …)".
QString textForm(const ChatMessage &message);
QString textForm(const ChatSession &session);
QString textForm(const AgentMemory &memory);
QString textForm(const AgentState &state);

// The map forms handed to other code; times as ISO-8601 text or null.
Json toJson(const ChatMessage &message);
Json toJson(const ChatSession &session);
Json toJson(const AgentMemory &memory);

// A date-time in the standard text form "yyyy-MM-dd HH:mm:ss.zzz" (local time).
QString dateTimeText(const QDateTime &time);
