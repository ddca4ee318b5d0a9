/*
 * Sets up a QLabel with the size, weight and colour of a TextStyle, then keeps the text colour in
 * its palette in step with the theme.
 */
#include "ui/charts/common/chart_selectable_text.h"

#include "app/theme/app_theme.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

ChartSelectableText::ChartSelectableText(const QString &text, TextStyle style, QWidget *parent)
    : QLabel(parent), style_(std::move(style))
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = themeOf(palette()).font;
    // A size of 10.5 becomes 11. The floor of 1 is there because Qt accepts only pixel sizes above
    // 0.
    font.setPixelSize(std::max(1, int(std::lround(style_.size))));
    font.setWeight(QFont::Weight(style_.weight));
    setFont(font);
    applyColour();
}

void ChartSelectableText::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // The setPalette call in applyColour leads back here; the second pass finds the colour already
    // in place and stops.
    if (event->type() == QEvent::PaletteChange)
        applyColour();
}

void ChartSelectableText::applyColour()
{
    const AppTheme theme = themeOf(palette());
    const QColor colour = style_.colour ? style_.colour(theme) : theme.onSurface;
    // Setting the colour changes the palette again, so only a new colour is set.
    if (palette().color(QPalette::WindowText) == colour)
        return;
    QPalette own = palette();
    own.setColor(QPalette::WindowText, colour);
    setPalette(own);
}
