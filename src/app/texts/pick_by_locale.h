#pragma once

#include <QString>

#include "app/texts/app_locale.h"

// The application locale of the build's market variant ("zh" for cn). It does
// not change while the program runs.
AppLocale applicationLocale();

// Both read the application locale, never a locale handed to a screen.
bool isTraditionalChinese();
bool isSimplifiedChinese();

// One of three ready-made texts for labels outside the catalogue: the
// Traditional text under a Traditional Chinese application locale, the
// Simplified text under any other Chinese one, otherwise the English text.
QString pickByLocale(const QString &simplified, const QString &traditional, const QString &english);
