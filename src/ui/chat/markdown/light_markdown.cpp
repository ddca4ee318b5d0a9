/*
 * Turns markdown text into a flat list of blocks, one line at a time. takeLine feeds each line
 * into a LightMarkdownState, which carries the table lines and the code gathered so far; finish
 * closes whatever is still pending. parseLightMarkdown runs a whole text through both.
 * StreamingMarkdownReader keeps the state reached at the last line break and runs the unfinished
 * line on a copy, so nothing guessed about that line is kept.
 */
#include "ui/chat/markdown/light_markdown.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

constexpr int kBlankLineGap = 6;

// False for an empty text, so a blank line is not taken for a half-arrived marker.
bool isRunOf(const QString &text, QChar mark, qsizetype longest)
{
    return !text.isEmpty() && text.size() <= longest &&
           std::all_of(text.begin(), text.end(), [mark](QChar c) { return c == mark; });
}

// The end of a line still arriving: its first "*", "**" or "`" left open
// styles what follows it (its closing marks, half arrived, left out), and
// shows nothing while nothing follows.
void appendOpenTail(const QString &tail, InlineText &runs)
{
    static const QRegularExpression marks(QStringLiteral("[*`]"));
    const qsizetype at = tail.indexOf(marks);
    if (at < 0) {
        if (!tail.isEmpty())
            runs.append(plainRun(tail));
        return;
    }
    if (at > 0)
        runs.append(plainRun(tail.left(at)));
    const QChar mark = tail[at];
    const bool bold = tail.mid(at, 2) == QLatin1String("**");
    QString rest = tail.mid(at + (bold ? 2 : 1));
    // Further marks of the same kind go at both ends: "**bold*" leaves "bold*" after the opening
    // marks, then "bold". Marks inside the text stay as typed.
    while (rest.startsWith(mark))
        rest.remove(0, 1);
    while (rest.endsWith(mark))
        rest.chop(1);
    if (rest.isEmpty())
        return;
    InlineRun styled = plainRun(rest);
    styled.bold = bold;
    styled.italic = mark == QLatin1Char('*') && !bold;
    styled.code = mark == QLatin1Char('`');
    runs.append(styled);
}

// Bold "**x**", italic "*x*" and code "`x`" runs; no nesting, the inner
// text is literal. An open line's unclosed marks at its end are held back.
InlineText renderInlineSpans(const QString &text, bool open)
{
    // The alternatives are tried in this order at each position, so "**x**" is bold before the
    // single-star branch can see it. The lazy groups stop at the first close.
    static const QRegularExpression pattern(QStringLiteral(R"(\*\*(.+?)\*\*|\*(.+?)\*|`([^`]+)`)"));
    InlineText runs;
    qsizetype last = 0;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // "**x*" at the end of an open line is a bold whose close is half
        // arrived, not an italic "*x".
        if (open && match.capturedEnd() == text.size() && match.captured(2).startsWith(QLatin1Char('*')))
            break;
        if (match.capturedStart() > last)
            runs.append(plainRun(text.mid(last, match.capturedStart() - last)));
        InlineRun styled;
        if (match.capturedStart(1) >= 0) {
            styled.text = match.captured(1);
            styled.bold = true;
        } else if (match.capturedStart(2) >= 0) {
            styled.text = match.captured(2);
            styled.italic = true;
        } else {
            styled.text = match.captured(3);
            styled.code = true;
        }
        runs.append(styled);
        last = match.capturedEnd();
    }
    // After the break above, last still lies before the half-closed bold, so the tail contains it
    // whole.
    if (open)
        appendOpenTail(text.mid(last), runs);
    else if (last < text.size())
        runs.append(plainRun(text.mid(last)));
    // A block gets at least one run: an open "- " has no text yet but still shows as an item with
    // an empty run.
    if (runs.isEmpty())
        runs.append(plainRun(open ? QString() : text));
    return runs;
}

MarkdownBlock textBlock(BlockKind kind, const QString &text, bool open, int level = 0)
{
    MarkdownBlock block;
    block.kind = kind;
    block.level = level;
    block.text = renderInlineSpans(text, open);
    return block;
}

MarkdownBlock renderMarkdownLine(const QString &line, bool open)
{
    // Only the blank and rule tests ignore surrounding blanks. The other marks must stand at the
    // very start of the line, so "  - x" becomes a paragraph.
    static const QRegularExpression numbered(QStringLiteral(R"(^([0-9]+)\.\s)"));
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty()) {
        MarkdownBlock gap;
        gap.kind = BlockKind::gap;
        gap.gapHeight = kBlankLineGap;
        return gap;
    }
    if (line.startsWith(QLatin1String("### ")))
        return textBlock(BlockKind::heading, line.mid(4), open, 3);
    if (line.startsWith(QLatin1String("## ")))
        return textBlock(BlockKind::heading, line.mid(3), open, 2);
    if (line.startsWith(QLatin1String("# ")))
        return textBlock(BlockKind::heading, line.mid(2), open, 1);
    if (trimmed == QLatin1String("---") || trimmed == QLatin1String("***")) {
        MarkdownBlock rule;
        rule.kind = BlockKind::rule;
        return rule;
    }
    if (line.startsWith(QLatin1String("> ")))
        return textBlock(BlockKind::quote, line.mid(2), open);
    if (line.startsWith(QLatin1String("- ")) || line.startsWith(QLatin1String("* "))) {
        MarkdownBlock item = textBlock(BlockKind::bullet, line.mid(2), open);
        item.marker = QStringLiteral("  • ");
        return item;
    }
    // The match takes one blank after the dot with it: "12. Go" gives the marker "12." and the
    // text "Go".
    if (const QRegularExpressionMatch match = numbered.match(line); match.hasMatch()) {
        MarkdownBlock item = textBlock(BlockKind::numbered, line.mid(match.capturedEnd()), open);
        item.marker = match.captured(1) + QLatin1Char('.');
        return item;
    }
    return textBlock(BlockKind::paragraph, line, open);
}

// With the pipes removed, "|---|:--|" leaves "---:--" and matches. A row of blank cells leaves
// nothing, and the pattern needs at least one character, so it is no separator.
bool isSeparatorLine(const QString &line)
{
    static const QRegularExpression separator(QStringLiteral(R"(^[\s|:-]+$)"));
    return separator.match(QString(line).remove(QLatin1Char('|')).trimmed()).hasMatch();
}

// Builds one table from the gathered lines and empties the list. It does nothing without lines, so
// callers may call it before any other block.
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
            // "| a | b |" splits into four pieces, the outer two empty; this test drops those.
            if (!cell.isEmpty())
                cells.append(InlineText{plainRun(cell)});
        }
        columns = std::max(columns, cells.size());
        rows.append(cells);
    }
    pending.clear();
    // Stops when there were only separators or the first row has no cells. A table that gets
    // through therefore has at least one column, which the view needs to divide its width.
    if (rows.isEmpty() || rows.first().isEmpty())
        return;
    // Pads each row to the widest one, since the view takes the column count from the first row
    // and reads that many cells from each.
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

// One line into the state; an open line is the one still arriving.
void takeLine(LightMarkdownState &state, const QString &line, bool open)
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1String("```"))) {
        // A fence ends a table, which must go out first to keep the blocks in the order of the
        // text. Whatever follows the backticks, such as a language name, is dropped.
        flushTableRows(state.tableLines, state.blocks);
        if (state.inCode) {
            state.blocks.append(codeBlockBox(state.code));
            state.code.clear();
        }
        state.inCode = !state.inCode;
    } else if (state.inCode) {
        // The closing fence half arrived.
        if (open && isRunOf(trimmed, QLatin1Char('`'), 2))
            return;
        if (!state.code.isEmpty())
            state.code += QLatin1Char('\n');
        state.code += line;
    } else if (trimmed.startsWith(QLatin1Char('|')) && trimmed.endsWith(QLatin1Char('|'))) {
        // Only collected here; the table is built once a line of another kind, a fence or the end
        // of the text comes.
        state.tableLines.append(line);
    } else if (open && (isRunOf(line, QLatin1Char('#'), 3) || isRunOf(trimmed, QLatin1Char('`'), 2))) {
        // A heading's or a fence's marks with nothing after them yet.
        return;
    } else {
        flushTableRows(state.tableLines, state.blocks);
        state.blocks.append(renderMarkdownLine(line, open));
    }
}

// Works on its own copy of the state. A fence still open shows the code so far, or nothing while
// it has none.
MarkdownBlocks finish(LightMarkdownState state)
{
    flushTableRows(state.tableLines, state.blocks);
    if (state.inCode && !state.code.isEmpty())
        state.blocks.append(codeBlockBox(state.code));
    return std::move(state.blocks);
}

}  // namespace

MarkdownBlocks parseLightMarkdown(const QString &text)
{
    if (text.isEmpty())
        return {};
    LightMarkdownState state;
    for (const QString &line : text.split(QLatin1Char('\n')))
        takeLine(state, line, false);
    return finish(std::move(state));
}

MarkdownBlocks StreamingMarkdownReader::read(const QString &text)
{
    if (text.isEmpty())
        return {};
    // A text that no longer continues the finished part starts over. An empty doneText_ is a
    // prefix of every text, so a first read passes.
    if (!text.startsWith(doneText_)) {
        done_ = {};
        doneText_.clear();
    }
    // Moves complete lines into done_. For "# A\nB" the line "# A" goes in, from becomes 4, and
    // "B" is left as the open line.
    qsizetype from = doneText_.size();
    for (qsizetype end = text.indexOf(QLatin1Char('\n'), from); end >= 0; end = text.indexOf(QLatin1Char('\n'), from)) {
        takeLine(done_, text.mid(from, end - from), false);
        from = end + 1;
    }
    doneText_ = text.left(from);
    // done_ must hold complete lines only: with the open line in it, the next read would add that
    // line a second time.
    LightMarkdownState open = done_;
    takeLine(open, text.mid(from), true);
    return finish(std::move(open));
}
