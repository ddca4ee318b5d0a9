/*
 * Joins the runs of a text without their styles, and wraps each line of a plain text, blank ones
 * included, in a paragraph block.
 */
#include "ui/chat/markdown/markdown_blocks.h"

QString plainText(const InlineText &text)
{
    QString whole;
    for (const InlineRun &run : text)
        whole += run.text;
    return whole;
}

MarkdownBlocks plainTextBlocks(const QString &text)
{
    MarkdownBlocks blocks;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        MarkdownBlock block;
        block.text = {plainRun(line)};
        blocks.append(block);
    }
    return blocks;
}
