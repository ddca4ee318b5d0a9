#pragma once

#include <QString>

// The build's market variant, set once as the first action of main.
enum class AppFlavor { cn };

void setAppFlavor(AppFlavor flavor);
// Throws std::logic_error when read before it is set.
AppFlavor appFlavor();
QString appFlavorText(AppFlavor flavor);  // "AppFlavor.cn"

QString appDisplayName();
QString appLanguageCode();
QString appScriptCode();  // empty when the application locale has no script
