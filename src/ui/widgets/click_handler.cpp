/*
 * Turns a plain widget into a clickable one with an event filter that calls the handler on a
 * left-button release.
 */
#include "ui/widgets/click_handler.h"

#include <QMouseEvent>
#include <QWidget>

namespace {

class ClickFilter : public QObject
{
public:
    // Being the widget's child, the filter and its handler are destroyed with it.
    ClickFilter(QWidget *widget, std::function<void()> handler) : QObject(widget), handler_(std::move(handler)) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            handler_();
        // The release is passed on, so the widget still handles it.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

}  // namespace

void onClick(QWidget *widget, std::function<void()> handler)
{
    widget->setCursor(Qt::PointingHandCursor);
    widget->installEventFilter(new ClickFilter(widget, std::move(handler)));
}
