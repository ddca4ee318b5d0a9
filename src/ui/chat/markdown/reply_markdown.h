#pragma once

#include "ui/chat/markdown/markdown_blocks.h"

// The complete reply's reader: GitHub-flavoured markdown through md4c.
// Raw HTML stays text, images show their description only (nothing is
// fetched), headings below level 3 draw as level 3.
MarkdownBlocks parseReplyMarkdown(const QString &text);
