// The profile and memory context of a turn and the memories written after it.
#include "assistant/agent_service.h"

#include "core/clock.h"
#include "core/log.h"
#include "core/text_cut.h"
#include "data/store/chat_database.h"
#include "data/store/chat_sync_service.h"
#include "data/store/record_id.h"
#include "data/store/store_error.h"
#include "services/auth/current_user.h"

namespace {

// Compared with ">", so a memory of exactly 0.6 is left out, as is one without an importance,
// which counts as 0.5.
constexpr double contextMemoryImportance = 0.6;
constexpr qint64 hourMs = 3'600'000;
// 2,592,000,000 ms, more than a signed 32-bit integer can hold, hence the 64-bit arithmetic.
constexpr qint64 thirtyDaysMs = 30LL * 24 * hourMs;
constexpr qsizetype answerSummaryLength = 100;
const QString turnIntent = QStringLiteral("tool_call");

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

}  // namespace

// Parts are added only when they have text, so the blank line between them never appears without
// content on both sides. With neither a profile nor memories the result is empty.
QString AgentService::buildPreferenceAndMemoryContext()
{
    if (!currentSessionId_)
        return QString();
    QStringList parts;
    if (!services_.currentUser.profileContext.isEmpty())
        parts << services_.currentUser.profileContext;
    QStringList lines;
    // A store failure costs only the memory lines; the profile text gathered above is still
    // returned.
    try {
        for (const AgentMemory &memory : database_.activeWorkingMemories(*currentSessionId_)) {
            if (memory.importance.value_or(0.5) > contextMemoryImportance)
                lines << QStringLiteral("- ") + memory.content;
        }
    } catch (const StoreError &error) {
        logline::warn(QStringLiteral("⚠️ 构建用户偏好上下文失败（不影响对话）: ") +
                      error.message());
    }
    if (!lines.isEmpty())
        parts << QStringLiteral("【对话记忆】\n") + lines.join(QLatin1Char('\n'));
    return parts.join(QStringLiteral("\n\n"));
}

void AgentService::saveTurnMemories(const QString &sessionId, const QString &text, const QString &answer)
{
    if (!database_.getSession(sessionId))
        return;  // deleted during the turn: its answer was not kept either
    // Read once, so both records carry the same creation time and their lifetimes, one hour and
    // thirty days, count from the same moment.
    const QDateTime now = clock_.now();
    // Its importance of 0.7 lies above the context threshold of 0.6, so
    // buildPreferenceAndMemoryContext() can pick it up in later turns of this session while it is
    // active.
    const AgentMemory working{
        .id = newRecordId(),
        .type = MemoryType::working,
        .content = QStringLiteral("用户询问: ") + quoted(text) + QStringLiteral("\n意图: ") + turnIntent,
        .sessionId = sessionId,
        .createdAt = now,
        .expiresAt = now.addMSecs(hourMs),
        .importance = 0.7,
    };
    const AgentMemory episodic{
        .id = newRecordId(),
        .type = MemoryType::episodic,
        .content = QLatin1Char('[') + turnIntent + QStringLiteral("] 用户: ") + quoted(text) +
                   QStringLiteral("\n回复概要: ") + leftUnits(answer, answerSummaryLength) + QStringLiteral("..."),
        .sessionId = sessionId,
        .createdAt = now,
        .expiresAt = now.addMSecs(thirtyDaysMs),
        .importance = 0.8,
    };
    // Each record is stored locally before it is handed to the sync service.
    for (const AgentMemory &memory : {working, episodic}) {
        database_.saveMemory(memory);
        sync_.pushMemory(memory);
    }
    // The new records expire at least an hour after the time read above, so this clears out older
    // ones.
    database_.deleteExpiredMemories();
}
