#pragma once

#include "assistant/completion_result.h"
#include "core/json.h"

#include <QByteArrayView>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One element of "tool_calls" in a streamed delta.
struct ToolCallDelta
{
    std::optional<int> index;  // 0 when the delta names none; none when its index is not a count
    std::optional<std::string_view> id;
    std::optional<std::string_view> name;
    std::optional<std::string_view> arguments;
};

// The members of one chat-completion event that the stream reader uses. A
// member read as text is present only when it is a string; where a key comes
// twice, the later value counts. Texts are UTF-8 and point into the line or
// into the reader that read the event.
struct StreamEvent
{
    std::optional<Json> error;  // a non-null "error" member
    // Of choices[0]:
    std::optional<std::string_view> content;
    std::optional<std::string_view> reasoning;
    std::vector<ToolCallDelta> toolCalls;  // its delta's object elements of "tool_calls"
    std::optional<std::string_view> finishReason;
    std::optional<TokenUsage> usage;  // an object "usage" member

    // Empties the event, keeping its storage for the next.
    void clear();
};

// Reads the lines of the stream. The payload of a "data:" line is checked
// whole as JSON, exactly as strictly as the program's JSON parser checks it,
// but only the members above are decoded; the rare event with an error or a
// usage member is also read as a tree for those.
class StreamEventReader
{
public:
    // The event of one line, without its line end; none for a line that is
    // no "data:" line, for "[DONE]" and for a payload that is not a JSON
    // object. Malformed UTF-8 reads as replacement characters. A payload that
    // does not read is read once more with every number too large for a
    // double as null, so that one figure out of range loses only itself.
    // The event and its texts point into `line` or into this reader, valid
    // until the next read.
    const StreamEvent *read(QByteArrayView line);

private:
    enum class Outcome
    {
        read,
        notAnEvent,
        malformedUtf8,
    };
    Outcome readPayload(QByteArrayView payload);
    Outcome scan(QByteArrayView payload);

    StreamEvent event_;
    QByteArray decoded_;    // a line's payload decoded to be trimmed or mended
    QByteArray rewritten_;  // a payload with its huge numbers as null
    std::string unescaped_;  // the texts that had escapes
};
