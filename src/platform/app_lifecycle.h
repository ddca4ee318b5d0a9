#pragma once

#include <QList>
#include <QObject>

class QWindow;

// Whether the application is in the user's sight. Desktops report only
// active and inactive, which a mere loss of focus already changes, so the
// state is read from the windows instead: paused once every window is
// minimised or hidden, resumed as soon as one is shown again.
enum class AppLifecycleState { resumed, paused };

struct WindowSight
{
    bool visible = false;
    bool minimised = false;
};

AppLifecycleState lifecycleOf(const QList<WindowSight> &windows);

// Follows the application's windows and reports each change of the state.
class AppLifecycle : public QObject
{
    Q_OBJECT
public:
    explicit AppLifecycle(QObject *parent = nullptr);

    AppLifecycleState state() const { return state_; }

signals:
    void changed(AppLifecycleState state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void recheck();
    static QList<WindowSight> windowSights();

    AppLifecycleState state_;
    bool recheckQueued_ = false;
};
