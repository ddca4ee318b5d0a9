#pragma once

#include <QList>
#include <QString>

// Tool calls that some models write into the answer text as DSML markup
// instead of the structured "tool_calls" field.
namespace markup {

inline const QString openTag = QStringLiteral("<｜｜DSML｜｜tool_calls>");
inline const QString closeTag = QStringLiteral("</｜｜DSML｜｜tool_calls>");

}  // namespace markup

struct MarkupToolCall
{
    QString name;
    QString arguments;  // a JSON object of text members, as text
};

// The invoke elements of the text between an opening and a closing tag.
QList<MarkupToolCall> parseMarkupBlock(const QString &inner);

struct MarkupExtraction
{
    QList<MarkupToolCall> calls;
    QString text;  // the text outside the blocks; an unclosed block and all after it are dropped
};

MarkupExtraction extractMarkupToolCalls(const QString &text);
