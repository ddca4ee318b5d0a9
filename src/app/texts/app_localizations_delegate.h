#pragma once

#include <memory>

#include "app/texts/app_localizations.h"

// The text set for a locale: Traditional Chinese for "zh" with script "Hant",
// otherwise by language alone (the region is never consulted). Throws
// std::invalid_argument for a language outside en, ja, ko and zh.
std::unique_ptr<AppLocalizations> resolveAppLocalizations(const AppLocale &locale);

// What the application shell asks of the catalogue for its locale.
class AppLocalizationsDelegate {
public:
    // True exactly for the languages en, ja, ko and zh; script and region are ignored.
    bool isSupported(const AppLocale &locale) const;
    // The text set for a supported locale, ready at once.
    std::shared_ptr<const AppLocalizations> load(const AppLocale &locale) const;
    // A loaded text set is never replaced while the locale stays the same.
    bool shouldReload(const AppLocalizationsDelegate &previous) const;
};
