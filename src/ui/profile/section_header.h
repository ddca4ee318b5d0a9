#pragma once

#include <QString>

#include <optional>

class QWidget;

// A form section's title (16 px, weight 600) with an optional muted subtitle
// 2 px below (13 px), followed by 12 px of space.
QWidget *sectionHeader(const QString &title, const std::optional<QString> &subtitle = std::nullopt,
                       QWidget *parent = nullptr);
