/*
 * Covers the page with a child widget that paints the dimming itself and holds one panel at its
 * left edge. open() fits it to the page, raises it and takes the focus, so that Escape arrives
 * here. The event filter on the page fits it again on each resize.
 */
#include "ui/chat/conversation_drawer.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kPanelWidth = 304;

}  // namespace

ConversationDrawer::ConversationDrawer(QWidget *page) : QWidget(page)
{
    setObjectName(QStringLiteral("ConversationDrawer"));
    page->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    hide();
}

// The scrim is painted rather than set by a style sheet: a style sheet here
// would keep the panel's rows from taking a live theme switch.
void ConversationDrawer::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 110));
}

void ConversationDrawer::setPanel(QWidget *panel)
{
    delete panel_;
    panel_ = panel;
    panel->setParent(this);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Window);
    place();
}

void ConversationDrawer::open()
{
    place();
    show();
    raise();
    setFocus();
}

void ConversationDrawer::place()
{
    setGeometry(parentWidget()->rect());
    // At least 56 pixels of scrim stay beside the panel to click on: a page 320 wide gives a panel
    // of 264, and from 360 up it is the full 304.
    if (panel_)
        panel_->setGeometry(0, 0, qMin(kPanelWidth, width() - 56), height());
}

bool ConversationDrawer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void ConversationDrawer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        hide();
    else
        QWidget::keyPressEvent(event);
}

void ConversationDrawer::mousePressEvent(QMouseEvent *event)
{
    if (!panel_ || !panel_->geometry().contains(event->position().toPoint()))
        hide();
}
