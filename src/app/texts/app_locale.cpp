/*
 * Keeps the codes exactly as given and normalises the language only when languageCode() is read,
 * so toString() and equality still tell "iw" from "he".
 */
#include "app/texts/app_locale.h"

#include <QStringList>

AppLocale::AppLocale(QString language, QString script, QString region)
    : m_language(std::move(language)), m_script(std::move(script)), m_region(std::move(region))
{
}

QString AppLocale::languageCode() const
{
    return normalisedLanguageSubtag(m_language);
}

QString AppLocale::toString() const
{
    QStringList parts{m_language};
    if (!m_script.isEmpty())
        parts << m_script;
    if (!m_region.isEmpty())
        parts << m_region;
    return parts.join(u'_');
}
