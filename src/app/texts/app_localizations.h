#pragma once

#include <QList>
#include <QString>

#include "app/texts/app_locale.h"

class AppLocalizationsDelegate;
class QObject;

// The application's own texts in one language: one read-only operation per
// message. The operations are generated from messages.tsv; the five concrete
// sets are obtained through resolveAppLocalizations or the delegate.
class AppLocalizations {
public:
    virtual ~AppLocalizations() = default;
    AppLocalizations(const AppLocalizations &) = delete;
    AppLocalizations &operator=(const AppLocalizations &) = delete;

    // The delegate that the application shell asks for the text set of its locale.
    static const AppLocalizationsDelegate delegate;
    // The locales the application declares as supported, in order.
    static QList<AppLocale> supportedLocales();
    // The text set of the nearest localization scope enclosing context, or
    // nullptr when context lies outside every scope.
    static const AppLocalizations *of(const QObject *context);

    // "en", "ja", "ko", "zh" or "zh_Hant".
    QString localeName() const { return m_localeName; }

#include "app/texts/app_localizations_messages.inc"

protected:
    explicit AppLocalizations(const QString &localeName) : m_localeName(localeName) {}

private:
    QString m_localeName;
};
