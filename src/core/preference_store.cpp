/*
 * Opens the QSettings behind settings(): the platform's default store or one INI file.
 */
#include "core/preference_store.h"

PreferenceStore::PreferenceStore() : settings_(std::make_unique<QSettings>()) {}

PreferenceStore::PreferenceStore(const QString &iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
}
