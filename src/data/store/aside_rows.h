#pragma once

#include <QString>
#include <QStringList>

class ChatDatabase;

// The unsynced rows of an account whose store is handed to another account:
// kept in an owner-only side file beside the database until that account
// signs in again, so that the next account never sees them and nothing the
// server lacks is lost.

// The side file of userId beside the database.
QString asideFilePath(const ChatDatabase &database, const QString &userId);

// Copies the unsynced sessions, messages and memories, the sessions those
// belong to, and the pending deletions into the side file, beside what it
// already holds. Throws StoreError; the store is unchanged either way.
void setRowsAside(ChatDatabase &database, const QString &path, const QStringList &pendingDeletions);

// Moves the side file's rows into the store (a session stored meanwhile is
// kept as it is) and removes the file; returns the pending deletions it
// held. Nothing happens when there is no file. Throws StoreError and keeps
// the file when the rows cannot be moved.
QStringList takeRowsBack(ChatDatabase &database, const QString &path);
