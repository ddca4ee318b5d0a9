#include "assistant/markup_tool_calls.h"

#include "core/json.h"

#include <QRegularExpression>

QList<MarkupToolCall> parseMarkupBlock(const QString &inner)
{
    static const QRegularExpression invoke(
        QStringLiteral("<｜｜DSML｜｜invoke\\s+name=\"([^\"]+)\">(.*?)</｜｜DSML｜｜invoke>"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression parameter(
        QStringLiteral("<｜｜DSML｜｜parameter\\s+name=\"([^\"]+)\"[^>]*>(.*?)</｜｜DSML｜｜parameter>"),
        QRegularExpression::DotMatchesEverythingOption);

    QList<MarkupToolCall> calls;
    for (const QRegularExpressionMatch &call : invoke.globalMatch(inner)) {
        Json arguments = Json::object();
        const QString body = call.captured(2);
        for (const QRegularExpressionMatch &param : parameter.globalMatch(body))
            arguments[json::toStd(param.captured(1).trimmed())] = json::toStd(param.captured(2).trimmed());
        calls.append({call.captured(1).trimmed(), QString::fromUtf8(json::toBytes(arguments))});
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
