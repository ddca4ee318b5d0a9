#pragma once

#include "app/texts/app_locale.h"

#include <QString>
#include <QStringList>

#include <memory>

struct AppServices;
class RootApp;

// Prepares the SQLite engine the conversation store opens later. False, with
// one log line, when the driver is not there; the application runs on.
bool initDatabaseEngine(const QString &driver = QStringLiteral("QSQLITE"));

struct StartupOptions
{
    QString sqlDriver = QStringLiteral("QSQLITE");
};

// The start-up sequence, in order: the variant, the stored theme mode, the
// locale with the toolkit's own translations, the database engine, the window
// title, the root, then the analysis rules and the update clean-up, which are
// not awaited. Every step is guarded: a failure is logged and the next step
// runs.
std::unique_ptr<RootApp> runStartup(AppServices &services, const AppLocale &locale, const QStringList &arguments,
                                    const StartupOptions &options = {});
