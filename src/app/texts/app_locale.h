#pragma once

#include <QString>

// A locale as the application shell passes it: language code, optional script
// code, optional region code. The language code is read normalised, so that a
// deprecated subtag ("iw", "in", "mo" ...) compares as its preferred value.
class AppLocale {
public:
    explicit AppLocale(QString language, QString script = {}, QString region = {});

    QString languageCode() const;  // normalised
    QString scriptCode() const { return m_script; }
    QString regionCode() const { return m_region; }
    // "zh", "zh_Hant", "zh_Hant_TW", "zh_TW": the codes as given, joined by '_'.
    QString toString() const;

    bool operator==(const AppLocale &other) const = default;

private:
    QString m_language;
    QString m_script;
    QString m_region;
};

// The IANA Language Subtag Registry's preferred value of a deprecated language
// subtag, or the code itself when it is not deprecated.
QString normalisedLanguageSubtag(const QString &code);
