/*
 * Measures and paints one text through the chart text functions, wrapped or shrunk to the widget's
 * width. The size hints, heightForWidth and paintEvent work out the font and line breaks again on
 * each call, so the setters have no cached result to clear. Measuring and painting must pass
 * wrapText the same line height and line limit, or the height reserved would not match the lines
 * drawn.
 */
#include "ui/charts/common/chart_label.h"

#include "app/theme/app_theme.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

ChartLabel::ChartLabel(const QString &text, TextStyle style, QWidget *parent)
    : QWidget(parent), text_(text), style_(std::move(style))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ChartLabel::setText(const QString &text)
{
    text_ = text;
    updateGeometry();
    update();
}

void ChartLabel::setFit(Fit fit)
{
    fit_ = fit;
    updateGeometry();
    update();
}

void ChartLabel::setMaxLines(int lines)
{
    maxLines_ = lines;
    updateGeometry();
    update();
}

void ChartLabel::setAlignment(Qt::Alignment alignment)
{
    // Alignment moves the lines without changing their size, so a repaint is enough and the layout
    // is left alone.
    alignment_ = alignment;
    update();
}

void ChartLabel::setHoverHint(const QString &text)
{
    setToolTip(plainToolTip(text));
}

ChartFont ChartLabel::textFont() const
{
    ChartFont font = chartFont(themeOf(palette()), style_.size, style_.weight);
    // The font is oversized and drawn scaled down, so the spacing is divided by the scale: 0.5
    // pixels at scale 0.25 become 2 units in the font.
    if (style_.letterSpacing != 0)
        font.font.setLetterSpacing(QFont::AbsoluteSpacing, style_.letterSpacing / font.scale);
    return font;
}

QColor ChartLabel::textColour() const
{
    const AppTheme theme = themeOf(palette());
    return style_.colour ? style_.colour(theme) : theme.onSurface;
}

QSizeF ChartLabel::naturalSize() const
{
    // At a width of 1e6 practically only the line breaks in the text itself split it, while
    // maxLines_ still applies.
    const WrappedText lines = wrapText(text_, textFont(), 1e6, style_.size * style_.lineHeight, maxLines_);
    return {lines.width, lines.height()};
}

QSize ChartLabel::sizeHint() const
{
    const QSizeF size = naturalSize();
    // Rounded up, since a width of 40.3 cut to 40 could make the text wrap at its own hint.
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

QSize ChartLabel::minimumSizeHint() const
{
    // Narrower than its text it wraps or shrinks instead of holding the layout open.
    return {0, fit_ == Fit::shrink ? sizeHint().height() : 0};
}

bool ChartLabel::hasHeightForWidth() const
{
    return fit_ == Fit::wrap;
}

int ChartLabel::heightForWidth(int width) const
{
    if (fit_ == Fit::shrink)
        return sizeHint().height();
    const WrappedText lines = wrapText(text_, textFont(), width, style_.size * style_.lineHeight, maxLines_);
    return int(std::ceil(lines.height()));
}

void ChartLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const ChartFont font = textFont();
    if (fit_ == Fit::shrink) {
        drawFittedText(painter, rect(), text_, font, textColour(), alignment_ | Qt::AlignVCenter);
        return;
    }
    const WrappedText lines = wrapText(text_, font, width(), style_.size * style_.lineHeight, maxLines_);
    drawWrappedText(painter, rect(), lines, font, textColour(), alignment_);
}

TextStyle chartLineStyle(qreal textScale)
{
    // At a textScale of 1.25 the size is 15, and a line takes 15 × 1.6 = 24 pixels.
    return {12 * textScale, QFont::Normal, [](const AppTheme &t) { return t.mutedText(); }, 1.6};
}

QWidget *chartHeaderColumn(const QStringList &lines, qreal textScale, QWidget *parent)
{
    auto *column = new QWidget(parent);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const QString &line : lines)
        layout->addWidget(new ChartLabel(line, chartLineStyle(textScale), column));
    return column;
}
