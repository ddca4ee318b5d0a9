#pragma once

#include "assistant/completion_result.h"
#include "assistant/tool_execution_step.h"
#include "core/json.h"
#include "data/store/chat_records.h"

#include <QList>
#include <QString>

#include <optional>

// The answer text as stored: short summary blocks removed, long ones kept
// without their markers, lone markers removed; "（本次未返回内容，请重试一次。）"
// when nothing is left.
QString storedAnswerText(const QString &reply);
// The summary the model marked in its reply; empty when none.
QString replySummary(const QString &reply);

// "charts", "chart", "tool_steps" (with includeToolSteps), "token_usage" and
// "jyotish_summary", each when it applies; none when nothing does.
std::optional<Json> answerMetadata(const QList<ToolExecutionStep> &steps, bool includeToolSteps,
                                   const std::optional<TokenUsage> &usage, const QString &summary);

// The summaries of the last four earlier Jyotish volumes of the
// conversation, for the model to stay consistent across volumes; empty when
// there are none.
QString buildEarlierVolumeSummaries(const QList<ChatMessage> &history);
