#pragma once

#include "ui/chat/markdown/markdown_blocks.h"

// The streaming reply's reader: a small line-oriented subset of markdown
// (fences, three heading levels, rules, quotes, bullet and numbered items,
// pipe tables, bold and italic within a line). Each line is classified on its
// own, so a half-arrived fence or table already shows. Deliberately not
// CommonMark: it must give the same blocks for the same prefix every time.
MarkdownBlocks parseLightMarkdown(const QString &text);
