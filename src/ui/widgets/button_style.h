#pragma once

#include "ui/widgets/live_theme.h"

#include <QFont>
#include <QMargins>

#include <optional>

class QAbstractButton;

// The filled accent look of primary buttons: the theme's accent as fill,
// rounded ends, and the given foreground role, text size and inner space
// where set. The colours follow theme switches.
void buttonStyleOf(QAbstractButton &button, std::optional<ThemeRole> foreground = std::nullopt,
                   std::optional<QFont> font = std::nullopt, std::optional<QMargins> padding = std::nullopt);
