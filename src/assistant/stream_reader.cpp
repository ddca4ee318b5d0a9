/*
 * Splits the received bytes into lines and routes what each event carries: feed() passes lines
 * through readLine() to readEvent(), which sends answer text to readContent() and call deltas to
 * accumulators_. Text waits in pending_ until readContent() finds how much of it is final, and
 * leaves through emitText(), which keeps content_ and the callback in step. finish() comes last:
 * it reads an unterminated last line, flushes pending_ and builds the result from the collected
 * state.
 */
#include "assistant/stream_reader.h"

#include "assistant/llm_client_log.h"
#include "assistant/markup_tool_calls.h"
#include "core/app_flavor.h"
#include "core/utf8.h"

#include <QStringMatcher>

#include <algorithm>
#include <cstring>

namespace {

const QString modelName = QStringLiteral("deepseek");
// One less than the 8 characters of modelName: the longest beginning of the name that can still be
// incomplete at the end of the waiting text. A longer name needs a larger value.
constexpr qsizetype minimumHoldBack = 7;

// The length of the longest suffix of `text` that could grow into the
// opening tag.
qsizetype tagPrefixAtEnd(QStringView text)
{
    const QStringView tag(markup::openTag);
    for (qsizetype start = std::max<qsizetype>(text.size() - tag.size(), 0); start < text.size(); ++start) {
        if (text[start] == tag.front() && tag.startsWith(text.sliced(start)))
            return text.size() - start;
    }
    return 0;
}

// Whether the model's name, in any case, starts at `start`.
bool nameAt(QStringView text, qsizetype start)
{
    // Only 'D' folds to 'd', so most starts are ruled out by their first letter.
    return start + modelName.size() <= text.size() && (text[start] == u'd' || text[start] == u'D') &&
           text.sliced(start, modelName.size()).compare(modelName, Qt::CaseInsensitive) == 0;
}

// Where the next line ends: the first LF or CR from `from`, or none. `cr`
// is null before the first search, then the next CR or `end`: it is
// searched again only once passed, so a chunk without CRs is searched once.
const char *lineEnd(const char *from, const char *end, const char *&cr)
{
    // On a few bytes a plain look beats two library calls.
    constexpr qsizetype shortSpan = 16;
    if (end - from <= shortSpan) {
        // Both line ends sort below every printable character.
        for (; from != end; ++from) {
            if (uchar(*from) <= '\r' && (*from == '\n' || *from == '\r'))
                return from;
        }
        return nullptr;
    }
    if (!cr || cr < from)
        cr = static_cast<const char *>(std::memchr(from, '\r', size_t(end - from)));
    if (!cr)
        cr = end;
    // The search for LF stops at the CR, so whichever comes first wins: with a CR at 20 and an LF
    // at 30, only the 20 bytes before the CR are searched and the CR is returned.
    const auto *lf = static_cast<const char *>(std::memchr(from, '\n', size_t(cr - from)));
    const char *found = lf ? lf : cr;
    return found == end ? nullptr : found;
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString errorMessage(const Json &error)
{
    if (const auto message = json::stringAt(error, "message"))
        return *message;
    return json::textForm(error);
}

struct EndNote
{
    QString text;
    QString log;
};

// Picks the note for an answer without tool calls. Text with a finish reason other than the length
// limit needs none; an answer without text gets one in every case, even after a normal finish.
std::optional<EndNote> endNote(bool hasContent, bool truncated, bool finishSeen)
{
    if (hasContent && truncated)
        return EndNote{
            QStringLiteral("\n\n（注：本段回复因达到输出长度上限而被截断。如需完整分析，请回复\"继续\"让我接着写。）"),
            QStringLiteral("⚠️ 已追加截断提示")};
    if (hasContent && !finishSeen)
        return EndNote{QStringLiteral("\n\n（注：本段回复似乎被中途中断，可能不完整。请回复\"继续\"让我接着写。）"),
                       QStringLiteral("⚠️ 流未携带 finish_reason，判定为中途中断，已追加提示")};
    if (hasContent)
        return std::nullopt;
    if (truncated)
        return EndNote{
            QStringLiteral("\n\n（注：本次思考过程占满了输出额度，正文未能生成。请重试一次，或把问题拆小一些再问。）"),
            QStringLiteral("⚠️ content 为空（truncated=true），已追加兜底提示")};
    return EndNote{QStringLiteral("\n\n（注：本次未返回内容，请重试一次。）"),
                   QStringLiteral("⚠️ content 为空（truncated=false），已追加兜底提示")};
}

}  // namespace

StreamReader::StreamReader(const Clock &clock, QDateTime started, std::function<void(const QString &)> onText)
    : clock_(clock), started_(std::move(started)), onText_(std::move(onText)), displayName_(appDisplayName())
{
}

qint64 StreamReader::elapsedMs() const
{
    return started_.msecsTo(clock_.now());
}

// Of a chunk "data: a\ndata: b" the first line is read in place, while "data: b" waits in
// lineRemainder_ for its line end or for finish().
void StreamReader::feed(QByteArrayView chunk)
{
    if (!connected_) {
        connected_ = true;
        llmlog::info(QStringLiteral("⏱️ HTTP连接建立: %1ms").arg(elapsedMs()));
    }
    if (chunk.isEmpty())
        return;
    // A CRLF reads as a line end and an empty line, which is skipped.
    const char *start = chunk.data();
    const char *const end = start + chunk.size();
    const char *cr = nullptr;
    while (!error_) {
        const char *const lineEnd = ::lineEnd(start, end, cr);
        if (!lineEnd) {
            lineRemainder_.append(start, size_t(end - start));
            return;
        }
        if (lineRemainder_.empty()) {
            readLine(QByteArrayView(start, lineEnd));
        } else {
            lineRemainder_.append(start, size_t(lineEnd - start));
            readLine(QByteArrayView(lineRemainder_.data(), qsizetype(lineRemainder_.size())));
            // Cleared only after reading, since the event's texts may point into these bytes.
            lineRemainder_.clear();
        }
        start = lineEnd + 1;
    }
}

void StreamReader::readLine(QByteArrayView bytes)
{
    if (const StreamEvent *event = events_.read(bytes))
        readEvent(*event);
}

void StreamReader::readEvent(const StreamEvent &event)
{
    if (event.error) {
        handOutPending();
        error_ = errorMessage(*event.error);
        return;
    }
    if (event.content)
        readContent(*event.content);
    if (event.reasoning) {
        if (!reasoning_)
            reasoning_.emplace();
        utf8::append(*reasoning_, *event.reasoning);
    }
    readToolCallDeltas(event.toolCalls);
    // A finish reason sent as the text "null" does not count and leaves finishSeen_ false.
    if (event.finishReason && *event.finishReason != "null") {
        const QString reason = fromUtf8(*event.finishReason);
        llmlog::info(QStringLiteral("🏁 finish_reason: ") + reason);
        if (reason == QLatin1String("length")) {
            llmlog::warn(QStringLiteral("⚠️ 回复被 max_tokens 截断！考虑增大 max_tokens"));
            truncated_ = true;
        }
        finishSeen_ = true;
    }
    if (event.usage)
        usage_ = event.usage;
}

void StreamReader::readContent(std::string_view piece)
{
    if (!textSeen_) {
        textSeen_ = true;
        llmlog::info(QStringLiteral("⏱️ 首个文本块到达: %1ms").arg(elapsedMs()));
    }
    utf8::append(pending_, piece);

    const qsizetype openLength = markup::openTag.size();
    // Built once: the text waiting is searched for the tag on every event.
    static const QStringMatcher openTag(markup::openTag);
    qsizetype open = openTag.indexIn(pending_);
    while (open >= 0) {
        // Only a block at position 0 can have been searched before, as its earlier search handed
        // out the text in front of it. The maximum keeps the search behind the opening tag while
        // closeSearchFrom_ is still 0.
        const qsizetype searchFrom = open == 0 ? std::max(closeSearchFrom_, openLength) : open + openLength;
        const qsizetype close = pending_.indexOf(markup::closeTag, searchFrom);
        if (close < 0)
            break;
        // Calls from markup get no index, so accumulator() never matches one to a streamed delta.
        for (const MarkupToolCall &call :
             parseMarkupBlock(pending_.mid(open + openLength, close - open - openLength)))
            accumulators_.push_back({std::nullopt, {QString(), call.name, call.arguments}});
        llmlog::info(QStringLiteral("🔧 DSML 流式拦截：解析出工具调用块"));
        pending_.remove(open, close + markup::closeTag.size() - open);
        closeSearchFrom_ = 0;
        open = openTag.indexIn(pending_, open);
    }

    if (open >= 0) {
        // Handing out first moves the tag to position 0, which closeSearchFrom_ relies on. With a
        // closing tag of 10 characters and 50 waiting, the next search starts at 41, as the last 9
        // may be the tag's beginning.
        handOut(open);
        // The closing tag can only end in text not searched yet.
        closeSearchFrom_ = std::max(openLength, pending_.size() - markup::closeTag.size() + 1);
        return;
    }

    const qsizetype length = pending_.size();
    // Holds back a possible tag start or 7 characters, whichever is longer. The loop then looks
    // for a name lying across the boundary: with 5 characters before a complete name at the end,
    // 13 wait, the boundary falls at 6, the name is found at 5 and just those 5 go out.
    qsizetype boundary = std::max<qsizetype>(length - std::max(tagPrefixAtEnd(pending_), minimumHoldBack), 0);
    for (qsizetype start = std::max<qsizetype>(boundary - modelName.size() + 1, 0); start < boundary; ++start) {
        if (nameAt(pending_, start)) {
            boundary = start;
            break;
        }
    }
    // A character outside the BMP takes two UTF-16 units; the boundary moves behind the second so
    // that no text ends in half a character.
    if (boundary > 0 && pending_.at(boundary - 1).isHighSurrogate())
        ++boundary;
    handOut(boundary);
}

void StreamReader::handOut(qsizetype length)
{
    if (length <= 0)
        return;
    emitText(pending_.left(length));
    pending_.remove(0, length);
}

// Flushes without holding anything back, for when no more text will follow. A block still unclosed
// is dropped with its opening tag, while a mere beginning of the tag goes out as text. A second
// call finds pending_ empty and emits nothing.
void StreamReader::handOutPending()
{
    if (const qsizetype open = pending_.indexOf(markup::openTag); open >= 0)
        pending_.truncate(open);
    if (!pending_.isEmpty())
        emitText(std::exchange(pending_, QString()));
}

void StreamReader::breakOff()
{
    handOutPending();
}

// The one place where content_ grows. The name is replaced within one text at a time, so callers
// must not split it between two.
void StreamReader::emitText(QString text)
{
    // Replacing searches with a matcher built for each call; most texts
    // have no name to replace.
    static const QStringMatcher name(modelName, Qt::CaseInsensitive);
    if (name.indexIn(text) >= 0)
        text.replace(modelName, displayName_, Qt::CaseInsensitive);
    content_ += text;
    if (onText_)
        onText_(text);
}

// Id and name replace what was there, but arguments are appended: the pieces {"a": and 1} for one
// index join to {"a":1}.
void StreamReader::readToolCallDeltas(const std::vector<ToolCallDelta> &deltas)
{
    for (const ToolCallDelta &delta : deltas) {
        if (!delta.index)
            continue;
        ToolCallRequest &call = accumulator(*delta.index).call;
        if (delta.id)
            call.id = fromUtf8(*delta.id);
        if (delta.name)
            call.name = fromUtf8(*delta.name);
        if (delta.arguments)
            utf8::append(call.arguments, *delta.arguments);
    }
}

// Finds the call of this index or adds it. Adding may move the vector's elements, so the reference
// holds only until the next addition.
StreamReader::Accumulator &StreamReader::accumulator(int index)
{
    const auto it = std::find_if(accumulators_.begin(), accumulators_.end(),
                                 [index](const Accumulator &a) { return a.index == index; });
    if (it != accumulators_.end())
        return *it;
    return accumulators_.emplace_back(Accumulator{index, {}});
}

CompletionResult StreamReader::finish()
{
    // The last line may come without its line end.
    if (!error_ && !lineRemainder_.empty()) {
        readLine(QByteArrayView(lineRemainder_.data(), qsizetype(lineRemainder_.size())));
        lineRemainder_.clear();
    }
    handOutPending();

    CompletionResult result;
    for (const Accumulator &accumulator : accumulators_)
        result.toolCalls.append(accumulator.call);
    llmlog::info(QStringLiteral("⏱️ 流式接收完成，总耗时: %1ms").arg(elapsedMs()));

    if (content_.isEmpty() && reasoning_ && !reasoning_->isEmpty() && result.toolCalls.isEmpty())
        llmlog::warn(
            QStringLiteral("⚠️ content 为空但 reasoning_content 有 %1 字符，已丢弃不推送给用户")
                .arg(reasoning_->size()));

    // An answer made of tool calls may well have no text, so it gets no note. The note goes
    // through emitText() and thus reaches both the callback and the result's content.
    if (result.toolCalls.isEmpty()) {
        if (const auto note = endNote(!content_.isEmpty(), truncated_, finishSeen_)) {
            llmlog::warn(note->log);
            emitText(note->text);
        }
    }
    result.content = content_;
    result.reasoning = reasoning_;
    result.usage = usage_;
    return result;
}
