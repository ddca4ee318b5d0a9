/*
 * Provides a hand-painted pill button and two boxes of labels built on ChartCard. A click on
 * ToggleChip only runs the stored action; the look changes when the owner calls setSelected. Its
 * colour getters work from the selected flag, the look and the current theme on each call, and
 * paintEvent draws with those same getters. The two boxes leave painting to ChartCard and their
 * labels.
 */
#include "ui/charts/common/chart_chips.h"

#include "app/theme/app_theme.h"
#include "platform/text_scale.h"
#include "ui/charts/common/chart_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {


QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(float(colour.alphaF() * alpha));
    return colour;
}

// The faint raised fill behind label-value and note chips.
QColor chipFill(const AppTheme &theme)
{
    return withAlpha(theme.surfaceLevel(theme.raisedSurface), 0.55);
}

QColor muted(const AppTheme &theme)
{
    return theme.mutedText();
}

QColor body(const AppTheme &theme)
{
    return theme.onSurface;
}

}  // namespace

ToggleChip::ToggleChip(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent, Look look)
    : QAbstractButton(parent), selected_(selected), look_(look)
{
    setObjectName(QStringLiteral("ToggleChip"));
    setText(label);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the chip when the pointer enters or leaves, which the hover tint in
    // paintEvent relies on.
    setAttribute(Qt::WA_Hover);
    // The chip can be reached with the Tab key, but a click does not give it focus, so clicking
    // does not bring up the dotted ring.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The action is moved into the connection, which ends with the chip. It may be empty, hence
    // the test before the call.
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

// Does not run the action, so the owner can call this from inside it without a loop.
void ToggleChip::setSelected(bool selected)
{
    selected_ = selected;
    updateGeometry();
    update();
}

QColor ToggleChip::fillColour() const
{
    const AppTheme theme = themeOf(palette());
    if (look_ == Look::tab)
        return selected_ ? withAlpha(theme.primary, 0.12) : QColor(Qt::transparent);
    return selected_ ? theme.selectedFill() : withAlpha(theme.surfaceLevel(theme.raisedSurface), 0.6);
}

QColor ToggleChip::borderColour() const
{
    const AppTheme theme = themeOf(palette());
    if (look_ == Look::tab)
        return selected_ ? theme.primary : theme.outline;
    return selected_ ? theme.selection : theme.outline;
}

QColor ToggleChip::labelColour() const
{
    const AppTheme theme = themeOf(palette());
    if (look_ == Look::tab)
        return selected_ ? theme.primary : theme.mutedText();
    return selected_ ? theme.onSelection : theme.mutedText();
}

int ToggleChip::labelWeight() const
{
    return selected_ ? QFont::DemiBold : QFont::Normal;
}

qreal ToggleChip::labelSize() const
{
    return (look_ == Look::tab ? 12 : 11.5) * TextScale::factor();
}

QSize ToggleChip::padding() const
{
    return look_ == Look::tab ? QSize(10, 4) : QSize(12, 6);
}

QSize ToggleChip::sizeHint() const
{
    // Sized for the bold label, so that the chip keeps its size when selected.
    const QSizeF text = lineSize(this->text(), chartFont(themeOf(palette()), labelSize(), QFont::DemiBold));
    // Rounded up before padding is added on both sides: a 40.2 by 14.1 text in the toggle look
    // gives 41 + 24 = 65 by 15 + 12 = 27.
    return {int(std::ceil(text.width())) + 2 * padding().width(),
            int(std::ceil(text.height())) + 2 * padding().height()};
}

void ToggleChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so that the 1 px border is not clipped.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height as radius makes the ends semicircles: a chip 27 high has a box of 26 and a
    // radius of 13.
    const qreal radius = box.height() / 2;
    painter.setPen(QPen(borderColour(), 1));
    painter.setBrush(fillColour());
    painter.drawRoundedRect(box, radius, radius);
    // Pressed and hovered feedback, kept inside the pill.
    if (isDown() || underMouse()) {
        // Drawn over the fill but before the label, so the text itself is not tinted. When the
        // chip is both pressed and hovered, the stronger pressed tint is used.
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(labelColour(), isDown() ? 0.16 : 0.07));
        painter.drawRoundedRect(box, radius, radius);
    }
    if (hasFocus()) {
        painter.setPen(QPen(withAlpha(borderColour(), 0.8), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // The radius shrinks by the same 2 px as the box, which keeps the ring parallel to the
        // pill's edge.
        painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), radius - 2, radius - 2);
    }
    drawFittedText(painter, box, text(), chartFont(themeOf(palette()), labelSize(), labelWeight()), labelColour());
}

// The empty border role and the width of 0 leave the box with its fill alone.
LabelValueChip::LabelValueChip(const QString &label, const QString &value, QWidget *parent)
    : ChartCard(chipFill, {}, 6, 0, parent)
{
    setObjectName(QStringLiteral("LabelValueChip"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(5);
    label_ = new ChartLabel(label, systemScaled({10.5, QFont::Normal, muted}), this);
    value_ = new ChartLabel(value, systemScaled({11.5, QFont::Medium, body}), this);
    // Both labels have a fixed size policy, so the row does not stretch them.
    for (ChartLabel *text : {label_, value_}) {
        text->setFit(ChartLabel::Fit::shrink);
        text->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->addWidget(text, 0, Qt::AlignVCenter);
    }
}

QString LabelValueChip::label() const
{
    return label_->text();
}

QString LabelValueChip::value() const
{
    return value_->text();
}

NoteChip::NoteChip(const QString &name, const QString &meaning, QWidget *parent)
    : ChartCard(chipFill, {}, 8, 0, parent)
{
    setObjectName(QStringLiteral("NoteChip"));
    // With 8 px margins on each side, the limit leaves at most 204 px for the text.
    setMaximumWidth(kMaxWidth);
    // The meaning can wrap, so the chip's height depends on its width, and the policy tells the
    // parent layout so.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 5, 8, 6);
    column->setSpacing(1);
    name_ = new ChartLabel(name, systemScaled({11.5, QFont::DemiBold, body}), this);
    // Left alignment keeps the name at its own width instead of stretching it across the column.
    column->addWidget(name_, 0, Qt::AlignLeft);
    // Without a meaning no label is made, so the chip gets neither a blank line nor the spacing
    // above it.
    if (!meaning.isEmpty()) {
        meaning_ = new ChartLabel(meaning, systemScaled({10.5, QFont::Normal, muted}), this);
        column->addWidget(meaning_);
    }
}

QString NoteChip::name() const
{
    return name_->text();
}
