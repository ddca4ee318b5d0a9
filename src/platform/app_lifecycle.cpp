/*
 * Derives one resumed-or-paused state from the application's top-level windows. An
 * application-wide event filter notices window events and queues a recheck, which takes a fresh
 * snapshot of the windows and emits the signal only if the result differs from the stored state.
 */
#include "platform/app_lifecycle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

AppLifecycleState lifecycleOf(const QList<WindowSight> &windows)
{
    for (const WindowSight &window : windows) {
        if (window.visible && !window.minimised)
            return AppLifecycleState::resumed;
    }
    // An empty list ends here too, so an application without a window yet counts as paused.
    return AppLifecycleState::paused;
}

AppLifecycle::AppLifecycle(QObject *parent) : QObject(parent), state_(lifecycleOf(windowSights()))
{
    QCoreApplication::instance()->installEventFilter(this);
}

QList<WindowSight> AppLifecycle::windowSights()
{
    QList<WindowSight> sights;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        // Menus, tool tips and the like come and go with the windows they serve.
        const Qt::WindowType type = window->type();
        if (type != Qt::Window && type != Qt::Dialog)
            continue;
        sights.append({window->isVisible(), window->visibility() == QWindow::Minimized ||
                                                window->windowStates().testFlag(Qt::WindowMinimized)});
    }
    return sights;
}

bool AppLifecycle::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWindowType())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
    case QEvent::Expose:
        // Read once the window has taken its new state.
        if (!recheckQueued_) {
            // Show followed by Expose in one burst queues a single recheck, as the second event
            // finds the flag set.
            recheckQueued_ = true;
            QTimer::singleShot(0, this, &AppLifecycle::recheck);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void AppLifecycle::recheck()
{
    // Cleared before the signal goes out, so that a window event caused by a slot can queue
    // another recheck.
    recheckQueued_ = false;
    const AppLifecycleState now = lifecycleOf(windowSights());
    if (now == state_)
        return;
    // Stored before emitting, so a slot that calls state() reads the new value.
    state_ = now;
    emit changed(now);
}
