/*
 * Each constructor gives the base view its style function and then fills it through setBlocks;
 * setText reads the whole text again, and only the light view keeps a reader object from call to
 * call.
 */
#include "ui/chat/markdown/markdown_views.h"

#include "ui/chat/markdown/reply_markdown.h"

LightMarkdownView::LightMarkdownView(const QString &text, QWidget *parent)
    : MarkdownView(streamingMarkdownStyle, parent)
{
    setText(text);
}

void LightMarkdownView::setText(const QString &text)
{
    setBlocks(reader_.read(text));
}

ReplyMarkdownView::ReplyMarkdownView(const QString &text, QWidget *parent) : MarkdownView(replyMarkdownStyle, parent)
{
    setText(text);
}

void ReplyMarkdownView::setText(const QString &text)
{
    setBlocks(parseReplyMarkdown(text));
}

PlainTextView::PlainTextView(const QString &text, QWidget *parent) : MarkdownView(plainTextStyle, parent)
{
    setBlocks(plainTextBlocks(text));
}
