#pragma once

#include "ui/chat/markdown/light_markdown.h"
#include "ui/chat/markdown/markdown_view.h"

// The reply that is still streaming, read by the light line-by-line reader
// as it grows.
class LightMarkdownView : public MarkdownView
{
    Q_OBJECT
public:
    explicit LightMarkdownView(const QString &text = {}, QWidget *parent = nullptr);
    void setText(const QString &text);

private:
    StreamingMarkdownReader reader_;
};

// A complete reply, read as GitHub-flavoured markdown.
class ReplyMarkdownView : public MarkdownView
{
    Q_OBJECT
public:
    explicit ReplyMarkdownView(const QString &text = {}, QWidget *parent = nullptr);
    void setText(const QString &text);
};

// Text shown exactly as typed (a user's question).
class PlainTextView : public MarkdownView
{
    Q_OBJECT
public:
    explicit PlainTextView(const QString &text = {}, QWidget *parent = nullptr);
};
