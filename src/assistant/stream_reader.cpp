#include "assistant/stream_reader.h"

#include "assistant/llm_client_log.h"
#include "assistant/markup_tool_calls.h"
#include "core/app_flavor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace {

const QString modelName = QStringLiteral("deepseek");
constexpr qsizetype minimumHoldBack = 7;

// The length of the longest suffix of `text` that could grow into the
// opening tag.
qsizetype tagPrefixAtEnd(const QString &text)
{
    const QStringView tag(markup::openTag);
    for (qsizetype length = std::min(tag.size(), text.size()); length > 0; --length) {
        if (QStringView(text).right(length) == tag.left(length))
            return length;
    }
    return 0;
}

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

bool isNumberChar(char c)
{
    return std::isdigit(uchar(c)) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

// The payload with every number too large for a double written as null, so
// that one figure out of range loses only itself, not the event.
QByteArray withHugeNumbersAsNull(const QByteArray &payload)
{
    QByteArray out;
    out.reserve(payload.size());
    bool inString = false;
    for (qsizetype i = 0; i < payload.size(); ++i) {
        const char c = payload[i];
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < payload.size())
                out += payload[++i];
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c != '-' && !std::isdigit(uchar(c))) {
            inString = c == '"';
            out += c;
            continue;
        }
        qsizetype end = i + 1;
        while (end < payload.size() && isNumberChar(payload[end]))
            ++end;
        const QByteArray token = payload.mid(i, end - i);
        bool ok = false;
        const double value = token.toDouble(&ok);
        out += ok && std::isfinite(value) ? token : QByteArrayLiteral("null");
        i = end - 1;
    }
    return out;
}

// The call a structured delta adds to: 0 when it names none, none when its
// index is not a count.
std::optional<int> callIndex(const Json &delta)
{
    const auto index = delta.find("index");
    if (index == delta.end())
        return 0;
    if (index->is_number_unsigned() && index->get<quint64>() <= quint64(std::numeric_limits<int>::max()))
        return int(index->get<quint64>());
    return std::nullopt;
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

void StreamReader::feed(const QByteArray &chunk)
{
    if (!connected_) {
        connected_ = true;
        llmlog::info(QStringLiteral("⏱️ HTTP连接建立: %1ms").arg(elapsedMs()));
    }
    // A CRLF reads as a line end and an empty line, which is skipped.
    auto start = chunk.begin();
    while (!error_) {
        const auto end = std::find_if(start, chunk.end(), isLineEnd);
        if (end == chunk.end()) {
            lineRemainder_.append(start, end - start);
            return;
        }
        if (lineRemainder_.isEmpty()) {
            readLine(QByteArrayView(start, end));
        } else {
            lineRemainder_.append(start, end - start);
            readLine(std::exchange(lineRemainder_, QByteArray()));
        }
        start = end + 1;
    }
}

void StreamReader::readLine(QByteArrayView bytes)
{
    const QString text = QString::fromUtf8(bytes);
    const QStringView line = QStringView(text).trimmed();
    if (!line.startsWith(QLatin1String("data:")))
        return;
    const QStringView payload = line.mid(5).trimmed();
    if (payload.isEmpty() || payload == QLatin1String("[DONE]"))
        return;
    const QByteArray utf8 = payload.toUtf8();
    std::optional<Json> event = json::parse(utf8);
    if (!event)
        event = json::parse(withHugeNumbersAsNull(utf8));
    if (event && event->is_object())
        readEvent(*event);
}

void StreamReader::readEvent(const Json &event)
{
    if (const auto it = event.find("error"); it != event.end() && !it->is_null()) {
        handOutPending();
        error_ = errorMessage(*it);
        return;
    }
    if (const auto it = event.find("choices"); it != event.end() && it->is_array() && !it->empty()) {
        const Json &choice = it->front();
        if (choice.is_object()) {
            if (const auto delta = choice.find("delta"); delta != choice.end() && delta->is_object()) {
                if (const auto piece = json::stringAt(*delta, "content"))
                    readContent(*piece);
                if (const auto reasoning = json::stringAt(*delta, "reasoning_content")) {
                    if (!reasoning_)
                        reasoning_.emplace();
                    reasoning_->append(*reasoning);
                }
                if (const auto calls = delta->find("tool_calls"); calls != delta->end())
                    readToolCallDeltas(*calls);
            }
            const auto reason = json::stringAt(choice, "finish_reason");
            if (reason && *reason != QLatin1String("null")) {
                llmlog::info(QStringLiteral("🏁 finish_reason: ") + *reason);
                if (*reason == QLatin1String("length")) {
                    llmlog::warn(QStringLiteral("⚠️ 回复被 max_tokens 截断！考虑增大 max_tokens"));
                    truncated_ = true;
                }
                finishSeen_ = true;
            }
        }
    }
    if (const auto it = event.find("usage"); it != event.end() && it->is_object())
        usage_ = TokenUsage::fromJson(*it);
}

void StreamReader::readContent(const QString &piece)
{
    if (!textSeen_) {
        textSeen_ = true;
        llmlog::info(QStringLiteral("⏱️ 首个文本块到达: %1ms").arg(elapsedMs()));
    }
    pending_ += piece;

    const qsizetype openLength = markup::openTag.size();
    qsizetype open = pending_.indexOf(markup::openTag);
    while (open >= 0) {
        const qsizetype searchFrom = open == 0 ? std::max(closeSearchFrom_, openLength) : open + openLength;
        const qsizetype close = pending_.indexOf(markup::closeTag, searchFrom);
        if (close < 0)
            break;
        for (const MarkupToolCall &call :
             parseMarkupBlock(pending_.mid(open + openLength, close - open - openLength)))
            accumulators_.push_back({std::nullopt, {QString(), call.name, call.arguments}});
        llmlog::info(QStringLiteral("🔧 DSML 流式拦截：解析出工具调用块"));
        pending_.remove(open, close + markup::closeTag.size() - open);
        closeSearchFrom_ = 0;
        open = pending_.indexOf(markup::openTag, open);
    }

    if (open >= 0) {
        handOut(open);
        // The closing tag can only end in text not searched yet.
        closeSearchFrom_ = std::max(openLength, pending_.size() - markup::closeTag.size() + 1);
        return;
    }

    const qsizetype length = pending_.size();
    qsizetype boundary = std::max<qsizetype>(length - std::max(tagPrefixAtEnd(pending_), minimumHoldBack), 0);
    for (qsizetype start = std::max<qsizetype>(boundary - modelName.size() + 1, 0); start < boundary; ++start) {
        if (start + modelName.size() <= length &&
            QStringView(pending_).mid(start, modelName.size()).compare(modelName, Qt::CaseInsensitive) == 0) {
            boundary = start;
            break;
        }
    }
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

void StreamReader::emitText(QString text)
{
    text.replace(modelName, displayName_, Qt::CaseInsensitive);
    content_ += text;
    if (onText_)
        onText_(text);
}

void StreamReader::readToolCallDeltas(const Json &deltas)
{
    if (!deltas.is_array())
        return;
    for (const Json &delta : deltas) {
        if (!delta.is_object())
            continue;
        const std::optional<int> index = callIndex(delta);
        if (!index)
            continue;
        ToolCallRequest &call = accumulator(*index).call;
        if (const auto id = json::stringAt(delta, "id"))
            call.id = *id;
        if (const auto function = delta.find("function"); function != delta.end()) {
            if (const auto name = json::stringAt(*function, "name"))
                call.name = *name;
            if (const auto arguments = json::stringAt(*function, "arguments"))
                call.arguments += *arguments;
        }
    }
}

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
    if (!error_ && !lineRemainder_.isEmpty())
        readLine(std::exchange(lineRemainder_, QByteArray()));
    handOutPending();

    CompletionResult result;
    for (const Accumulator &accumulator : accumulators_)
        result.toolCalls.append(accumulator.call);
    llmlog::info(QStringLiteral("⏱️ 流式接收完成，总耗时: %1ms").arg(elapsedMs()));

    if (content_.isEmpty() && reasoning_ && !reasoning_->isEmpty() && result.toolCalls.isEmpty())
        llmlog::warn(
            QStringLiteral("⚠️ content 为空但 reasoning_content 有 %1 字符，已丢弃不推送给用户")
                .arg(reasoning_->size()));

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
