#pragma once

#include <QColor>
#include <QFont>

struct AppTheme;

struct MarkdownTextStyle
{
    QFont font;
    QColor color;
    qreal lineHeight = 0;  // a multiple of the font size; 0 keeps the font's own
};

// How MarkdownView draws the blocks: text styles, colours and spacing.
struct MarkdownStyle
{
    MarkdownTextStyle body;
    MarkdownTextStyle headings[3];
    MarkdownTextStyle code;
    MarkdownTextStyle quote;
    MarkdownTextStyle tableCell;
    MarkdownTextStyle highlighted;  // text inside the highlighted quote box
    QColor codeBackground;
    QColor inlineCodeBackground;
    QColor rule;
    QColor quoteBar;
    QColor tableLine;
    QColor tableHeaderTint;
    QColor link;
    QColor highlightTop;     // gradient of the highlighted quote box
    QColor highlightBottom;
    QColor highlightShadow;
    int blockSpacing = 0;
    int listIndent = 0;
};

// The streaming reply: the light renderer's fixed sizes.
MarkdownStyle streamingMarkdownStyle(const AppTheme &theme);
// The complete reply.
MarkdownStyle replyMarkdownStyle(const AppTheme &theme);
// A stored message in the administrator's session viewer: 13 px paragraphs.
MarkdownStyle consoleMarkdownStyle(const AppTheme &theme);
// A user's question: plain 16 px text.
MarkdownStyle plainTextStyle(const AppTheme &theme);
