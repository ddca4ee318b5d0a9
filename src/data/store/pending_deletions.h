#pragma once

#include <QStringList>

class BackendClient;

// Sessions deleted locally whose server copy is not deleted yet, kept in the
// preferences so that the next sync sends their DELETE and the merge does
// not bring them back meanwhile.
class PendingDeletions
{
public:
    explicit PendingDeletions(BackendClient &backend);

    QStringList ids() const;
    bool contains(const QString &id) const;
    void add(const QString &id);
    void remove(const QString &id);
    void clear();

private:
    void store(const QStringList &ids);

    BackendClient &backend_;
};
