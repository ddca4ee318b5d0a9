/*
 * Parents an overlay to a window and lets an event filter resize it whenever the window's size
 * changes.
 */
#include "ui/widgets/window_cover.h"

#include <QEvent>
#include <QWidget>

namespace {

// Resizes the overlay with its window.
class CoverFollower : public QObject
{
public:
    // As a child of the overlay the follower is destroyed with it, which also ends the event
    // filter.
    CoverFollower(QWidget *overlay, QWidget *window) : QObject(overlay), overlay_(overlay)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            overlay_->setGeometry(static_cast<QWidget *>(watched)->rect());
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *overlay_;
};

}  // namespace

void coverWindow(QWidget *overlay, QWidget *from)
{
    QWidget *window = from->window();
    // Reparenting hides a widget, so show() has to come after it.
    overlay->setParent(window);
    overlay->setGeometry(window->rect());
    new CoverFollower(overlay, window);
    overlay->show();
    overlay->raise();
    overlay->setFocus();
}
