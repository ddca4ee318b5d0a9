/*
 * Builds a bottom sheet with a header and one clickable row per D-key of a chart. The content
 * widget and the sheet around it are made before the rows, because each row's click handler refers
 * to the sheet. A click passes the row's key to the callback and then closes the sheet. Which row
 * is marked is settled when the rows are built and does not change afterwards.
 */
#include "ui/charts/jyotish/varga_sheet.h"

#include "app/theme/app_theme.h"
#include "platform/text_scale.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/common/chart_text.h"
#include "ui/charts/jyotish/jyotish_texts.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/material_icons.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr qreal kRowSize = 13;
constexpr qreal kCheckSize = 18;
constexpr int kRowInset = 16;
constexpr int kRowHeight = 44;

ChartFont rowFont(const AppTheme &theme, bool selected)
{
    return chartFont(theme, kRowSize * TextScale::factorUpTo(1.3), selected ? QFont::DemiBold : QFont::Normal);
}

}  // namespace

VargaSheetRow::VargaSheetRow(const QString &text, bool selected, QWidget *parent)
    : QAbstractButton(parent), selected_(selected)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Makes Qt repaint the row when the pointer enters or leaves; the tint in paintEvent depends
    // on that.
    setAttribute(Qt::WA_Hover);
}

QSize VargaSheetRow::sizeHint() const
{
    // Measured semi-bold, the wider case. The three insets are the two outer margins and one
    // between text and check mark: a text of 100 gives 100 + 18 + 48 = 166.
    const qreal text = lineSize(this->text(), rowFont(themeOf(palette()), true)).width();
    return {int(std::ceil(text + kCheckSize + 3 * kRowInset)), kRowHeight};
}

void VargaSheetRow::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || hasFocus()) {
        QColor hover = theme.onSurface;
        hover.setAlphaF(0.06);
        painter.fillRect(rect(), hover);
    }
    const QRectF content = QRectF(rect()).adjusted(kRowInset, 0, -kRowInset, 0);
    // A selected row gives up 26 at its end, the mark's 18 and a gap of 8, so that a long text
    // does not run under the mark.
    const qreal checkRoom = selected_ ? kCheckSize + 8 : 0;
    drawFittedText(painter, content.adjusted(0, 0, -checkRoom, 0), text(), rowFont(theme, selected_),
                   selected_ ? theme.primary : theme.onSurface, Qt::AlignLeft | Qt::AlignVCenter);
    if (selected_) {
        const QRectF check(content.right() - kCheckSize, content.center().y() - kCheckSize / 2, kCheckSize,
                           kCheckSize);
        material::paint(painter, check, material::check, theme.primary);
    }
}

BottomSheet *openVargaSheet(QWidget *from, const JyotishChart &chart, const QString &selected,
                            JyotishLanguage language, std::function<void(const QString &)> choose)
{
    const QStringList keys = jyotishDKeys(chart);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("VargaSheet"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);
    auto *header = new ChartLabel(vargaSheetHeader(keys.size(), language),
                                  {14 * TextScale::factorUpTo(1.3), QFont::DemiBold, {}}, content);
    header->setObjectName(QStringLiteral("VargaSheetHeader"));
    auto *headerBox = new QVBoxLayout;
    // The same side inset as in the rows, so that the header lines up with their texts.
    headerBox->setContentsMargins(kRowInset, 8, kRowInset, 12);
    headerBox->addWidget(header);
    column->addLayout(headerBox);
    auto *sheet = new BottomSheet(from, content);
    // Becomes null when the sheet is destroyed. The click handler needs that, since the callback
    // runs first and may bring the sheet down before it is closed here.
    const QPointer<BottomSheet> guard(sheet);
    for (const QString &key : keys) {
        // If `selected` matches none of the keys, no row is marked.
        auto *row = new VargaSheetRow(key + QStringLiteral("  ") + jyotishName(chart.dict.vargas, key, language),
                                      key == selected, content);
        row->setObjectName(QStringLiteral("VargaSheetRow_") + key);
        // The callback and the key are copied into the handler, as clicks come after this function
        // has returned. With an empty callback a click just closes the sheet.
        QObject::connect(row, &QAbstractButton::clicked, sheet, [guard, choose, key] {
            if (choose)
                choose(key);
            if (guard)
                guard->close();
        });
        column->addWidget(row);
    }
    // Takes up spare height below the rows, so that they stay together at the top.
    column->addStretch(1);
    return sheet;
}
