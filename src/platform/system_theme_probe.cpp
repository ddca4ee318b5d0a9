/*
 * Caches whether the system theme is dark and reads it again when the application object receives
 * a theme change. The signal goes out only when the cached answer flips.
 */
#include "platform/system_theme_probe.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#ifdef Q_OS_WIN
#include <QSettings>
#endif

SystemThemeProbe::SystemThemeProbe(QObject *parent) : QObject(parent), dark_(readSystemDark())
{
    if (qApp)
        qApp->installEventFilter(this);
}

bool SystemThemeProbe::readSystemDark()
{
#ifdef Q_OS_WIN
    const QSettings personalize(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    // A missing value defaults to 1, which means light.
    return personalize.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0;
#else
    // The application palette is the theme's own; an empty palette resolves
    // to the platform's. Setting it back sends one palette-change event.
    const QPalette own = QGuiApplication::palette();
    // A resolve mask of 0 means the application has set no colour of its own, so this palette can
    // be judged without swapping it out.
    if (own.resolveMask() == 0)
        return own.color(QPalette::WindowText).lightness() > own.color(QPalette::Window).lightness();
    QGuiApplication::setPalette(QPalette());
    const QPalette platform = QGuiApplication::palette();
    QGuiApplication::setPalette(own);
    // Text lighter than its background marks a dark theme: lightness 240 on 30 gives true, 20 on
    // 250 gives false.
    return platform.color(QPalette::WindowText).lightness() > platform.color(QPalette::Window).lightness();
#endif
}

bool SystemThemeProbe::eventFilter(QObject *watched, QEvent *event)
{
    // An application-wide filter sees the events of other objects too, hence the check of the
    // receiver. The palette change that readSystemDark() can cause is of another type and so does
    // not lead back here.
    if (watched == qApp && event->type() == QEvent::ThemeChange)
        recheck();
    return QObject::eventFilter(watched, event);
}

void SystemThemeProbe::recheck()
{
    const bool dark = readSystemDark();
    if (dark == dark_)
        return;
    dark_ = dark;
    emit changed();
}
