#pragma once

#include <QString>
#include <QThread>

// Copies the write-ahead log of a database file back into the file on a
// thread of its own, through a connection of its own. The connection that
// writes runs with automatic checkpoints off, so that no commit on the
// window's thread waits for the copy and its syncs. The log is looked at
// once a second.
class WalCheckpointer
{
public:
    explicit WalCheckpointer(const QString &databasePath);
    // Waits for a copy under way, then closes the connection.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer &) = delete;
    WalCheckpointer &operator=(const WalCheckpointer &) = delete;

private:
    QThread thread_;
};
