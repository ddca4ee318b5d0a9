#pragma once

#include <QObject>
#include <QString>

#include <optional>

class BackendClient;
class SystemThemeProbe;

// The user's theme choice; none follows the operating system.
enum class ThemeMode { light, dark, none };

// "light" and "dark" exactly; anything else, or nothing, follows the system.
ThemeMode themeModeFromStored(const std::optional<QString> &stored);

// Holds the chosen theme mode, keeps it under "app_theme_mode" and tells
// which brightness is in force.
class ThemeModeSettings : public QObject
{
    Q_OBJECT
public:
    ThemeModeSettings(BackendClient &backend, SystemThemeProbe &probe, QObject *parent = nullptr);

    void loadStoredThemeMode();
    ThemeMode storedThemeMode() const { return mode_; }
    // Applies at once; the preference write cannot undo the change.
    void setThemeMode(ThemeMode mode);
    bool isDark() const;

signals:
    // The brightness in force may have changed.
    void changed();

private:
    BackendClient &backend_;
    SystemThemeProbe &probe_;
    ThemeMode mode_ = ThemeMode::none;
};
