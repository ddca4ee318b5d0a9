#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

struct AppTheme;
class QPainter;

// Text of the chart views: fractional pixel sizes, plain text only, colours
// taken from the theme in force when the text is painted.

// A colour picked from the theme at paint time, so that a theme switch
// repaints in the new colours without rebuilding the view.
using ColourRole = std::function<QColor(const AppTheme &)>;

// A role that gives the same colour in every theme (meaningful colours such
// as the five elements').
ColourRole fixedColour(QColor colour);

struct TextStyle
{
    qreal size = 12;  // pixels, fractions allowed (12.5, 10.5)
    int weight = QFont::Normal;
    ColourRole colour;
    qreal lineHeight = 0;  // a multiple of `size` per line; 0 for the font's own spacing
    qreal letterSpacing = 0;  // pixels added after each letter
};

// The style with its size multiplied by the system's text scale.
TextStyle systemScaled(TextStyle style);

// The theme's font at a pixel size that may have a fraction. Qt sizes fonts in
// whole pixels, so `font` is four times as large and drawn scaled by `scale`.
struct ChartFont
{
    QFont font;
    qreal scale = 1;
};
ChartFont chartFont(const AppTheme &theme, qreal pixelSize, int weight);
// The same from any base font (a painter's own font families).
ChartFont chartFont(const QFont &base, qreal pixelSize, int weight);

// The width and height of one line of text.
QSizeF lineSize(const QString &text, const ChartFont &font);

// Draws `text` on one line in `rect`, aligned as asked, scaled down as a whole
// when it is wider than the rectangle and never scaled up.
void drawFittedText(QPainter &painter, const QRectF &rect, const QString &text, const ChartFont &font,
                    const QColor &colour, Qt::Alignment alignment = Qt::AlignCenter);

// Draws `text` on one line in `rect` at its own size, ended with an ellipsis
// where it is wider than the rectangle.
void drawElidedText(QPainter &painter, const QRectF &rect, const QString &text, const ChartFont &font,
                    const QColor &colour, Qt::Alignment alignment = Qt::AlignCenter);

// Text broken into lines at "\n" and wherever the width runs out; with
// `maxLines` above 0 the last line kept ends in an ellipsis when text remains.
struct WrappedText
{
    QStringList lines;
    qreal lineHeight = 0;
    qreal width = 0;  // of the widest line
    qreal height() const { return lineHeight * lines.size(); }
};
WrappedText wrapText(const QString &text, const ChartFont &font, qreal width, qreal lineHeight = 0,
                     int maxLines = 0);

// Draws wrapped lines from the top of `rect`, each aligned horizontally as asked.
void drawWrappedText(QPainter &painter, const QRectF &rect, const WrappedText &text, const ChartFont &font,
                     const QColor &colour, Qt::Alignment alignment = Qt::AlignLeft);

// A hover hint that shows `text` literally, whatever markup it holds.
QString plainToolTip(const QString &text);
