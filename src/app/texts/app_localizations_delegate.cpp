/*
 * Maps a locale to one of five text sets and builds it. Both the free function and the delegate
 * decide through textSetFor, so what counts as supported and what can be loaded stay in step. An
 * unsupported locale throws on loading, so callers that cannot handle that ask isSupported first.
 */
#include "app/texts/app_localizations_delegate.h"

#include <optional>
#include <stdexcept>

#include "app/texts/text_set.h"

namespace {

std::optional<TextSet> textSetFor(const AppLocale &locale)
{
    const QString language = locale.languageCode();
    // Tested before plain "zh", which would otherwise catch Hant too. "zh_TW" without a script
    // therefore gets the Simplified texts.
    if (language == u"zh" && locale.scriptCode() == u"Hant")
        return TextSet::traditionalChinese;
    if (language == u"en")
        return TextSet::english;
    if (language == u"ja")
        return TextSet::japanese;
    if (language == u"ko")
        return TextSet::korean;
    if (language == u"zh")
        return TextSet::simplifiedChinese;
    return std::nullopt;
}

} // namespace

const AppLocalizationsDelegate AppLocalizations::delegate;

QList<AppLocale> AppLocalizations::supportedLocales()
{
    return {AppLocale(QStringLiteral("en")), AppLocale(QStringLiteral("ja")), AppLocale(QStringLiteral("ko")),
            AppLocale(QStringLiteral("zh")), AppLocale(QStringLiteral("zh"), QStringLiteral("Hant"))};
}

std::unique_ptr<AppLocalizations> resolveAppLocalizations(const AppLocale &locale)
{
    if (const auto set = textSetFor(locale))
        return makeTextSet(*set);
    throw std::invalid_argument(
        QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"%1\". "
                       "Please report this problem together with the configuration that generated the texts.")
            .arg(locale.toString())
            .toStdString());
}

bool AppLocalizationsDelegate::isSupported(const AppLocale &locale) const
{
    // Passing on the language alone drops script and region; "iw" is read as "he" and is still
    // unsupported.
    return textSetFor(AppLocale(locale.languageCode())).has_value();
}

std::shared_ptr<const AppLocalizations> AppLocalizationsDelegate::load(const AppLocale &locale) const
{
    return resolveAppLocalizations(locale);
}

bool AppLocalizationsDelegate::shouldReload(const AppLocalizationsDelegate &) const
{
    return false;
}
