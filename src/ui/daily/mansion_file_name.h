#pragma once

#include <QString>

// Whether a mansion name from the server may name its picture file: 1 to 8
// letters, and not a name the system reserves for a device ("CON", "NUL").
// Anything else (separators, ":", dots, control characters) names no file.
bool isMansionFileName(const QString &name);
