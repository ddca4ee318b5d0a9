/*
 * Shows content in a panel at the lower edge of a widget that covers a window and dims it. The
 * panel's geometry follows from the sheet's size, the height share and the maximum width; each
 * change of one of them ends in place(). Dragging the handle only changes the share, through
 * setHeightShare, which keeps it within its limits.
 */
#include "ui/widgets/bottom_sheet.h"

#include "app/theme/app_theme.h"
#include "ui/widgets/window_cover.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kHandleHeight = 22;
constexpr qreal kCornerRadius = 16;

// The panel: rounded at its top, filled with the theme's container surface.
class SheetPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppTheme theme = themeOf(palette());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.surfaceLevel(theme.surfaceContainer));
        // The shape reaches 16 pixels below the panel, where it is clipped, so only the top
        // corners look round.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, kCornerRadius), kCornerRadius, kCornerRadius);
    }
};

// The grip along the panel's top edge; dragging it sets the sheet's height.
class SheetHandle : public QWidget
{
public:
    SheetHandle(BottomSheet *sheet, QWidget *parent) : QWidget(parent), sheet_(sheet)
    {
        setObjectName(QStringLiteral("BottomSheetHandle"));
        setFixedHeight(kHandleHeight);
        setCursor(Qt::SizeVerCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppTheme theme = themeOf(palette());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor grip = theme.mutedText();
        grip.setAlphaF(0.4);
        painter.setBrush(grip);
        painter.drawRoundedRect(QRectF(width() / 2.0 - 16, 9, 32, 4), 2, 2);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // Remembers where in the handle it was grabbed, so the panel does not jump when the drag
        // starts.
        grab_ = event->position().y();
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || sheet_->height() <= 0)
            return;
        // With a sheet 800 high, a pointer at 250 and a grab offset of 10, the panel's top is
        // wanted at 240, which gives a share of 560 / 800 = 0.7. The height check above prevents a
        // division by zero.
        const qreal top = mapTo(sheet_, event->position()).y() - grab_;
        sheet_->setHeightShare((sheet_->height() - top) / sheet_->height());
    }

private:
    BottomSheet *sheet_;
    qreal grab_ = 0;
};

}  // namespace

BottomSheet::BottomSheet(QWidget *from, QWidget *content) : QWidget(nullptr)
{
    setObjectName(QStringLiteral("BottomSheet"));
    // The sheet deletes itself on closing, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    panel_ = new SheetPanel(this);
    panel_->setObjectName(QStringLiteral("BottomSheetPanel"));
    auto *column = new QVBoxLayout(panel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SheetHandle(this, panel_));
    auto *scroll = new QScrollArea(panel_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    // Has to follow setWidget, which switches the background filling on; the panel's own surface
    // would be hidden otherwise. The scroll area now owns the content.
    content->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    // Comes after the panel is built, because a resize of the sheet calls place(), which uses
    // panel_.
    coverWindow(this, from);
    place();
}

void BottomSheet::setHeightShare(qreal share)
{
    share_ = std::clamp(share, kLowest, kHighest);
    place();
}

void BottomSheet::setMaximumPanelWidth(int width)
{
    maxPanelWidth_ = width;
    place();
}

void BottomSheet::place()
{
    const int panelHeight = int(height() * share_);
    const int panelWidth = std::min(width(), maxPanelWidth_);
    // Centred and flush with the bottom: a sheet of 1000 × 800 with a share of 0.5 and a maximum
    // width of 640 puts the panel at x 180, y 400.
    panel_->setGeometry((width() - panelWidth) / 2, height() - panelHeight, panelWidth, panelHeight);
}

bool BottomSheet::event(QEvent *event)
{
    if (event->type() == QEvent::Resize)
        place();
    return QWidget::event(event);
}

void BottomSheet::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void BottomSheet::mousePressEvent(QMouseEvent *event)
{
    // Presses that the content leaves unhandled also arrive here through their parents, so only
    // those outside the panel may close the sheet.
    if (!panel_->geometry().contains(event->position().toPoint()))
        close();
}

void BottomSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 110));
}
