/*
 * Paints the cards and icons of the daily pages and assembles small widgets from them. TintedCard
 * holds a Look made of colour functions and calls them with the palette's theme at each paint;
 * GlyphIcon does the same with its one colour. The helpers below combine these two with ChartLabel
 * into chips, header rows and rules. faded wraps one colour function in another, so a derived
 * colour follows the theme as well.
 */
#include "ui/daily/daily_widgets.h"

#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_label.h"
#include "ui/widgets/live_theme.h"
#include "ui/widgets/material_icons.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace daily {

TintedCard::TintedCard(Look look, QWidget *parent) : QWidget(parent), look_(std::move(look))
{
    // Keeps the card's layout out of the bottom 6 pixels, which paintEvent leaves to the shadow.
    if (look_.shadow)
        setContentsMargins(0, 0, 0, 6);
}

void TintedCard::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    // The rounded path insets the box by half a pixel on each side, which would leave a rule 1
    // pixel high with a height of 0. This branch uses only the `from` colour; a border or shadow
    // is not drawn.
    if (look_.radius <= 0 && look_.fade == Fade::none) {
        // A square fill (a rule): whole pixels, however thin.
        painter.fillRect(rect(), look_.from(theme));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the middle of the 1-pixel border on pixel centres, so it stays
    // sharp and inside the widget.
    QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (look_.shadow) {
        box.adjust(0, 0, 0, -6);
        const QColor shadow = look_.shadow(theme);
        // Layers of a faint fill, each a little wider and lower: a soft edge.
        for (int step = 6; step >= 1; --step) {
            // Each layer has a sixth of the shadow's opacity, and where all six overlap they add
            // up to nearly the whole. Step 6 is drawn first, 3 pixels wider on each side and 6
            // lower; step 1 is only half a pixel wider and 1 lower.
            QColor layer = shadow;
            layer.setAlphaF(shadow.alphaF() / 6);
            painter.setPen(Qt::NoPen);
            painter.setBrush(layer);
            painter.drawRoundedRect(box.adjusted(-step / 2.0, step, step / 2.0, step), look_.radius + step,
                                    look_.radius + step);
        }
    }
    QBrush fill = look_.from(theme);
    if (look_.fade != Fade::none) {
        // The end point sets the direction: the top right corner gives a level fade, the bottom
        // right one a diagonal.
        const QPointF end = look_.fade == Fade::horizontal ? box.topRight() : box.bottomRight();
        QLinearGradient gradient(box.topLeft(), end);
        gradient.setColorAt(0, look_.from(theme));
        // A look with a fade must have a `to` colour, since it is called here without a test.
        gradient.setColorAt(1, look_.to(theme));
        fill = gradient;
    }
    painter.setBrush(fill);
    // Set in either case, because the shadow loop leaves the painter without a pen.
    painter.setPen(look_.border ? QPen(look_.border(theme), 1) : QPen(Qt::NoPen));
    painter.drawRoundedRect(box, look_.radius, look_.radius);
}

GlyphIcon::GlyphIcon(char32_t codePoint, int size, ColourRole colour, QWidget *parent, bool mirrored)
    : QWidget(parent), codePoint_(codePoint), colour_(std::move(colour)), mirrored_(mirrored)
{
    setFixedSize(size, size);
}

void GlyphIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving by the width and then flipping maps x to width − x: in a 20-pixel icon, x = 5 lands
    // at 15. Without the move the glyph would fall outside the widget.
    if (mirrored_) {
        painter.translate(width(), 0);
        painter.scale(-1, 1);
    }
    material::paint(painter, rect(), codePoint_, colour_(themeOf(palette())));
}

// Multiplies the colour's own opacity and does not replace it: a colour at 0.5 faded by 0.12 ends
// at 0.06. The given role must not be empty, as it is called at each paint.
ColourRole faded(ColourRole colour, qreal alpha)
{
    return [colour = std::move(colour), alpha](const AppTheme &theme) {
        QColor c = colour(theme);
        c.setAlphaF(float(c.alphaF() * alpha));
        return c;
    };
}

// Keeps the pointer to the member, not a colour, so the value comes from whichever theme is passed
// in later.
ColourRole role(QColor AppTheme::*member)
{
    return [member](const AppTheme &theme) { return theme.*member; };
}

TintedCard *sectionCard(QWidget *parent)
{
    return new TintedCard({[](const AppTheme &t) { return t.surfaceLevel(t.cardSurface); }, {},
                           [](const AppTheme &t) { return t.lineVariant(); }},
                          parent);
}

QWidget *divider(QWidget *parent)
{
    // Radius 0 without a fade selects the whole-pixel branch of paintEvent.
    auto *line = new TintedCard({[](const AppTheme &t) { return t.lineVariant(); }, {}, {}, TintedCard::Fade::none, 0},
                                parent);
    line->setFixedHeight(1);
    return line;
}

TintedCard *chip(const QString &label, TextStyle style, ColourRole fill, ColourRole border, QWidget *parent,
                 QMargins padding)
{
    auto *box = new TintedCard({std::move(fill), {}, std::move(border), TintedCard::Fade::none, 8}, parent);
    // The chip does not grow beyond its content but may be squeezed, in which case the label's
    // shrink mode deals with the smaller width.
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(padding);
    auto *content = new ChartLabel(label, std::move(style), box);
    content->setFit(ChartLabel::Fit::shrink);
    layout->addWidget(content);
    return box;
}

QWidget *headerRow(char32_t icon, const QString &title, ColourRole colour, int weight, QWidget *parent, qreal size)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new GlyphIcon(icon, 20, colour, row));
    auto *label = new ChartLabel(title, {size, weight, colour}, row);
    layout->addWidget(label, 1);
    return row;
}

ChartLabel *text(const QString &content, TextStyle style, QWidget *parent)
{
    return new ChartLabel(content, std::move(style), parent);
}

// The stretches of 1, 100 and 1 give the body nearly all the width until it reaches its maximum;
// the rest is then split evenly. With 1000 pixels and a maximum of 720, 140 remain on each side.
QWidget *scrollingColumn(QWidget *parent, QVBoxLayout *&column, int maxWidth)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    auto *centre = new QHBoxLayout(content);
    centre->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget(content);
    body->setMaximumWidth(maxWidth);
    centre->addStretch(1);
    centre->addWidget(body, 100);
    centre->addStretch(1);
    column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    // The scroll area takes ownership here of the content, which was created without a parent.
    scroll->setWidget(content);
    keepsThemePalette(content);
    return scroll;
}

ColourRole bodyText()
{
    return [](const AppTheme &t) { return t.onSurface; };
}

ColourRole mutedText()
{
    return [](const AppTheme &t) { return t.mutedText(); };
}

ColourRole accent()
{
    return [](const AppTheme &t) { return t.primary; };
}

}  // namespace daily
