#pragma once

#include "app/texts/app_locale.h"

// Loads the widget toolkit's own texts (standard dialog buttons, pickers,
// context menus) for the locale, so that they follow the application
// language. The application's catalogue texts are set by the screens and stay
// as they are. Returns false when no translation is found for the locale.
bool installToolkitTranslations(const AppLocale &locale);
