/*
 * Builds the MarkdownStyle sets from the theme's font and colours. common fills in what they
 * share; each public function starts from it, directly or through replyMarkdownStyle, and then
 * overwrites what differs. Fields that a set does not touch keep their defaults.
 */
#include "ui/chat/markdown/markdown_style.h"

#include "app/theme/app_theme.h"

namespace {

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

MarkdownTextStyle textStyle(const AppTheme &theme, int pixelSize, int weight, qreal lineHeight, QColor color)
{
    QFont font = theme.font;
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return {font, color, lineHeight};
}

MarkdownTextStyle monospace(const AppTheme &theme, int pixelSize)
{
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    // The families are tried in order, so a character missing from the first, such as a Chinese
    // one, can come from the second. The style hint applies when neither is found.
    font.setFamilies({QStringLiteral("monospace"), QStringLiteral("Noto Sans Mono CJK SC")});
    font.setPixelSize(pixelSize);
    return {font, theme.onSurface, 0};
}

// A code box must stand out from the reply box, which already sits on the
// container surface: one step further from the window colour.
QColor codeSurface(const AppTheme &theme)
{
    // lighter(150) multiplies the colour's brightness by 1.5 and darker(106) divides it by 1.06. A
    // dark colour starts low, so it takes a larger factor to show a difference.
    return theme.dark ? theme.surfaceContainer.lighter(150) : theme.surfaceContainer.darker(106);
}

MarkdownStyle common(const AppTheme &theme)
{
    MarkdownStyle style;
    style.body = textStyle(theme, 16, QFont::Normal, 1.5, theme.onSurface);
    style.code = monospace(theme, 14);
    style.quote = textStyle(theme, 16, QFont::Normal, 1.5, theme.onSurfaceVariant);
    style.tableCell = textStyle(theme, 14, QFont::Normal, 1.3, theme.onSurface);
    // A copy, so it must follow the body's assignment, and later changes to the body do not reach
    // it.
    style.highlighted = style.body;
    style.codeBackground = codeSurface(theme);
    style.inlineCodeBackground = codeSurface(theme);
    style.rule = theme.outlineVariant;
    style.quoteBar = theme.outlineVariant;
    style.tableLine = theme.outlineVariant;
    style.tableHeaderTint = withAlpha(theme.primary, 0.08);
    style.link = theme.primary;
    style.listIndent = 20;
    return style;
}

}  // namespace

// Leaves the highlight colours unset: the light reader marks quotes by block kind and does not set
// a quote depth.
MarkdownStyle streamingMarkdownStyle(const AppTheme &theme)
{
    MarkdownStyle style = common(theme);
    style.headings[0] = textStyle(theme, 22, QFont::Bold, 1.4, theme.onSurface);
    style.headings[1] = textStyle(theme, 18, QFont::Bold, 1.4, theme.onSurface);
    style.headings[2] = textStyle(theme, 16, QFont::Bold, 1.4, theme.onSurface);
    style.blockSpacing = 2;
    return style;
}

MarkdownStyle replyMarkdownStyle(const AppTheme &theme)
{
    MarkdownStyle style = common(theme);
    style.headings[0] = textStyle(theme, 22, QFont::Bold, 1.4, theme.onSurface);
    style.headings[1] = textStyle(theme, 19, QFont::Bold, 1.4, theme.onSurface);
    style.headings[2] = textStyle(theme, 17, QFont::DemiBold, 1.4, theme.onSurface);
    style.highlighted = textStyle(theme, 15, QFont::DemiBold, 1.5, theme.onPrimary);
    style.highlightTop = theme.primary;
    style.highlightBottom = withAlpha(theme.primary, 0.8);
    style.highlightShadow = withAlpha(theme.primary, 0.3);
    style.blockSpacing = 8;
    return style;
}

// Keeps the reply's highlight colours but replaces each text style, since the sizes are fixed
// pixel numbers that do not follow the body's.
MarkdownStyle consoleMarkdownStyle(const AppTheme &theme)
{
    MarkdownStyle style = replyMarkdownStyle(theme);
    style.body = textStyle(theme, 13, QFont::Normal, 1.5, theme.onSurface);
    style.quote = textStyle(theme, 13, QFont::Normal, 1.5, theme.onSurfaceVariant);
    style.tableCell = textStyle(theme, 12, QFont::Normal, 1.3, theme.onSurface);
    style.code = monospace(theme, 12);
    style.headings[0] = textStyle(theme, 18, QFont::Bold, 1.4, theme.onSurface);
    style.headings[1] = textStyle(theme, 16, QFont::Bold, 1.4, theme.onSurface);
    style.headings[2] = textStyle(theme, 14, QFont::DemiBold, 1.4, theme.onSurface);
    style.highlighted = textStyle(theme, 13, QFont::DemiBold, 1.5, theme.onPrimary);
    style.blockSpacing = 6;
    return style;
}

// Headings stay at their defaults, as plainTextBlocks gives paragraphs only.
MarkdownStyle plainTextStyle(const AppTheme &theme)
{
    MarkdownStyle style = common(theme);
    style.body.lineHeight = 1.4;
    return style;
}
