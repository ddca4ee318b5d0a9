/*
 * Colour roles, scaled text styles and small widgets from which the Tie Ban panes are assembled.
 * Colours travel as functions of the theme, and Divider and MarkBox look the theme up from their
 * palette while painting, so a repaint picks up a changed theme. A scrolling pane takes two steps:
 * paneColumn() gives a column and its layout, the caller fills the layout, and scrollingPane()
 * then takes the column over.
 */
#include "ui/charts/tieban/tieban_parts.h"

#include "app/theme/app_theme.h"
#include "platform/text_scale.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/common/chart_lines.h"
#include "ui/charts/common/chart_selectable_text.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tieban {

namespace {

constexpr qreal kTextScaleLimit = 1.3;
constexpr int kMarkBoxSide = 14;
constexpr qreal kMarkBoxRadius = 3;
constexpr qreal kMarkSize = 9;
constexpr int kDividerMargin = 8;

// A one-pixel rule across its width, centred in its height.
class Divider : public QWidget
{
public:
    explicit Divider(QWidget *parent) : QWidget(parent)
    {
        setFixedHeight(2 * kDividerMargin + 1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The fixed height is 2 * 8 + 1 = 17, so y is 8.5, the middle of a pixel row: a one-pixel
        // line fills that row instead of straddling two.
        const qreal y = height() / 2.0;
        drawRule(painter, QLineF(0, y, width(), y), themeOf(palette()).divider, 1);
    }
};

}  // namespace

QColor accent(const AppTheme &theme)
{
    return theme.primary;
}

QColor body(const AppTheme &theme)
{
    return theme.onSurface;
}

QColor secondary(const AppTheme &theme)
{
    return theme.mutedText();
}

QColor faint(const AppTheme &theme)
{
    return theme.faintText;
}

QColor outline(const AppTheme &theme)
{
    return theme.outline;
}

QColor warning(const AppTheme &theme)
{
    return theme.warning;
}

QColor remark(const AppTheme &theme)
{
    QColor colour = theme.warning;
    // Replaces the alpha of a copy; the theme's own warning colour stays as it is.
    colour.setAlphaF(0.7f);
    return colour;
}

qreal textScale()
{
    return TextScale::factorUpTo(kTextScaleLimit);
}

TextStyle style(qreal size, int weight, ColourRole colour)
{
    // The scale is multiplied in here: size 10 at scale 1.3 gives 13. Callers pass unscaled sizes,
    // or the text would be scaled twice.
    return {size * textScale(), weight, std::move(colour)};
}

ChartLabel *label(const QString &text, qreal size, int weight, ColourRole colour, QWidget *parent)
{
    return new ChartLabel(text, style(size, weight, std::move(colour)), parent);
}

ChartSelectableText *clause(const QString &text, qreal size, int weight, ColourRole colour, QWidget *parent)
{
    return new ChartSelectableText(text, style(size, weight, std::move(colour)), parent);
}

QWidget *divider(QWidget *parent)
{
    return new Divider(parent);
}

QWidget *paneMessage(const QString &text, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("TiebanPaneMessage"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 0, 12, 0);
    auto *message = label(text, 12, QFont::Normal, secondary, box);
    message->setAlignment(Qt::AlignHCenter);
    // Equal stretches above and below share the spare height, which centres the message
    // vertically.
    layout->addStretch(1);
    layout->addWidget(message);
    layout->addStretch(1);
    return box;
}

std::pair<QWidget *, QVBoxLayout *> paneColumn()
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 4, 8, 4);
    layout->setSpacing(4);
    return {column, layout};
}

QScrollArea *scrollingPane(QWidget *column, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The column follows the viewport's width, so its texts can wrap. With the horizontal bar off,
    // content that cannot shrink to that width is cut at the edge.
    area->setWidgetResizable(true);
    area->viewport()->setAutoFillBackground(false);
    // The area owns the column from here on. Its layout has to be set before this call, as
    // paneColumn() does.
    area->setWidget(column);
    // The card shows through; setWidget() turns filling on.
    column->setAutoFillBackground(false);
    return area;
}

MarkBox::MarkBox(const QString &mark, const QString &hint, QWidget *parent) : QWidget(parent), mark_(mark)
{
    // The box does not grow with the text scale, but the mark's font does, up to 9 * 1.3 = 11.7,
    // hence the fitted drawing into the 12 × 12 inside the outline.
    setFixedSize(kMarkBoxSide, kMarkBoxSide);
    setToolTip(plainToolTip(hint));
}

void MarkBox::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(outline(theme), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the one-pixel pen on the outermost pixels; without it half the
    // outline would fall outside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kMarkBoxRadius, kMarkBoxRadius);
    drawFittedText(painter, QRectF(rect()).adjusted(1, 1, -1, -1), mark_,
                   chartFont(theme, kMarkSize * textScale(), QFont::Normal), secondary(theme));
}

}  // namespace tieban
