/*
 * Makes the small labels, rows, columns and notices from which the detail tabs are put together.
 * Text runs through detailText, on which the cells and both notices build, so scaling and line
 * limits are set in one place. Colours travel as functions of the theme rather than as fixed
 * values. Widgets belong to the parent they are given, while rows come without one.
 */
#include "ui/charts/qizheng/qizheng_detail_blocks.h"

#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_chips.h"
#include "ui/charts/common/chart_label.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/material_icons.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace qizheng {

// These four functions are passed by name as colour roles, so their signature must stay one that a
// ColourRole accepts.
QColor mutedColour(const AppTheme &theme)
{
    return theme.mutedText();
}

QColor bodyColour(const AppTheme &theme)
{
    return theme.onSurface;
}

QColor accentColour(const AppTheme &theme)
{
    return theme.primary;
}

QColor errorColour(const AppTheme &theme)
{
    return theme.error;
}

// The system scale is applied here, so callers pass unscaled sizes; a style scaled beforehand
// would grow twice.
ChartLabel *detailText(const QString &text, TextStyle style, QWidget *parent, int maxLines)
{
    auto *label = new ChartLabel(text, systemScaled(std::move(style)), parent);
    label->setMaxLines(maxLines);
    return label;
}

ChartLabel *tableCell(const QString &text, int width, TextStyle style, QWidget *parent, int maxLines)
{
    ChartLabel *cell = detailText(text, std::move(style), parent, maxLines);
    if (width > 0) {
        cell->setFixedWidth(width);
        cell->setSizePolicy(QSizePolicy::Fixed, cell->sizePolicy().verticalPolicy());
    } else {
        // Ignored makes the cell take the rest of the row whatever its text's length, so a long
        // text cannot push the fixed columns out of line.
        cell->setSizePolicy(QSizePolicy::Ignored, cell->sizePolicy().verticalPolicy());
    }
    return cell;
}

// The row has no parent yet: the caller must add it to a layout or set it on a widget, which then
// owns it.
QBoxLayout *tableRow(int above, int below)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, above, 0, below);
    row->setSpacing(0);
    return row;
}

QWidget *labelValueWrap(const LabelValuePairs &pairs, QWidget *parent)
{
    const LabelValuePairs shown = withValues(pairs);
    // Checked before the widget is made, so that no empty child is left on the parent.
    if (shown.empty())
        return nullptr;
    auto *wrap = new QWidget(parent);
    wrap->setObjectName(QStringLiteral("LabelValueWrap"));
    auto *flow = new FlowLayout(wrap, 6, 5);
    for (const auto &[label, value] : shown)
        flow->addWidget(new LabelValueChip(label, value, wrap));
    return wrap;
}

QWidget *emptyNotice(const QString &text, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("EmptyNotice"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 28, 0, 28);
    ChartLabel *label = detailText(text, {12, QFont::Normal, mutedColour}, box);
    label->setAlignment(Qt::AlignHCenter);
    layout->addWidget(label);
    return box;
}

// The widget must not have a layout yet, as Qt accepts only one per widget.
QVBoxLayout *bareColumn(QWidget *widget)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

ChartLabel *missingHouseNote(const QString &text, QWidget *parent)
{
    ChartLabel *note = detailText(text, {10, QFont::Normal, errorColour}, parent);
    note->setObjectName(QStringLiteral("MissingHouseNote"));
    return note;
}

QWidget *stackedColumn(const std::vector<QWidget *> &items, QWidget *parent)
{
    auto *column = new QWidget(parent);
    QVBoxLayout *layout = bareColumn(column);
    // Null entries are skipped, so a result of labelValueWrap can be listed unchecked. The other
    // items move to the column, which deletes them with itself.
    for (QWidget *item : items)
        if (item) {
            item->setParent(column);
            layout->addWidget(item);
        }
    return column;
}

GlyphMark::GlyphMark(char32_t glyph, int size, ColourRole colour, QWidget *parent)
    : QWidget(parent), glyph_(glyph), colour_(std::move(colour))
{
    setFixedSize(size, size);
}

void GlyphMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The role is asked at each paint with the theme of the current palette, so no stored colour
    // can go stale.
    material::paint(painter, rect(), glyph_, colour_(themeOf(palette())));
}

}  // namespace qizheng
