#include "assistant/stream_event.h"

#include <simdjson.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace od = simdjson::ondemand;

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

// The payload of a "data:" line, trimmed, as UTF-8; empty for any other line.
// A line is trimmed and checked in its bytes when both its ends and the
// start of its payload are ASCII and its payload is valid UTF-8, which is
// what servers send. Any other line is decoded whole into `decoded`, so that
// Unicode spaces at its ends are trimmed and malformed sequences replaced.
QByteArrayView payloadOf(QByteArrayView line, QByteArray &decoded)
{
    const QByteArrayView trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (isAscii(trimmed.front()) && isAscii(trimmed.back())) {
        if (!trimmed.startsWith("data:"))
            return {};
        const QByteArrayView payload = trimmed.sliced(5).trimmed();
        if (payload.isEmpty() ||
            (isAscii(payload.front()) && simdjson::validate_utf8(payload.data(), size_t(payload.size()))))
            return payload;
    }
    const QString text = QString::fromUtf8(line);
    const QStringView textLine = QStringView(text).trimmed();
    if (!textLine.startsWith(QLatin1String("data:")))
        return {};
    decoded = textLine.sliced(5).trimmed().toUtf8();
    return decoded;
}

// The text of a string written without escapes, in place, from just after
// its opening quote; none when it has an escape. The parser's first pass has
// checked the UTF-8 and the control characters of every string, and that
// each is closed.
std::optional<std::string_view> plainString(const char *text)
{
    for (const char *at = text;; ++at) {
        if (*at == '"')
            return std::string_view(text, size_t(at - text));
        if (*at == '\\')
            return std::nullopt;
    }
}

std::optional<od::json_type> typeOf(od::value &value)
{
    od::json_type type;
    if (value.type().get(type))
        return std::nullopt;
    return type;
}

bool skip(od::value value);

// Calls `read(key, value)` for every member, in order.
template <typename Read>
bool eachMember(od::object object, Read &&read)
{
    for (auto member : object) {
        od::field field;
        if (std::move(member).get(field))
            return false;
        std::string_view key;
        if (const auto plain = plainString(field.key().raw()))
            key = *plain;
        else if (field.unescaped_key().get(key))
            return false;
        if (!read(key, field.value()))
            return false;
    }
    return true;
}

// The members of an object; any other value is only checked.
template <typename Read>
bool readMembers(od::value value, Read &&read)
{
    const auto type = typeOf(value);
    if (type != od::json_type::object)
        return type && skip(value);
    od::object object;
    return !value.get_object().get(object) && eachMember(object, read);
}

// The elements of an array; any other value is only checked.
template <typename Read>
bool readElements(od::value value, Read &&read)
{
    const auto type = typeOf(value);
    if (type != od::json_type::array)
        return type && skip(value);
    od::array array;
    if (value.get_array().get(array))
        return false;
    for (auto element : array) {
        od::value item;
        if (element.get(item) || !read(item))
            return false;
    }
    return true;
}

// Checks a value the reader does not use as strictly as a whole-tree parser
// would, so that an event is read exactly when it is valid JSON.
bool skip(od::value value)
{
    const auto type = typeOf(value);
    if (!type)
        return false;
    switch (*type) {
    case od::json_type::object:
        return readMembers(value, [](std::string_view, od::value member) { return skip(member); });
    case od::json_type::array:
        return readElements(value, skip);
    case od::json_type::string: {
        std::string_view text;
        return plainString(value.raw_json_token().data() + 1) || !value.get_string().get(text);
    }
    case od::json_type::number: {
        double number;
        return !value.get_double().get(number);
    }
    case od::json_type::boolean: {
        bool flag;
        return !value.get_bool().get(flag);
    }
    case od::json_type::null: {
        bool isNull = false;
        return !value.is_null().get(isNull) && isNull;
    }
    }
    return false;
}

bool readText(od::value value, std::optional<std::string_view> &text)
{
    text.reset();
    if (typeOf(value) != od::json_type::string)
        return skip(value);
    text = plainString(value.raw_json_token().data() + 1);
    std::string_view unescaped;
    if (!text && value.get_string().get(unescaped))
        return false;
    if (!text)
        text = unescaped;
    return true;
}

// An index counts when it is written as a whole number without a sign that
// fits an int.
bool readIndex(od::value value, std::optional<int> &index)
{
    index.reset();
    if (typeOf(value) != od::json_type::number)
        return skip(value);
    const std::string_view token = value.raw_json_token();
    double number;
    if (value.get_double().get(number))
        return false;
    const std::string_view written = token.substr(0, token.find_first_of(" \t\n\r"));
    if (written.find_first_not_of("0123456789") == std::string_view::npos &&
        number <= std::numeric_limits<int>::max())
        index = int(number);
    return true;
}

bool readToolCall(od::value value, ToolCallDelta &call)
{
    return readMembers(value, [&call](std::string_view key, od::value member) {
        if (key == "index")
            return readIndex(member, call.index);
        if (key == "id")
            return readText(member, call.id);
        if (key == "function") {
            call.name.reset();
            call.arguments.reset();
            return readMembers(member, [&call](std::string_view key, od::value member) {
                if (key == "name")
                    return readText(member, call.name);
                if (key == "arguments")
                    return readText(member, call.arguments);
                return skip(member);
            });
        }
        return skip(member);
    });
}

bool readToolCalls(od::value value, std::vector<ToolCallDelta> &calls)
{
    calls.clear();
    return readElements(value, [&calls](od::value element) {
        if (typeOf(element) != od::json_type::object)
            return skip(element);
        return readToolCall(element, calls.emplace_back(ToolCallDelta{0, {}, {}, {}}));
    });
}

bool readDelta(od::value value, StreamEvent &event)
{
    event.content.reset();
    event.reasoning.reset();
    event.toolCalls.clear();
    return readMembers(value, [&event](std::string_view key, od::value member) {
        if (key == "content")
            return readText(member, event.content);
        if (key == "reasoning_content")
            return readText(member, event.reasoning);
        if (key == "tool_calls")
            return readToolCalls(member, event.toolCalls);
        return skip(member);
    });
}

bool readChoice(od::value value, StreamEvent &event)
{
    return readMembers(value, [&event](std::string_view key, od::value member) {
        if (key == "delta")
            return readDelta(member, event);
        if (key == "finish_reason")
            return readText(member, event.finishReason);
        return skip(member);
    });
}

bool readChoices(od::value value, StreamEvent &event)
{
    event.content.reset();
    event.reasoning.reset();
    event.toolCalls.clear();
    event.finishReason.reset();
    bool first = true;
    return readElements(value, [&event, &first](od::value element) {
        return std::exchange(first, false) ? readChoice(element, event) : skip(element);
    });
}

}  // namespace

struct StreamEventReader::Parser
{
    od::parser parser;
    std::string buffer;  // the payload, followed by the padding the parser may read

    // None unless the text is a valid JSON object.
    std::optional<StreamEvent> read(QByteArrayView payload)
    {
        buffer.assign(payload.data(), size_t(payload.size()));
        buffer.resize(buffer.size() + simdjson::SIMDJSON_PADDING);
        od::document document;
        od::object root;
        if (parser.iterate(simdjson::padded_string_view(buffer.data(), size_t(payload.size()), buffer.size()))
                .get(document) ||
            document.get_object().get(root))
            return std::nullopt;

        StreamEvent event;
        bool tree = false;
        const bool read = eachMember(root, [&](std::string_view key, od::value member) {
            if (key == "choices")
                return readChoices(member, event);
            tree = tree || key == "error" || key == "usage";
            return skip(member);
        });
        const char *trailing = nullptr;
        if (!read || document.current_location().get(trailing) != simdjson::OUT_OF_BOUNDS)
            return std::nullopt;
        if (tree && !readFromTree(payload, event))
            return std::nullopt;
        return event;
    }

    static bool readFromTree(QByteArrayView payload, StreamEvent &event)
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
};

StreamEventReader::StreamEventReader() : parser_(std::make_unique<Parser>()) {}
StreamEventReader::~StreamEventReader() = default;
StreamEventReader::StreamEventReader(StreamEventReader &&) noexcept = default;
StreamEventReader &StreamEventReader::operator=(StreamEventReader &&) noexcept = default;

std::optional<StreamEvent> StreamEventReader::read(QByteArrayView line)
{
    QByteArray decoded;
    QByteArrayView payload = payloadOf(line, decoded);
    if (payload.isEmpty() || payload == QByteArrayView("[DONE]"))
        return std::nullopt;
    // The program's JSON parser ends the text at a NUL byte: outside a
    // string it is the end of the input, inside one a fault either way.
    if (const void *nul = std::memchr(payload.data(), '\0', size_t(payload.size())))
        payload.truncate(static_cast<const char *>(nul) - payload.data());
    if (auto event = parser_->read(payload))
        return event;
    return parser_->read(withHugeNumbersAsNull(payload));
}
