/*
 * Supplies the painted panels and badges, the themed labels and the scrolling frame that the
 * information pages are built from. Panel and Badge read the theme from their palette on each
 * paint, while labels and icons register through followForeground or followTheme to be updated.
 * Callers pass theme roles, which are pointers to AppTheme members, and so no fixed colour is
 * stored in a widget.
 */
#include "ui/info/info_page_parts.h"

#include "ui/widgets/material_icons.h"
#include "ui/widgets/page_title_bar.h"
#include "ui/widgets/text_labels.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace info {

namespace {

constexpr int kColumnMaxWidth = 760;
constexpr int kShadowSpread = 10;

}  // namespace

// The shadow is painted inside the widget's own rectangle, so the contents margins reserve room
// for it: 10 pixels left and right, 5 above and 15 below. Without a shadow the margins are left
// alone.
Panel::Panel(Look look, QWidget *parent) : QWidget(parent), look_(look)
{
    if (look_.shadow)
        setContentsMargins(kShadowSpread, kShadowSpread / 2, kShadowSpread, kShadowSpread + kShadowSpread / 2);
}

void Panel::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel border on whole pixels and keeps it inside the
    // widget.
    QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (look_.shadow) {
        // Must remove the same margins that the constructor sets, or the panel and its contents no
        // longer line up.
        box = QRectF(rect()).marginsRemoved(QMarginsF(kShadowSpread, kShadowSpread / 2, kShadowSpread,
                                                      kShadowSpread + kShadowSpread / 2));
        // Rings of falling opacity below and around the panel, a soft shadow.
        const QColor shade = theme.dark ? QColor(0, 0, 0) : QColor(20, 30, 60);
        // Goes from the widest ring to the narrowest, and the overlapping fills add up towards the
        // panel. Ring 10 has a strength of about 0.004 and ring 1 about 0.041; a dark theme
        // triples both.
        for (int ring = kShadowSpread; ring > 0; --ring) {
            const qreal strength = 0.045 * (1.0 - qreal(ring) / (kShadowSpread + 1));
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(shade, theme.dark ? strength * 3 : strength));
            // Ring 10 reaches 6 pixels to each side, 3 above and 10 below, which fits in the
            // reserved margins and makes the shadow fall downwards.
            painter.drawRoundedRect(box.adjusted(-ring * 0.6, -ring * 0.3, ring * 0.6, ring), look_.radius + ring * 0.6,
                                    look_.radius + ring * 0.6);
        }
    }
    QPainterPath shape;
    shape.addRoundedRect(box, look_.radius, look_.radius);
    painter.fillPath(shape, withAlpha(theme.*look_.fill, look_.fillAlpha));
    if (look_.leftStripe) {
        painter.save();
        // Clipping makes the 4-pixel stripe follow the rounded corners. The restore below lifts
        // the clip before the border is drawn.
        painter.setClipPath(shape);
        painter.fillRect(QRectF(box.left(), box.top(), 4, box.height()), theme.primary);
        painter.restore();
    }
    // Drawn last so that neither the fill nor the stripe covers it.
    if (look_.border) {
        painter.setPen(QPen(theme.*(*look_.border), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    }
}

Badge::Badge(const QString &text, int size, bool round, QWidget *parent) : QWidget(parent), text_(text), round_(round)
{
    setFixedSize(size, size);
}

void Badge::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(round_ ? theme.primary : withAlpha(theme.primary, 0.14));
    if (round_)
        painter.drawEllipse(rect());
    else
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    QFont font = painter.font();
    // The text scales with the badge: a round one of 22 pixels gets a font of 11 pixels, from 22 ×
    // 0.52 = 11.44 rounded.
    font.setPixelSize(qRound(height() * (round_ ? 0.52 : 0.54)));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(round_ ? theme.onPrimary : theme.primary);
    painter.drawText(rect(), Qt::AlignCenter, text_);
}

QVBoxLayout *scrollingPage(QWidget *page, const QString &title, QScrollArea **scrollArea)
{
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(pageTitleBar(page, title));
    auto *scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("pageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Fixed-size pieces (a QR code) make a very narrow window scroll
    // sideways rather than shrink them.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *body = new QWidget(scroll);
    keepsThemePalette(body);
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(20, 8, 20, 24);
    auto *column = new QWidget(body);
    column->setMaximumWidth(kColumnMaxWidth);
    auto *content = new QVBoxLayout(column);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(14);
    row->addStretch(0);
    // With stretch 1 against 0 on both sides, the column takes the width up to its maximum of 760;
    // what is left over goes to the two sides and centres it.
    row->addWidget(column, 1);
    row->addStretch(0);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    if (scrollArea)
        *scrollArea = scroll;
    return content;
}

QLabel *label(const QString &text, int pixelSize, int weight, ThemeRole role, QWidget *parent, bool wrap)
{
    // The empty colour is only a filler; followForeground sets the real one from the role.
    QLabel *shown = textLabel(text, pixelSize, weight, QColor(), parent, wrap);
    followForeground(shown, role);
    return shown;
}

QLabel *paragraph(const QString &text, int pixelSize, qreal lineHeight, ThemeRole role, QWidget *parent, bool italic,
                  int weight)
{
    auto *shown = new QLabel(parent);
    shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    shown->setTextFormat(Qt::RichText);
    shown->setWordWrap(true);
    QFont font = shown->font();
    font.setPixelSize(pixelSize);
    font.setItalic(italic);
    font.setWeight(QFont::Weight(weight));
    shown->setFont(font);
    // Escaping has to come before the line breaks are inserted, otherwise the <br> tags would be
    // escaped too and appear as text.
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    shown->setText(QStringLiteral("<div style=\"line-height:%1%\">%2</div>").arg(qRound(lineHeight * 100)).arg(escaped));
    followForeground(shown, role);
    return shown;
}

QLabel *icon(char32_t codePoint, int size, ThemeRole role, QWidget *parent)
{
    auto *shown = new QLabel(parent);
    shown->setFixedSize(size, size);
    // A pixmap has its colour baked in, so it is rendered again from the code point for the theme
    // passed in. The lambda keeps the role and not a colour.
    followTheme(shown, [shown, codePoint, size, role](const AppTheme &theme) {
        shown->setPixmap(material::icon(codePoint, theme.*role, size).pixmap(size, size));
    });
    return shown;
}

}  // namespace info
