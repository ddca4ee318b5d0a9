/*
 * Turns parsed markdown blocks into one line of text, so that a test can state a whole result as a
 * string and a failure shows both sides readably. describeBlocks writes the blocks and calls
 * describeRuns for the text inside them.
 */
#pragma once

#include "ui/chat/markdown/markdown_blocks.h"

#include <QStringList>

// A compact text of blocks for table-driven tests: runs are "plain",
// "*italic*", "**bold**", "`code`", "~strike~", "[text](target)"; blocks are
// kind[runs] joined by " / ", table rows by ";" and cells by ",".
inline QString describeRuns(const InlineText &text)
{
    // The marks nest in a fixed order: code innermost, then strike, italic, bold, and the link
    // outside. A bold x linking to t gives "[**x**](t)". Marks in the text itself are not escaped,
    // so a literal star looks like a formatting one.
    QString out;
    for (const InlineRun &run : text) {
        QString piece = run.text;
        if (run.code)
            piece = QLatin1Char('`') + piece + QLatin1Char('`');
        if (run.strike)
            piece = QLatin1Char('~') + piece + QLatin1Char('~');
        if (run.italic)
            piece = QLatin1Char('*') + piece + QLatin1Char('*');
        if (run.bold)
            piece = QStringLiteral("**") + piece + QStringLiteral("**");
        if (!run.link.isEmpty())
            piece = QLatin1Char('[') + piece + QStringLiteral("](") + run.link + QLatin1Char(')');
        // Runs are parted by "|", which shows where one ends even when both are plain. Empty runs
        // at the start leave no separator.
        out += (out.isEmpty() ? QString() : QStringLiteral("|")) + piece;
    }
    return out;
}

inline QString describeBlocks(const MarkdownBlocks &blocks)
{
    QStringList parts;
    for (const MarkdownBlock &block : blocks) {
        // A block two quotes deep and indented once starts with ">>+".
        QString prefix = QString(block.quoteDepth, QLatin1Char('>')) + QString(block.indent, QLatin1Char('+'));
        // There is no default, so a kind without a case would drop out of the text.
        switch (block.kind) {
        case BlockKind::gap:
            parts << prefix + QStringLiteral("gap%1").arg(block.gapHeight);
            break;
        case BlockKind::heading:
            parts << prefix + QStringLiteral("h%1[%2]").arg(block.level).arg(describeRuns(block.text));
            break;
        case BlockKind::paragraph:
            parts << prefix + QStringLiteral("p[%1]").arg(describeRuns(block.text));
            break;
        case BlockKind::rule:
            parts << prefix + QStringLiteral("rule");
            break;
        case BlockKind::quote:
            parts << prefix + QStringLiteral("quote[%1]").arg(describeRuns(block.text));
            break;
        case BlockKind::bullet:
        case BlockKind::numbered:
            parts << prefix
                    + QStringLiteral("%1(%2)[%3]")
                          .arg(block.kind == BlockKind::bullet ? QStringLiteral("bullet") : QStringLiteral("num"),
                               block.marker, describeRuns(block.text));
            break;
        case BlockKind::code:
            parts << prefix + QStringLiteral("code[%1]").arg(block.code);
            break;
        case BlockKind::table: {
            QStringList rows;
            for (const auto &row : block.rows) {
                QStringList cells;
                // Empty cells still get their comma: a row of d and two empty cells reads "d,,".
                for (const InlineText &cell : row)
                    cells << describeRuns(cell);
                rows << cells.join(QLatin1Char(','));
            }
            parts << prefix + QStringLiteral("table[%1]").arg(rows.join(QLatin1Char(';')));
            break;
        }
        }
    }
    return parts.join(QStringLiteral(" / "));
}
