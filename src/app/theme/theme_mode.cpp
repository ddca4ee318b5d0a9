/*
 * Turns the stored preference into a theme mode and back, and resolves the mode to light or dark,
 * asking the probe only while no explicit choice is held. The mode is kept in memory and starts as
 * none, so the system's brightness applies until loadStoredThemeMode or setThemeMode has run.
 */
#include "app/theme/theme_mode.h"

#include "platform/system_theme_probe.h"
#include "services/backend/backend_client.h"

namespace {
const QString kThemeModeKey = QStringLiteral("app_theme_mode");
}

ThemeMode themeModeFromStored(const std::optional<QString> &stored)
{
    if (stored == QStringLiteral("light"))
        return ThemeMode::light;
    if (stored == QStringLiteral("dark"))
        return ThemeMode::dark;
    return ThemeMode::none;
}

ThemeModeSettings::ThemeModeSettings(BackendClient &backend, SystemThemeProbe &probe, QObject *parent)
    : QObject(parent), backend_(backend), probe_(probe)
{
    connect(&probe_, &SystemThemeProbe::changed, this, [this] {
        // An explicit light or dark hides the system's brightness, so a system change concerns
        // listeners only in mode none.
        if (mode_ == ThemeMode::none)
            emit changed();
    });
}

void ThemeModeSettings::loadStoredThemeMode()
{
    mode_ = themeModeFromStored(backend_.prefsGetString(kThemeModeKey));
}

void ThemeModeSettings::setThemeMode(ThemeMode mode)
{
    mode_ = mode;
    switch (mode) {
    case ThemeMode::none:
        // Following the system is stored as a missing key, which themeModeFromStored reads back as
        // none.
        backend_.prefsRemove(kThemeModeKey);
        break;
    case ThemeMode::light:
        backend_.prefsSetString(kThemeModeKey, QStringLiteral("light"));
        break;
    case ThemeMode::dark:
        backend_.prefsSetString(kThemeModeKey, QStringLiteral("dark"));
        break;
    }
    emit changed();
}

bool ThemeModeSettings::isDark() const
{
    switch (mode_) {
    case ThemeMode::light:
        return false;
    case ThemeMode::dark:
        return true;
    case ThemeMode::none:
        break;
    }
    return probe_.isDark();
}
