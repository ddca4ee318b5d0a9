/*
 * Turns a chart's D-keys into a row of chips and reports the one that is clicked. The keys pass
 * through vargaChips first, which settles the chips and their order; the selector then builds one
 * button per key and keeps keys and buttons in two lists that share their indexes. A click only
 * emits a signal and leaves the chips as they are: the filled chip changes when setSelected is
 * called with a key.
 */
#include "ui/charts/jyotish/varga_selector.h"

#include "app/theme/app_theme.h"
#include "platform/text_scale.h"
#include "ui/charts/common/chart_text.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace {

const QStringList kQuickKeys{"D1", "D9", "D10", "D2"};
constexpr qreal kFontSize = 11;
constexpr qreal kInsetX = 10;
constexpr qreal kInsetY = 5;
constexpr qreal kRadius = 8;
constexpr int kGap = 6;

ChartFont chipFont(const AppTheme &theme, bool selected)
{
    return chartFont(theme, kFontSize * TextScale::factorUpTo(1.3), selected ? QFont::Medium : QFont::Normal);
}

}  // namespace

// D1, D2, D3 and D9 give the chips D1, D9, D2, D3 without "More"; with D10 as a fifth key the
// chips are D1, D9, D10, D2 and "More", and D3 is left to the sheet.
VargaChips vargaChips(const QStringList &dKeys)
{
    VargaChips out;
    for (const QString &key : kQuickKeys) {
        if (dKeys.contains(key))
            out.keys << key;
    }
    // Counts the chart's keys, not the chips made so far, so "More" can follow fewer than four
    // quick keys.
    out.more = dKeys.size() > 4;
    if (!out.more) {
        for (const QString &key : dKeys) {
            if (!out.keys.contains(key))
                out.keys << key;
        }
    }
    return out;
}

VargaChip::VargaChip(const QString &text, QWidget *parent) : QAbstractButton(parent)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void VargaChip::setSelected(bool selected)
{
    selected_ = selected;
    update();
}

QSize VargaChip::sizeHint() const
{
    // Measured in the selected weight whatever the state, because setSelected only repaints and
    // does not ask the layout for a new size.
    const ChartFont font = chipFont(themeOf(palette()), true);
    const QSizeF label = lineSize(text(), font);
    // Repeats the scaled size of chipFont, so the two have to change together. At a factor of 1
    // the height is 13.2 + 10, rounded up to 24.
    const qreal lineHeight = kFontSize * TextScale::factorUpTo(1.3) * 1.2;
    return {int(std::ceil(label.width() + 2 * kInsetX)), int(std::ceil(lineHeight + 2 * kInsetY))};
}

void VargaChip::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half of the 0.5 pen lies on either side of the path, so this inset keeps the whole frame
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    painter.setBrush(selected_ ? theme.primaryContainer : QColor(Qt::transparent));
    painter.setPen(QPen(selected_ ? withAlpha(theme.primary, 0.4) : theme.outline, 0.5));
    painter.drawRoundedRect(box, kRadius, kRadius);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(theme.primary, 1.5));
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), kRadius - 1, kRadius - 1);
    }
    // The text gets 2 more on each side than sizeHint reserves, which leaves it a little slack.
    drawFittedText(painter, box.adjusted(kInsetX - 2, 0, -kInsetX + 2, 0), text(), chipFont(theme, selected_),
                   selected_ ? theme.onPrimaryContainer : theme.mutedText());
}

VargaSelector::VargaSelector(const VargaChips &chips, const QStringList &labels, const QString &more,
                             QWidget *parent)
    : QScrollArea(parent), keys_(chips.keys)
{
    setObjectName(QStringLiteral("VargaSelector"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kGap);
    for (qsizetype i = 0; i < keys_.size(); ++i) {
        // A label missing from a list that is too short is replaced by the key itself.
        auto *chip = new VargaChip(labels.value(i, keys_.at(i)), row);
        chip->setObjectName(QStringLiteral("VargaChip_") + keys_.at(i));
        connect(chip, &QAbstractButton::clicked, this, [this, key = keys_.at(i)] { emit chosen(key); });
        layout->addWidget(chip);
        chips_ << chip;
    }
    if (chips.more) {
        more_ = new VargaChip(more, row);
        more_->setObjectName(QStringLiteral("VargaMoreChip"));
        connect(more_, &QAbstractButton::clicked, this, &VargaSelector::moreRequested);
        layout->addWidget(more_);
    }
    layout->addStretch(1);
    setWidget(row);
    // Has to follow setWidget, which switches the widget's background filling on.
    row->setAutoFillBackground(false);
    // Fixed once, from the chips' hints at construction; without any chip the row takes no height.
    setFixedHeight(chips_.isEmpty() && !more_ ? 0 : row->sizeHint().height());
}

void VargaSelector::setSelected(const QString &key)
{
    // A key without a chip, such as one found only in the sheet, leaves every chip unselected.
    for (qsizetype i = 0; i < chips_.size(); ++i)
        chips_[i]->setSelected(keys_.at(i) == key);
}

QSize VargaSelector::sizeHint() const
{
    return {widget()->sizeHint().width(), height()};
}

QSize VargaSelector::minimumSizeHint() const
{
    // A width of 0 lets a layout make the row narrower than its chips, which then scroll.
    return {0, height()};
}

void VargaSelector::wheelEvent(QWheelEvent *event)
{
    // Sideways wheels and Shift with the wheel scroll the chips; the plain
    // wheel goes on to the list that holds the card.
    const QPoint delta = event->angleDelta();
    const int step = delta.x() != 0 ? delta.x() : (event->modifiers() & Qt::ShiftModifier ? delta.y() : 0);
    QScrollBar *bar = horizontalScrollBar();
    if (step == 0 || bar->maximum() == 0) {
        event->ignore();
        return;
    }
    // A positive step moves towards the first chip, and the bar clamps at its ends: from 100, a
    // step of 120 stops at 0.
    bar->setValue(bar->value() - step);
    event->accept();
}
