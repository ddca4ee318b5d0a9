#pragma once

#include <QObject>

class BackendClient;

// The administrator console's data holder as the root places it. Its lists
// and counters come with the console.
class AdminDataHolder : public QObject
{
    Q_OBJECT
public:
    explicit AdminDataHolder(BackendClient &backend, QObject *parent = nullptr);

signals:
    void changed();

private:
    BackendClient &backend_;
};
