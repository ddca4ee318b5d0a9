#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

// The key-value store for small local settings. Reads come from memory after
// the first load; writes go to memory and to disk.
class PreferenceStore
{
public:
    // The platform's store for this application.
    PreferenceStore();
    // A store in one INI file (tests, portable runs).
    explicit PreferenceStore(const QString &iniPath);

    QSettings &settings() { return *settings_; }

private:
    std::unique_ptr<QSettings> settings_;
};
