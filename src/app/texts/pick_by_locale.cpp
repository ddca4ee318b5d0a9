/*
 * Chooses label texts from the application locale, which is put together anew on each call. The
 * two Chinese tests exclude each other: script "Hant" is Traditional, any other or no script is
 * Simplified, and other languages fall through to English.
 */
#include "app/texts/pick_by_locale.h"

#include "core/app_flavor.h"

AppLocale applicationLocale()
{
    return AppLocale(appLanguageCode(), appScriptCode());
}

bool isTraditionalChinese()
{
    const AppLocale locale = applicationLocale();
    return locale.languageCode() == u"zh" && locale.scriptCode() == u"Hant";
}

bool isSimplifiedChinese()
{
    const AppLocale locale = applicationLocale();
    return locale.languageCode() == u"zh" && locale.scriptCode() != u"Hant";
}

QString pickByLocale(const QString &simplified, const QString &traditional, const QString &english)
{
    if (isTraditionalChinese())
        return traditional;
    if (isSimplifiedChinese())
        return simplified;
    return english;
}
