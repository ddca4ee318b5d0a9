#include "assistant/stream_event.h"

#include "core/utf8.h"

#include <QString>

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

bool isNumberChar(char c)
{
    return std::isdigit(uchar(c)) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

// The payload with every number too large for a double written as null.
QByteArray withHugeNumbersAsNull(QByteArrayView payload)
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
        const QByteArrayView token = payload.sliced(i, end - i);
        bool ok = false;
        const double value = token.toDouble(&ok);
        out += ok && std::isfinite(value) ? token : QByteArrayView("null");
        i = end - 1;
    }
    return out;
}

bool isAscii(char c)
{
    return uchar(c) < 0x80;
}

// The trimmed payload of a line that is ASCII at both ends and at the start
// of its payload, which is what servers send; empty for such a line that is
// no "data:" line. None for any other line: it is decoded to be trimmed.
std::optional<QByteArrayView> plainPayload(QByteArrayView line)
{
    const QByteArrayView trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return QByteArrayView();
    if (!isAscii(trimmed.front()) || !isAscii(trimmed.back()))
        return std::nullopt;
    if (!trimmed.startsWith("data:"))
        return QByteArrayView();
    const QByteArrayView payload = trimmed.sliced(5).trimmed();
    if (!payload.isEmpty() && !isAscii(payload.front()))
        return std::nullopt;
    return payload;
}

// The payload of a line decoded whole, so that Unicode spaces at its ends are
// trimmed and malformed sequences replaced; empty when it is no "data:" line.
QByteArray decodedPayload(QByteArrayView line)
{
    const QString text = QString::fromUtf8(line);
    const QStringView trimmed = QStringView(text).trimmed();
    if (!trimmed.startsWith(QLatin1String("data:")))
        return QByteArray();
    return trimmed.sliced(5).trimmed().toUtf8();
}

void appendUtf8(std::string &out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// For a number a double cannot hold: whether it is too large rather than
// too small. Written as 0.DIGITS times ten to the power k, it is too large
// exactly when k > 0.
bool tooLarge(std::string_view number)
{
    size_t at = number.front() == '-' ? 1 : 0;
    long long power = 0;
    bool significant = false;
    for (; at < number.size() && isDigit(number[at]); ++at) {
        significant = significant || number[at] != '0';
        power += significant ? 1 : 0;
    }
    if (at < number.size() && number[at] == '.') {
        for (++at; at < number.size() && isDigit(number[at]); ++at) {
            significant = significant || number[at] != '0';
            power -= significant ? 0 : 1;
        }
    }
    long long exponent = 0;
    if (at < number.size()) {
        const bool negative = number[++at] == '-';
        at += number[at] == '-' || number[at] == '+' ? 1 : 0;
        for (; at < number.size(); ++at)
            exponent = std::min<long long>(exponent * 10 + (number[at] - '0'), 1'000'000'000);
        exponent = negative ? -exponent : exponent;
    }
    return power + exponent > 0;
}

// Whether a key is the given name. Inline and byte by byte: keys are short,
// and a library comparison per key cost more than the rest of its reading.
bool is(std::string_view key, std::string_view name)
{
    if (key.size() != name.size())
        return false;
    for (size_t i = 0; i < key.size(); ++i) {
        if (key[i] != name[i])
            return false;
    }
    return true;
}

// One pass over a payload: checks it as the program's JSON parser would and
// reads the event's members on the way; where a key comes twice, the later
// value replaces what the earlier one gave.
class EventScanner
{
public:
    EventScanner(QByteArrayView text, std::string &unescaped)
        : at_(text.data()), end_(text.data() + text.size()), unescaped_(unescaped)
    {
        unescaped_.clear();
        // Unescaped texts are never longer than written ones, so the views
        // into this buffer stay put.
        unescaped_.reserve(size_t(text.size()));
    }

    bool malformedUtf8() const { return malformedUtf8_; }
    bool needsTree() const { return needsTree_; }

    // False unless the text is one JSON object and nothing else.
    bool readEvent(StreamEvent &event)
    {
        // A byte order mark may lead the text, before any space.
        if (peek('\xEF') && !literal("\xEF\xBB\xBF"))
            return false;
        space();
        if (!peek('{'))
            return false;
        const bool read = members([&](std::string_view key) {
            if (is(key, "choices"))
                return readChoices(event);
            needsTree_ = needsTree_ || is(key, "error") || is(key, "usage");
            return skip();
        });
        space();
        return read && at_ == end_;
    }

private:
    Q_ALWAYS_INLINE void space()
    {
        // Servers send compact text: most calls find no space at all.
        if (at_ != end_ && uchar(*at_) <= ' ')
            skipSpaces();
    }

    void skipSpaces()
    {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\t' || *at_ == '\n' || *at_ == '\r'))
            ++at_;
    }

    bool peek(char c) const { return at_ != end_ && *at_ == c; }

    Q_ALWAYS_INLINE bool take(char c)
    {
        space();
        if (!peek(c))
            return false;
        ++at_;
        return true;
    }

    // The members of the object at `at_`; `read(key)` reads each value.
    template <typename Read>
    bool members(Read &&read)
    {
        ++at_;
        if (take('}'))
            return true;
        do {
            space();
            std::optional<std::string_view> key;
            if (!peek('"') || !string(&key) || !take(':'))
                return false;
            space();
            if (!read(*key))
                return false;
        } while (take(','));
        return take('}');
    }

    // The elements of the array at `at_`; `read()` reads each.
    template <typename Read>
    bool elements(Read &&read)
    {
        ++at_;
        if (take(']'))
            return true;
        do {
            space();
            if (!read())
                return false;
        } while (take(','));
        return take(']');
    }

    // The string at `at_`, into `text` when given: in place when it has no
    // escapes, else unescaped.
    bool string(std::optional<std::string_view> *text)
    {
        const char *const start = ++at_;
        if (!plainRun())
            return false;
        if (!peek('"'))
            return escapedString(start, text);
        if (text)
            *text = std::string_view(start, size_t(at_ - start));
        ++at_;
        return true;
    }

    // The rest of a string that holds an escape at `at_`, unescaped. Out of
    // line, so that the common string without one stays small.
    Q_NEVER_INLINE bool escapedString(const char *start, std::optional<std::string_view> *text)
    {
        const size_t from = unescaped_.size();
        unescaped_.append(start, size_t(at_ - start));
        while (peek('\\')) {
            if (!escape())
                return false;
            const char *const run = at_;
            if (!plainRun())
                return false;
            unescaped_.append(run, size_t(at_ - run));
        }
        if (!peek('"'))
            return false;
        if (text)
            *text = std::string_view(unescaped_).substr(from);
        ++at_;
        return true;
    }

    // Passes over string characters up to a quote or a backslash; false at
    // a control character, at malformed UTF-8 or at the end of the text.
    bool plainRun()
    {
        while (true) {
            skipPlainAscii();
            if (at_ == end_)
                return false;
            const uchar c = uchar(*at_);
            if (c == '"' || c == '\\')
                return true;
            if (c < 0x20)
                return false;
            if (c < 0x80) {
                ++at_;
                continue;
            }
            // Text in other scripts runs in longer sequences back to back.
            do {
                const int length =
                    utf8::sequenceLength(reinterpret_cast<const uchar *>(at_), reinterpret_cast<const uchar *>(end_));
                if (length == 0) {
                    malformedUtf8_ = true;
                    return false;
                }
                at_ += length;
            } while (at_ != end_ && uchar(*at_) >= 0x80);
        }
    }

    // Eight bytes at a time up to the first that can be special: a quote, a
    // backslash, a control character or a byte of a longer sequence. Stops
    // short of the last seven bytes, which are looked at one by one, as all
    // are on machines that store words the other way round.
    void skipPlainAscii()
    {
        if constexpr (std::endian::native == std::endian::little) {
            constexpr quint64 ones = 0x0101010101010101, highs = 0x8080808080808080;
            const auto hasZeroByte = [](quint64 word) { return (word - ones) & ~word & highs; };
            while (end_ - at_ >= 8) {
                quint64 word;
                std::memcpy(&word, at_, 8);
                // Each term flags its first matching byte exactly; a flag
                // above a true one may be false, so only the first counts.
                const quint64 special = hasZeroByte(word ^ (ones * '"')) | hasZeroByte(word ^ (ones * '\\')) |
                                        ((word - ones * 0x20) & ~word & highs) | (word & highs);
                if (special) {
                    at_ += std::countr_zero(special) / 8;
                    return;
                }
                at_ += 8;
            }
        }
    }

    bool escape()
    {
        if (end_ - at_ < 2)
            return false;
        const char c = at_[1];
        at_ += 2;
        static constexpr std::string_view from = "\"\\/bfnrt", to = "\"\\/\b\f\n\r\t";
        if (const size_t simple = from.find(c); simple != std::string_view::npos) {
            unescaped_ += to[simple];
            return true;
        }
        if (c != 'u')
            return false;
        std::optional<char32_t> code = hex4();
        if (!code || (*code >= 0xDC00 && *code <= 0xDFFF))
            return false;
        if (*code >= 0xD800 && *code <= 0xDBFF) {
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u')
                return false;
            at_ += 2;
            const std::optional<char32_t> low = hex4();
            if (!low || *low < 0xDC00 || *low > 0xDFFF)
                return false;
            code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
        }
        appendUtf8(unescaped_, *code);
        return true;
    }

    std::optional<char32_t> hex4()
    {
        if (end_ - at_ < 4)
            return std::nullopt;
        char32_t code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *at_++;
            const char lower = char(c | 0x20);
            const int digit = isDigit(c) ? c - '0' : lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
            if (digit < 0)
                return std::nullopt;
            code = code * 16 + char32_t(digit);
        }
        return code;
    }

    // The number at `at_`. A whole number without a sign that fits an int
    // becomes `index` when given.
    bool number(std::optional<int> *index)
    {
        const char *const start = at_;
        at_ += peek('-') ? 1 : 0;
        if (peek('0')) {
            ++at_;
        } else if (at_ != end_ && isDigit(*at_)) {
            while (at_ != end_ && isDigit(*at_))
                ++at_;
        } else {
            return false;
        }
        bool whole = true;
        if (peek('.')) {
            ++at_;
            if (at_ == end_ || !isDigit(*at_))
                return false;
            while (at_ != end_ && isDigit(*at_))
                ++at_;
            whole = false;
        }
        if (peek('e') || peek('E')) {
            ++at_;
            at_ += peek('+') || peek('-') ? 1 : 0;
            if (at_ == end_ || !isDigit(*at_))
                return false;
            while (at_ != end_ && isDigit(*at_))
                ++at_;
            whole = false;
        }
        const std::string_view written(start, size_t(at_ - start));
        if (index) {
            index->reset();
            if (whole && written.front() != '-' && written.size() <= 10) {
                long long value = 0;
                for (const char digit : written)
                    value = value * 10 + (digit - '0');
                if (value <= std::numeric_limits<int>::max())
                    *index = int(value);
            }
        }
        // Whole numbers of up to 19 digits fit a 64-bit integer; any other
        // number is read as a double, which must be finite.
        if (whole && at_ - start <= 19)
            return true;
        double value = 0;
        const auto [end, error] = std::from_chars(start, at_, value);
        return error == std::errc() || (error == std::errc::result_out_of_range && !tooLarge(written));
    }

    bool literal(std::string_view word)
    {
        if (size_t(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }

    // Checks the value at `at_` without reading it. Containers are followed
    // with a stack of their kinds rather than by recursion, so that any depth
    // reads.
    bool skip()
    {
        // Most values passed over are strings, which need no stack.
        if (peek('"'))
            return string(nullptr);
        std::vector<bool> inObject;  // innermost last
        while (true) {
            if (at_ == end_)
                return false;
            if (*at_ == '{' || *at_ == '[') {
                const bool object = *at_ == '{';
                ++at_;
                if (!take(object ? '}' : ']')) {
                    inObject.push_back(object);
                    space();
                    if (object && !key())
                        return false;
                    continue;
                }
            } else if (!scalar()) {
                return false;
            }
            // A value ends here: close what ends with it, then go on to the next.
            while (true) {
                if (inObject.empty())
                    return true;
                if (take(',')) {
                    space();
                    if (inObject.back() && !key())
                        return false;
                    break;
                }
                if (!take(inObject.back() ? '}' : ']'))
                    return false;
                inObject.pop_back();
            }
        }
    }

    // A key and its colon, up to the value.
    bool key()
    {
        if (!peek('"') || !string(nullptr) || !take(':'))
            return false;
        space();
        return true;
    }

    bool scalar()
    {
        switch (*at_) {
        case '"':
            return string(nullptr);
        case 't':
            return literal("true");
        case 'f':
            return literal("false");
        case 'n':
            return literal("null");
        default:
            return number(nullptr);
        }
    }

    bool readText(std::optional<std::string_view> &text)
    {
        text.reset();
        return peek('"') ? string(&text) : skip();
    }

    bool readIndex(std::optional<int> &index)
    {
        index.reset();
        return peek('-') || (at_ != end_ && isDigit(*at_)) ? number(&index) : skip();
    }

    bool readFunction(ToolCallDelta &call)
    {
        call.name.reset();
        call.arguments.reset();
        if (!peek('{'))
            return skip();
        return members([&](std::string_view key) {
            if (is(key, "name"))
                return readText(call.name);
            if (is(key, "arguments"))
                return readText(call.arguments);
            return skip();
        });
    }

    bool readToolCall(ToolCallDelta &call)
    {
        return members([&](std::string_view key) {
            if (is(key, "index"))
                return readIndex(call.index);
            if (is(key, "id"))
                return readText(call.id);
            if (is(key, "function"))
                return readFunction(call);
            return skip();
        });
    }

    bool readToolCalls(std::vector<ToolCallDelta> &calls)
    {
        calls.clear();
        if (!peek('['))
            return skip();
        return elements([&] {
            if (!peek('{'))
                return skip();
            return readToolCall(calls.emplace_back(ToolCallDelta{0, {}, {}, {}}));
        });
    }

    bool readDelta(StreamEvent &event)
    {
        event.content.reset();
        event.reasoning.reset();
        event.toolCalls.clear();
        if (!peek('{'))
            return skip();
        return members([&](std::string_view key) {
            if (is(key, "content"))
                return readText(event.content);
            if (is(key, "reasoning_content"))
                return readText(event.reasoning);
            if (is(key, "tool_calls"))
                return readToolCalls(event.toolCalls);
            return skip();
        });
    }

    bool readChoice(StreamEvent &event)
    {
        if (!peek('{'))
            return skip();
        return members([&](std::string_view key) {
            if (is(key, "delta"))
                return readDelta(event);
            if (is(key, "finish_reason"))
                return readText(event.finishReason);
            return skip();
        });
    }

    bool readChoices(StreamEvent &event)
    {
        event.content.reset();
        event.reasoning.reset();
        event.toolCalls.clear();
        event.finishReason.reset();
        if (!peek('['))
            return skip();
        bool first = true;
        return elements([&] { return std::exchange(first, false) ? readChoice(event) : skip(); });
    }

    const char *at_;
    const char *const end_;
    std::string &unescaped_;
    bool malformedUtf8_ = false;
    bool needsTree_ = false;
};

bool readFromTree(QByteArrayView payload, StreamEvent &event)
{
    const Json tree = Json::parse(payload.begin(), payload.end(), nullptr, false);
    if (tree.is_discarded())
        return false;
    if (const auto it = tree.find("error"); it != tree.end() && !it->is_null())
        event.error = *it;
    if (const auto it = tree.find("usage"); it != tree.end() && it->is_object())
        event.usage = TokenUsage::fromJson(*it);
    return true;
}

}  // namespace

void StreamEvent::clear()
{
    error.reset();
    content.reset();
    reasoning.reset();
    toolCalls.clear();
    finishReason.reset();
    usage.reset();
}

const StreamEvent *StreamEventReader::read(QByteArrayView line)
{
    if (const std::optional<QByteArrayView> payload = plainPayload(line)) {
        const Outcome outcome = readPayload(*payload);
        if (outcome != Outcome::malformedUtf8)
            return outcome == Outcome::read ? &event_ : nullptr;
    }
    decoded_ = decodedPayload(line);
    return readPayload(decoded_) == Outcome::read ? &event_ : nullptr;
}

StreamEventReader::Outcome StreamEventReader::readPayload(QByteArrayView payload)
{
    if (payload.isEmpty() || payload == QByteArrayView("[DONE]"))
        return Outcome::notAnEvent;
    // The program's JSON parser ends the text at a NUL byte: outside a
    // string it is the end of the input, inside one a fault either way.
    if (const void *nul = std::memchr(payload.data(), '\0', size_t(payload.size())))
        payload.truncate(static_cast<const char *>(nul) - payload.data());
    const Outcome outcome = scan(payload);
    if (outcome != Outcome::notAnEvent)
        return outcome;
    rewritten_ = withHugeNumbersAsNull(payload);
    return scan(rewritten_);
}

StreamEventReader::Outcome StreamEventReader::scan(QByteArrayView payload)
{
    event_.clear();
    EventScanner scanner(payload, unescaped_);
    const bool read = scanner.readEvent(event_);
    if (scanner.malformedUtf8())
        return Outcome::malformedUtf8;
    if (!read || (scanner.needsTree() && !readFromTree(payload, event_)))
        return Outcome::notAnEvent;
    return Outcome::read;
}
