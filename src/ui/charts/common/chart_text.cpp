/*
 * Measures, breaks and draws text at fractional pixel sizes. chartFont pairs an oversized font
 * with the scale that brings it back; the measuring code multiplies font metrics by that scale to
 * get pixels, and divides pixel widths by it before handing them to Qt's text functions. Single
 * lines go through drawFittedText, while longer texts go from wrapText to drawWrappedText, which
 * must be given the same font. Both paths end in drawLine.
 */
#include "ui/charts/common/chart_text.h"

#include "app/theme/app_theme.h"
#include "platform/text_scale.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Fonts are made this many times larger than asked: quarter pixels are
// whole pixels there.
constexpr qreal kOversize = 4;

// Draws one line with its top-left corner at `at`, in the font's own scale.
void drawLine(QPainter &painter, QPointF at, qreal scale, const QString &text, const ChartFont &font)
{
    painter.save();
    painter.translate(at);
    painter.scale(scale * font.scale, scale * font.scale);
    painter.setFont(font.font);
    // drawText places the baseline at the given point, so the ascent is added to put the top of
    // the line at the origin.
    painter.drawText(QPointF(0, QFontMetricsF(font.font).ascent()), text);
    painter.restore();
}

qreal horizontalStart(const QRectF &rect, qreal width, Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return rect.center().x() - width / 2;
    if (alignment & Qt::AlignRight)
        return rect.right() - width;
    return rect.left();
}

}  // namespace

ColourRole fixedColour(QColor colour)
{
    return [colour](const AppTheme &) { return colour; };
}

ChartFont chartFont(const AppTheme &theme, qreal pixelSize, int weight)
{
    return chartFont(theme.font, pixelSize, weight);
}

ChartFont chartFont(const QFont &base, qreal pixelSize, int weight)
{
    ChartFont out{base, 1};
    const int oversized = std::max(1, int(std::lround(pixelSize * kOversize)));
    out.font.setPixelSize(oversized);
    out.font.setWeight(QFont::Weight(weight));
    // Divided by the rounded size, so that the drawn size stays exact: 10.4 gives a font of 42 and
    // a scale of 10.4 / 42, and the two multiply back to 10.4.
    out.scale = pixelSize / oversized;
    return out;
}

QSizeF lineSize(const QString &text, const ChartFont &font)
{
    const QFontMetricsF metrics(font.font);
    return QSizeF(metrics.horizontalAdvance(text), metrics.height()) * font.scale;
}

void drawFittedText(QPainter &painter, const QRectF &rect, const QString &text, const ChartFont &font,
                    const QColor &colour, Qt::Alignment alignment)
{
    if (text.isEmpty() || rect.width() <= 0)
        return;
    const QSizeF natural = lineSize(text, font);
    // A text 200 wide in a rectangle of 100 gets a scale of 0.5, which halves its height too; the
    // vertical placement below therefore uses the drawn height.
    const qreal scale = natural.width() > rect.width() ? rect.width() / natural.width() : 1.0;
    const QSizeF drawn = natural * scale;
    qreal y = rect.center().y() - drawn.height() / 2;
    if (alignment & Qt::AlignTop)
        y = rect.top();
    else if (alignment & Qt::AlignBottom)
        y = rect.bottom() - drawn.height();
    // The pen stays set on the painter after the call, unlike the font and transform, which
    // drawLine restores.
    painter.setPen(colour);
    drawLine(painter, QPointF(horizontalStart(rect, drawn.width(), alignment), y), scale, text, font);
}

void drawElidedText(QPainter &painter, const QRectF &rect, const QString &text, const ChartFont &font,
                    const QColor &colour, Qt::Alignment alignment)
{
    if (text.isEmpty() || rect.width() <= 0)
        return;
    const QFontMetricsF metrics(font.font);
    // The metrics are those of the oversized font, so a rectangle 100 wide at scale 0.25 is
    // offered as 400.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, rect.width() / font.scale);
    drawFittedText(painter, rect, shown, font, colour, alignment);
}

WrappedText wrapText(const QString &text, const ChartFont &font, qreal width, qreal lineHeight, int maxLines)
{
    const QFontMetricsF metrics(font.font);
    // Lines are broken in the oversized font, against the width in its scale.
    const qreal fontWidth = std::max<qreal>(width / font.scale, 1);
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    // Pieces keep positions instead of strings, because a cut needs the rest of the paragraph from
    // where its last line starts.
    struct Piece
    {
        qsizetype paragraph;
        int start;
        int length;
    };
    QList<Piece> pieces;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        // An empty paragraph still takes up a line: "a", a blank line and "b" make three. An empty
        // text likewise gives one empty line with its height.
        if (paragraphs[p].isEmpty()) {
            pieces.append({p, 0, 0});
            continue;
        }
        QTextLayout layout(paragraphs[p], font.font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides how much text this line takes, so it must be set before the next
            // line is created.
            line.setLineWidth(fontWidth);
            pieces.append({p, line.textStart(), line.textLength()});
        }
        layout.endLayout();
    }
    // A maxLines of 0 or less means no limit. When a cut is made at least one piece remains, so
    // last() below has an element.
    const bool cut = maxLines > 0 && pieces.size() > maxLines;
    if (cut)
        pieces.resize(maxLines);

    WrappedText out;
    out.lineHeight = lineHeight > 0 ? lineHeight : metrics.height() * font.scale;
    for (const Piece &piece : pieces)
        out.lines << paragraphs[piece.paragraph].mid(piece.start, piece.length).trimmed();
    if (cut) {
        // The last line kept takes the rest of its paragraph and shows that more follows.
        const Piece &last = pieces.last();
        const QString rest = paragraphs[last.paragraph].mid(last.start).trimmed();
        const QString elided = metrics.elidedText(rest, Qt::ElideRight, fontWidth);
        // If the rest fits by itself, what was cut lies in later paragraphs, so the ellipsis is
        // added by hand: "one", "two", "three" on separate lines with maxLines 2 ends in "two…".
        // Eliding again keeps the result within the width.
        out.lines.last() =
            elided != rest ? elided : metrics.elidedText(rest + QChar(0x2026), Qt::ElideRight, fontWidth);
    }
    for (const QString &line : out.lines)
        out.width = std::max(out.width, metrics.horizontalAdvance(line) * font.scale);
    return out;
}

void drawWrappedText(QPainter &painter, const QRectF &rect, const WrappedText &text, const ChartFont &font,
                     const QColor &colour, Qt::Alignment alignment)
{
    const QFontMetricsF metrics(font.font);
    painter.setPen(colour);
    // Extra line height is shared above and below the glyphs.
    const qreal leading = (text.lineHeight - metrics.height() * font.scale) / 2;
    // Lines start at the top of the rectangle and are not clipped to it, so a text taller than the
    // rectangle runs on below.
    qreal y = rect.top();
    for (const QString &line : text.lines) {
        const qreal width = metrics.horizontalAdvance(line) * font.scale;
        drawLine(painter, QPointF(horizontalStart(rect, width, alignment), y + leading), 1, line, font);
        y += text.lineHeight;
    }
}

// Escaping has to come before the line breaks are put in, or the break tags would be escaped as
// well.
QString plainToolTip(const QString &text)
{
    // Rich text with every character escaped: Qt would guess plain text in
    // some cases and show the escapes, rich text in others and run the markup.
    return QStringLiteral("<qt>") + text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
           QStringLiteral("</qt>");
}

TextStyle systemScaled(TextStyle style)
{
    // Line height is a multiple of the size and so grows with it, whereas letterSpacing keeps its
    // pixels.
    style.size *= TextScale::factor();
    return style;
}
