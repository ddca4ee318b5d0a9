/*
 * Tries each folder in turn and installs the first "qtbase" translation that loads, so the
 * system's copy wins over the shipped one. The application object must already exist, since it
 * owns the translator and supplies the program's folder.
 */
#include "app/texts/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The folder of the toolkit's translations: the system's, then one shipped
// beside the program.
QStringList translationFolders()
{
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
}

}  // namespace

bool installToolkitTranslations(const AppLocale &locale)
{
    const QLocale qtLocale(locale.toString());
    for (const QString &folder : translationFolders()) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(qtLocale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
        // Nothing was loaded into this one, so it is dropped rather than left with the
        // application.
        delete translator;
    }
    return false;
}
