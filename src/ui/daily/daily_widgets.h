#pragma once

#include "ui/charts/common/chart_text.h"

#include <QWidget>

class ChartLabel;
class QVBoxLayout;

// The building blocks of the daily cards and pages. Every colour is a role
// read from the theme when painting, so a live theme switch repaints them.
namespace daily {

// A rounded card: a fill that may fade from `from` to `to` (horizontally,
// or diagonally from the top left), a 1-pixel border and an optional soft
// shadow below it.
class TintedCard : public QWidget
{
    Q_OBJECT
public:
    enum class Fade { none, horizontal, diagonal };
    struct Look
    {
        Look(ColourRole from, ColourRole to = {}, ColourRole border = {}, Fade fade = Fade::none, qreal radius = 12,
             ColourRole shadow = {})
            : from(std::move(from)), to(std::move(to)), border(std::move(border)), fade(fade), radius(radius),
              shadow(std::move(shadow))
        {
        }
        ColourRole from;
        ColourRole to;      // unused without a fade
        ColourRole border;  // none: no border
        Fade fade;
        qreal radius;
        ColourRole shadow;  // none: no shadow
    };

    explicit TintedCard(Look look, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look look_;
};

// A Material icon in a colour of the theme.
class GlyphIcon : public QWidget
{
    Q_OBJECT
public:
    GlyphIcon(char32_t codePoint, int size, ColourRole colour, QWidget *parent = nullptr, bool mirrored = false);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t codePoint_;
    ColourRole colour_;
    bool mirrored_;
};

// A colour at a fraction of its opacity.
ColourRole faded(ColourRole colour, qreal alpha);
ColourRole role(QColor AppTheme::*member);

// A bordered neutral card, the pages' usual section.
TintedCard *sectionCard(QWidget *parent);
// A thin horizontal rule in the theme's line colour.
QWidget *divider(QWidget *parent);
// A small rounded chip holding one line of text.
TintedCard *chip(const QString &text, TextStyle style, ColourRole fill, ColourRole border, QWidget *parent,
                 QMargins padding = QMargins(8, 3, 8, 3));
// An icon and a title on one row, both in `colour`.
QWidget *headerRow(char32_t icon, const QString &title, ColourRole colour, int weight, QWidget *parent,
                   qreal size = 15);
// A plain-text label: wrapping, in the given style.
ChartLabel *text(const QString &text, TextStyle style, QWidget *parent);

// A page body that scrolls: a column at most `maxWidth` wide, centred,
// with an inset of 16. The column's layout is handed back through `column`.
QWidget *scrollingColumn(QWidget *parent, QVBoxLayout *&column, int maxWidth = 720);

// Colour roles of the theme used throughout.
ColourRole bodyText();
ColourRole mutedText();
ColourRole accent();

}  // namespace daily
