#pragma once

#include "ui/chat/markdown/markdown_blocks.h"

#include <QStringList>

// The streaming reply's reader: a small line-oriented subset of markdown
// (fences, three heading levels, rules, quotes, bullet and numbered items,
// pipe tables, bold, italic and code within a line). Each line is classified on its
// own, so a half-arrived fence or table already shows. Deliberately not
// CommonMark: it must give the same blocks for the same prefix every time.
MarkdownBlocks parseLightMarkdown(const QString &text);

// What the reader holds after whole lines.
struct LightMarkdownState
{
    MarkdownBlocks blocks;
    QStringList tableLines;  // the table still open
    QString code;            // the fenced block still open
    bool inCode = false;
};

// The streamed reply read as it grows: a text that starts with the one read
// before reads only the lines from its last complete one on; another text
// is read afresh. Whole lines give what parseLightMarkdown gives. The line
// still arriving holds back a marker it leaves open at its end: a heading's
// or a fence's marks with nothing after them show nothing, a "**", "*" or
// "`" styles the text after it, and shows nothing while nothing follows.
class StreamingMarkdownReader
{
public:
    MarkdownBlocks read(const QString &text);

private:
    LightMarkdownState done_;
    QString doneText_;  // the text read into done_, up to its last line break
};
