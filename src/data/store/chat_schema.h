#pragma once

#include <QSqlDatabase>

// The version this program writes into PRAGMA user_version.
inline constexpr int chatSchemaVersion = 4;

// Brings a freshly opened database to the current schema: creates the
// tables of a new file, upgrades an older one, gives a current one the
// listing's index when it lacks it, leaves a newer one as it is, and
// switches foreign keys on. The schema work runs in one transaction, so
// a failure throws StoreError and leaves the file as it was.
void prepareChatSchema(const QSqlDatabase &db);
