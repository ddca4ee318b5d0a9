#include "assistant/markup_tool_calls.h"

#include "core/json.h"

#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

const QString invokeOpen = QStringLiteral("<｜｜DSML｜｜invoke");
const QString invokeClose = QStringLiteral("</｜｜DSML｜｜invoke>");
const QString parameterOpen = QStringLiteral("<｜｜DSML｜｜parameter");
const QString parameterClose = QStringLiteral("</｜｜DSML｜｜parameter>");

struct Element
{
    QStringView name;
    QStringView body;
    qsizetype end;  // just after the closing tag
};

bool isSpace(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// The first element at or after `from` written as
//   <open\s+name="NAME">BODY</close>              (no attributes)
//   <open\s+name="NAME" any but '>'>BODY</close>  (attributes)
// with NAME of at least one character and no quote, BODY up to the first
// closing tag after it, and line breaks allowed everywhere. A start that does
// not continue that way is passed over.
std::optional<Element> nextElement(QStringView text, qsizetype from, const QString &open, const QString &close,
                                   bool attributes)
{
    const QStringView nameStartsWith = u"name=\"";
    for (qsizetype start = text.indexOf(open, from); start >= 0; start = text.indexOf(open, start + 1)) {
        qsizetype at = start + open.size();
        const qsizetype spaces = at;
        while (at < text.size() && isSpace(text[at]))
            ++at;
        if (at == spaces || !text.sliced(at).startsWith(nameStartsWith))
            continue;
        const qsizetype nameStart = at + nameStartsWith.size();
        // Each search below that finds nothing finds nothing for a later
        // start either.
        const qsizetype quote = text.indexOf(u'"', nameStart);
        if (quote < 0)
            return std::nullopt;
        if (quote == nameStart)
            continue;
        qsizetype tagEnd = quote + 1;
        if (attributes) {
            tagEnd = text.indexOf(u'>', tagEnd);
            if (tagEnd < 0)
                return std::nullopt;
        } else if (tagEnd == text.size() || text[tagEnd] != u'>') {
            continue;
        }
        const qsizetype closeAt = text.indexOf(close, tagEnd + 1);
        if (closeAt < 0)
            return std::nullopt;
        return Element{text.sliced(nameStart, quote - nameStart), text.sliced(tagEnd + 1, closeAt - tagEnd - 1),
                       closeAt + close.size()};
    }
    return std::nullopt;
}

}  // namespace

QList<MarkupToolCall> parseMarkupBlock(const QString &inner)
{
    QList<MarkupToolCall> calls;
    for (auto call = nextElement(inner, 0, invokeOpen, invokeClose, false); call;
         call = nextElement(inner, call->end, invokeOpen, invokeClose, false)) {
        // A later parameter of the same name replaces the value in place.
        std::vector<std::pair<std::string, Json>> members;
        std::unordered_map<std::string, size_t> memberAt;
        for (auto parameter = nextElement(call->body, 0, parameterOpen, parameterClose, true); parameter;
             parameter = nextElement(call->body, parameter->end, parameterOpen, parameterClose, true)) {
            std::string name = parameter->name.trimmed().toUtf8().toStdString();
            Json value = parameter->body.trimmed().toUtf8().toStdString();
            if (const auto [at, added] = memberAt.try_emplace(name, members.size()); added)
                members.emplace_back(std::move(name), std::move(value));
            else
                members[at->second].second = std::move(value);
        }
        const Json arguments =
            Json::object_t(std::make_move_iterator(members.begin()), std::make_move_iterator(members.end()));
        calls.append({call->name.trimmed().toString(), QString::fromUtf8(json::toBytes(arguments))});
    }
    return calls;
}

MarkupExtraction extractMarkupToolCalls(const QString &text)
{
    MarkupExtraction result;
    qsizetype position = 0;
    while (true) {
        const qsizetype open = text.indexOf(markup::openTag, position);
        if (open < 0)
            break;
        result.text += QStringView(text).mid(position, open - position);
        const qsizetype innerStart = open + markup::openTag.size();
        const qsizetype close = text.indexOf(markup::closeTag, innerStart);
        if (close < 0)
            return result;
        result.calls += parseMarkupBlock(text.mid(innerStart, close - innerStart));
        position = close + markup::closeTag.size();
    }
    result.text += QStringView(text).mid(position);
    return result;
}
