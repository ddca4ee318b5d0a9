/*
 * Derives charts, tool steps and the state of a reply from a message's stored metadata. The
 * readers that take a message get its map through metadataMap(), so metadata that is no object
 * counts as absent. The reply checks build on each other: isFailedReply() asks
 * isInterruptedReply() first, then the stored flag, then the text, and shownMessageText() uses the
 * same interruption check.
 */
#include "ui/chat/chat_message_metadata.h"

#include "assistant/model_error.h"
#include "core/log.h"

#include <QDateTime>
#include <QStringList>

std::optional<Json> metadataMap(const ChatMessage &message)
{
    if (!message.metadata || !message.metadata->is_object())
        return std::nullopt;
    return message.metadata;
}

QList<Json> chartsFromMetadata(const std::optional<Json> &metadata)
{
    if (!metadata || !metadata->is_object())
        return {};
    // A list ends the search even when empty; a "charts" of another type is passed over and
    // "chart" is tried.
    if (const auto charts = metadata->find("charts"); charts != metadata->end() && charts->is_array()) {
        QList<Json> entries;
        for (const Json &entry : *charts) {
            // One entry that is no object discards the whole list, with no fallback to "chart".
            if (!entry.is_object())
                return {};
            entries.append(entry);
        }
        return entries;
    }
    if (const auto chart = metadata->find("chart"); chart != metadata->end() && chart->is_object())
        return {*chart};
    // The old form holds the bare data, so it is wrapped as type and data to give callers the same
    // shape as the newer entries.
    if (const auto qimen = metadata->find("qimen_chart"); qimen != metadata->end() && qimen->is_object())
        return {Json{{"type", "qimen"}, {"data", *qimen}}};
    return {};
}

QList<Json> chartEntries(const ChatMessage &message)
{
    return chartsFromMetadata(metadataMap(message));
}

std::optional<QList<ToolExecutionStep>> toolSteps(const ChatMessage &message)
{
    const auto metadata = metadataMap(message);
    if (!metadata || !metadata->contains("tool_steps"))
        return std::nullopt;
    const Json &value = (*metadata)["tool_steps"];
    if (value.is_null())
        return QList<ToolExecutionStep>{};
    try {
        // Thrown to the handler below, so a value of the wrong type is logged and refused in the
        // same way as an unreadable element.
        if (!value.is_array())
            throw ToolStepFormatError("tool_steps is not a list");
        QList<ToolExecutionStep> steps;
        for (const Json &element : value)
            steps.append(ToolExecutionStep::fromJson(element));
        return steps;
    } catch (const ToolStepFormatError &error) {
        logline::warn(QStringLiteral("工具步骤解析错误: ") + QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

QString formatClockTime(const QString &timestamp)
{
    // "2024-05-01T08:03:09.120" gives "08:03:09". Trimming serves the parsing only: a text that
    // does not parse is returned with its spaces.
    const QDateTime time = QDateTime::fromString(timestamp.trimmed(), Qt::ISODateWithMs);
    if (!time.isValid())
        return timestamp;
    return time.toString(QStringLiteral("HH:mm:ss"));
}

bool needsTokenBackfill(const ChatMessage &message)
{
    if (message.role != MessageRole::assistant)
        return false;
    const auto metadata = metadataMap(message);
    // Only the key's presence counts, so a null "token_usage" needs no backfill either.
    return !metadata || !metadata->contains("token_usage");
}

bool isFailureReply(const QString &text)
{
    static const QStringList phrases = {
        QStringLiteral("抱歉，"),           QStringLiteral("An error occurred"),
        QStringLiteral("Network connection"), QStringLiteral("Request timed out"),
        QStringLiteral("Too many requests"), QStringLiteral("Server is temporarily"),
        QStringLiteral("工具调用失败"),
    };
    // Matching is case-sensitive and finds a phrase at any position, not just at the start.
    for (const QString &phrase : phrases) {
        if (text.contains(phrase))
            return true;
    }
    return false;
}

bool isInterruptedReply(const ChatMessage &message)
{
    const auto metadata = metadataMap(message);
    if (message.role != MessageRole::assistant || !metadata)
        return false;
    const auto flag = metadata->find(runningReplyKey);
    // Only a boolean true counts; a number or a text under this key leaves the reply
    // uninterrupted.
    return flag != metadata->end() && flag->is_boolean() && flag->get<bool>();
}

bool isFailedReply(const ChatMessage &message)
{
    // Comes before the flag, so a stored false cannot hide an interruption.
    if (isInterruptedReply(message))
        return true;
    if (const auto metadata = metadataMap(message)) {
        // A boolean flag settles it both ways: false wins even if the text holds a failure phrase.
        // A flag of another type is ignored and the text decides.
        if (const auto flag = metadata->find(failureReplyKey); flag != metadata->end() && flag->is_boolean())
            return flag->get<bool>();
    }
    return isFailureReply(message.content);
}

QString shownMessageText(const ChatMessage &message)
{
    if (!isInterruptedReply(message))
        return message.content;
    // The note is added to the returned text only; the message's content stays as stored.
    return message.content + QStringLiteral("\n\n") + connectionDroppedText();
}
