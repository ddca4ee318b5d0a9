#pragma once

#include "core/json.h"
#include "data/store/chat_records.h"

#include <QDateTime>
#include <QList>
#include <QString>

// "当前北京时间（UTC+8）：2026年3月5日 09:07（星期四）。请据此…" for the instant.
QString beijingTimeLine(const QDateTime &instant);

// The loop's current-time block from the device's local clock; it names the
// local UTC offset, so it cannot contradict the Beijing-time line.
QString localTimeBlock(const QDateTime &instant);

// The conversation for the model, oldest first: at most the last 100
// messages, from the newest back while their contents stay within 60,000
// characters, the two newest always; {"role", "content"} maps.
Json modelHistory(const QList<ChatMessage> &messages);

