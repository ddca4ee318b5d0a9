#pragma once

#include "assistant/completion_result.h"
#include "assistant/stream_event.h"
#include "core/clock.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Turns the server-sent events of one streamed chat completion into answer
// text, tool calls, reasoning and usage. Fed with the received bytes as they
// arrive; chunk boundaries may fall anywhere, even inside a character. Lines
// end at LF, CR or CRLF and are found in the bytes; only a line cut by the
// end of a chunk is copied, to be completed by the next. Each line is read
// whole, so malformed UTF-8 reads the same however the stream was cut, and
// only the texts handed out are decoded.
//
// Answer text is handed to onText as soon as it is final: tool calls written
// as markup are cut out of it, and the model's own name is replaced by the
// application's. Only a short tail waits for the next chunk, long enough to
// tell whether a markup tag or the name is forming there.
class StreamReader
{
public:
    // `started` is when the request was sent; the timing log lines count from it.
    StreamReader(const Clock &clock, QDateTime started, std::function<void(const QString &)> onText);

    void feed(QByteArrayView chunk);
    // The message of an error event inside the stream, once one arrived;
    // events after it are not read. The text held back before it is handed
    // out first.
    const std::optional<QString> &error() const { return error_; }
    // Ends the stream: hands out the remaining text and the end note.
    CompletionResult finish();
    // The stream broke off: the text held back is handed out, as before an
    // error event, since it arrived before the break.
    void breakOff();

private:
    struct Accumulator
    {
        std::optional<int> index;  // none for a call written as markup
        ToolCallRequest call;
    };

    void readLine(QByteArrayView bytes);
    void readEvent(const StreamEvent &event);
    void readContent(std::string_view piece);
    void readToolCallDeltas(const std::vector<ToolCallDelta> &deltas);
    Accumulator &accumulator(int index);
    void handOut(qsizetype length);
    void handOutPending();
    void emitText(QString text);
    qint64 elapsedMs() const;

    const Clock &clock_;
    QDateTime started_;
    std::function<void(const QString &)> onText_;
    QString displayName_;

    StreamEventReader events_;
    std::string lineRemainder_;
    QString pending_;
    // While pending_ starts with an unclosed opening tag: where the search
    // for the closing tag resumes, so that a long block is scanned once.
    qsizetype closeSearchFrom_ = 0;
    QString content_;
    std::optional<QString> reasoning_;
    std::optional<TokenUsage> usage_;
    std::vector<Accumulator> accumulators_;  // in order of first use
    std::optional<QString> error_;
    bool connected_ = false;
    bool textSeen_ = false;
    bool finishSeen_ = false;
    bool truncated_ = false;
};
