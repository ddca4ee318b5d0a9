#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>

#include <optional>

class QAbstractButton;

// The filled accent look of primary buttons: the theme's accent as fill,
// rounded ends, and the given foreground, text size and inner space where
// set.
void buttonStyleOf(QAbstractButton &button, std::optional<QColor> foreground = std::nullopt,
                      std::optional<QFont> font = std::nullopt, std::optional<QMargins> padding = std::nullopt);
