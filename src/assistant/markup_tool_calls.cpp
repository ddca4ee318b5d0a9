#include "assistant/markup_tool_calls.h"

#include <QHash>
#include <QStringMatcher>

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// A tag with its matcher, built once: a block holds many elements.
struct Tag
{
    QString text;
    QStringMatcher matcher{text};
};

const Tag invokeOpen{QStringLiteral("<｜｜DSML｜｜invoke")};
const Tag invokeClose{QStringLiteral("</｜｜DSML｜｜invoke>")};
const Tag parameterOpen{QStringLiteral("<｜｜DSML｜｜parameter")};
const Tag parameterClose{QStringLiteral("</｜｜DSML｜｜parameter>")};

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
std::optional<Element> nextElement(QStringView text, qsizetype from, const Tag &open, const Tag &close,
                                   bool attributes)
{
    const QStringView nameStartsWith = u"name=\"";
    for (qsizetype start = open.matcher.indexIn(text, from); start >= 0;
         start = open.matcher.indexIn(text, start + 1)) {
        qsizetype at = start + open.text.size();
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
        const qsizetype closeAt = close.matcher.indexIn(text, tagEnd + 1);
        if (closeAt < 0)
            return std::nullopt;
        return Element{text.sliced(nameStart, quote - nameStart), text.sliced(tagEnd + 1, closeAt - tagEnd - 1),
                       closeAt + close.text.size()};
    }
    return std::nullopt;
}

// Appends `text` as a JSON string, exactly as the JSON library writes the
// text's UTF-8 form: the two-letter escapes, other control characters as
// \u00XX, everything else as it is; an unpaired surrogate becomes '?', as
// in QString::toUtf8.
void appendJsonString(QString &out, QStringView text)
{
    out.reserve(out.size() + text.size() + 2);
    out += u'"';
    qsizetype run = 0;  // start of the characters not yet appended
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c != u'"' && c != u'\\' && (c < 0xD800 || c > 0xDFFF))
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            continue;
        }
        out += text.sliced(run, i - run);
        run = i + 1;
        static constexpr std::u16string_view escaped = u"\"\\\b\t\n\f\r", letters = u"\"\\btnfr";
        if (const size_t at = escaped.find(c); at != std::u16string_view::npos) {
            out += u'\\';
            out += QChar(letters[at]);
        } else {
            out += c < 0x20 ? QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0')) : QStringLiteral("?");
        }
    }
    out += text.sliced(run);
    out += u'"';
}

}  // namespace

QList<MarkupToolCall> parseMarkupBlock(const QString &inner)
{
    QList<MarkupToolCall> calls;
    for (auto call = nextElement(inner, 0, invokeOpen, invokeClose, false); call;
         call = nextElement(inner, call->end, invokeOpen, invokeClose, false)) {
        // A later parameter of the same name replaces the value in place.
        // Names are compared as written out, where texts that differ only
        // in unpaired surrogates are the same.
        std::vector<std::pair<QString, QStringView>> members;
        QHash<QString, size_t> memberAt;
        for (auto parameter = nextElement(call->body, 0, parameterOpen, parameterClose, true); parameter;
             parameter = nextElement(call->body, parameter->end, parameterOpen, parameterClose, true)) {
            QString name;
            appendJsonString(name, parameter->name.trimmed());
            const QStringView value = parameter->body.trimmed();
            if (const auto at = memberAt.constFind(name); at != memberAt.cend()) {
                members[*at].second = value;
            } else {
                memberAt.insert(name, members.size());
                members.emplace_back(std::move(name), value);
            }
        }
        QString arguments(u'{');
        for (const auto &[name, value] : members) {
            if (arguments.size() > 1)
                arguments += u',';
            arguments += name;
            arguments += u':';
            appendJsonString(arguments, value);
        }
        arguments += u'}';
        calls.append({call->name.trimmed().toString(), arguments});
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
