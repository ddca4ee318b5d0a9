#pragma once

#include "app/theme/theme_mode.h"

#include <QDialog>

#include <optional>

// The theme choice: follow the system, light or dark; the current one has a
// check mark.
class ThemeModeDialog : public QDialog
{
    Q_OBJECT
public:
    ThemeModeDialog(ThemeMode current, QWidget *parent = nullptr);

    std::optional<ThemeMode> chosen() const { return chosen_; }

private:
    std::optional<ThemeMode> chosen_;
};
