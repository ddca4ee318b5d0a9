#include "ui/widgets/live_theme.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// One filter on the application object: it receives ApplicationPaletteChange
// once for each change of the application palette.
class PaletteWatcher : public QObject
{
    Q_OBJECT
public:
    static PaletteWatcher &instance()
    {
        static auto *watcher = [] {
            auto *created = new PaletteWatcher(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(created);
            return created;
        }();
        return *watcher;
    }

signals:
    void paletteChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
            emit paletteChanged();
        return QObject::eventFilter(watched, event);
    }

private:
    using QObject::QObject;
};

}  // namespace

AppTheme themeInForce()
{
    return themeOf(QGuiApplication::palette());
}

void followTheme(QWidget *widget, std::function<void(const AppTheme &)> apply)
{
    apply(themeInForce());
    // Queued: the widgets have taken the new palette by then, so that a style
    // sheet set now does not bake in colours of the old one.
    QObject::connect(
        &PaletteWatcher::instance(), &PaletteWatcher::paletteChanged, widget,
        [apply = std::move(apply)] { apply(themeInForce()); }, Qt::QueuedConnection);
}

void followForeground(QWidget *widget, ThemeRole role)
{
    followTheme(widget, [widget, role](const AppTheme &theme) {
        QPalette palette = widget->palette();
        palette.setColor(widget->foregroundRole(), theme.*role);
        widget->setPalette(palette);
    });
}

void keepsThemePalette(QWidget *widget)
{
    followTheme(widget, [widget](const AppTheme &theme) { widget->setPalette(theme.palette()); });
}

#include "live_theme.moc"
