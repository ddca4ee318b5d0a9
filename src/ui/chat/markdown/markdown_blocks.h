#pragma once

#include <QList>
#include <QString>

// The one block model both markdown readers produce and MarkdownView draws.
// Blocks are flat: nesting is kept as a list indent and a quote depth, so a
// reader never builds a tree and the view draws blocks top to bottom.

struct InlineRun
{
    QString text;
    bool bold = false;
    bool italic = false;
    bool code = false;
    bool strike = false;
    QString link;  // the link target; empty outside links

    bool operator==(const InlineRun &) const = default;
};

using InlineText = QList<InlineRun>;

inline InlineRun plainRun(const QString &text)
{
    InlineRun run;
    run.text = text;
    return run;
}

enum class BlockKind {
    gap,        // vertical space of `gapHeight`
    heading,    // `level` 1 to 3
    paragraph,
    rule,
    quote,      // a quoted line beside a bar (the streaming renderer's quote)
    bullet,     // `marker` beside the text
    numbered,   // `marker` ("12.") in a fixed box beside the text
    table,      // `rows`; the first row is the header
    code,       // `code`, verbatim
};

struct MarkdownBlock
{
    BlockKind kind = BlockKind::paragraph;
    int level = 0;
    int indent = 0;      // list nesting depth
    int quoteDepth = 0;  // enclosing quotes, drawn as one highlighted box
    QString marker;
    InlineText text;
    QList<QList<InlineText>> rows;
    QString code;
    int gapHeight = 0;

    bool operator==(const MarkdownBlock &) const = default;
};

using MarkdownBlocks = QList<MarkdownBlock>;

// The whole text of a run list, styles dropped.
QString plainText(const InlineText &text);

// Plain text drawn as typed: one paragraph per line, no markdown.
MarkdownBlocks plainTextBlocks(const QString &text);
