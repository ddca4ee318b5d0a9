#include "ui/chat/markdown/light_markdown.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

constexpr int kBlankLineGap = 6;

// Bold "**x**" and italic "*x*" runs; no nesting, the inner text is literal.
InlineText renderInlineSpans(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(\*\*(.+?)\*\*|\*(.+?)\*)"));
    InlineText runs;
    qsizetype last = 0;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedStart() > last)
            runs.append(plainRun(text.mid(last, match.capturedStart() - last)));
        InlineRun styled;
        if (match.capturedStart(1) >= 0) {
            styled.text = match.captured(1);
            styled.bold = true;
        } else {
            styled.text = match.captured(2);
            styled.italic = true;
        }
        runs.append(styled);
        last = match.capturedEnd();
    }
    if (last < text.size())
        runs.append(plainRun(text.mid(last)));
    if (runs.isEmpty())
        runs.append(plainRun(text));
    return runs;
}

MarkdownBlock textBlock(BlockKind kind, const QString &text, int level = 0)
{
    MarkdownBlock block;
    block.kind = kind;
    block.level = level;
    block.text = renderInlineSpans(text);
    return block;
}

MarkdownBlock renderMarkdownLine(const QString &line)
{
    static const QRegularExpression numbered(QStringLiteral(R"(^([0-9]+)\.\s)"));
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty()) {
        MarkdownBlock gap;
        gap.kind = BlockKind::gap;
        gap.gapHeight = kBlankLineGap;
        return gap;
    }
    if (line.startsWith(QLatin1String("### ")))
        return textBlock(BlockKind::heading, line.mid(4), 3);
    if (line.startsWith(QLatin1String("## ")))
        return textBlock(BlockKind::heading, line.mid(3), 2);
    if (line.startsWith(QLatin1String("# ")))
        return textBlock(BlockKind::heading, line.mid(2), 1);
    if (trimmed == QLatin1String("---") || trimmed == QLatin1String("***")) {
        MarkdownBlock rule;
        rule.kind = BlockKind::rule;
        return rule;
    }
    if (line.startsWith(QLatin1String("> ")))
        return textBlock(BlockKind::quote, line.mid(2));
    if (line.startsWith(QLatin1String("- ")) || line.startsWith(QLatin1String("* "))) {
        MarkdownBlock item = textBlock(BlockKind::bullet, line.mid(2));
        item.marker = QStringLiteral("  • ");
        return item;
    }
    if (const QRegularExpressionMatch match = numbered.match(line); match.hasMatch()) {
        MarkdownBlock item = textBlock(BlockKind::numbered, line.mid(match.capturedEnd()));
        item.marker = match.captured(1) + QLatin1Char('.');
        return item;
    }
    return textBlock(BlockKind::paragraph, line);
}

bool isSeparatorLine(const QString &line)
{
    static const QRegularExpression separator(QStringLiteral(R"(^[\s|:-]+$)"));
    return separator.match(QString(line).remove(QLatin1Char('|')).trimmed()).hasMatch();
}

void flushTableRows(QStringList &pending, MarkdownBlocks &blocks)
{
    if (pending.isEmpty())
        return;
    QList<QList<InlineText>> rows;
    qsizetype columns = 0;
    for (const QString &line : std::as_const(pending)) {
        if (isSeparatorLine(line))
            continue;
        QList<InlineText> cells;
        for (const QString &piece : line.split(QLatin1Char('|'))) {
            const QString cell = piece.trimmed();
            if (!cell.isEmpty())
                cells.append(InlineText{plainRun(cell)});
        }
        columns = std::max(columns, cells.size());
        rows.append(cells);
    }
    pending.clear();
    if (rows.isEmpty() || rows.first().isEmpty())
        return;
    for (auto &row : rows) {
        while (row.size() < columns)
            row.append(InlineText{InlineRun{}});
    }
    MarkdownBlock table;
    table.kind = BlockKind::table;
    table.rows = rows;
    blocks.append(table);
}

MarkdownBlock codeBlockBox(const QString &code)
{
    MarkdownBlock block;
    block.kind = BlockKind::code;
    block.code = code;
    return block;
}

}  // namespace

MarkdownBlocks parseLightMarkdown(const QString &text)
{
    MarkdownBlocks blocks;
    if (text.isEmpty())
        return blocks;
    QStringList tableLines;
    QString code;
    bool inCode = false;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("```"))) {
            flushTableRows(tableLines, blocks);
            if (inCode) {
                blocks.append(codeBlockBox(code));
                code.clear();
            }
            inCode = !inCode;
        } else if (inCode) {
            if (!code.isEmpty())
                code += QLatin1Char('\n');
            code += line;
        } else if (trimmed.startsWith(QLatin1Char('|')) && trimmed.endsWith(QLatin1Char('|'))) {
            tableLines.append(line);
        } else {
            flushTableRows(tableLines, blocks);
            blocks.append(renderMarkdownLine(line));
        }
    }
    flushTableRows(tableLines, blocks);
    if (inCode && !code.isEmpty())
        blocks.append(codeBlockBox(code));
    return blocks;
}
